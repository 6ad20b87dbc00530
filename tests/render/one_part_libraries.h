// The object and texture libraries of a test level: still models of one part
// whose one triangle wears a given texture, and textures of one flat colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/render/morph_fixture.h"
#include "tests/support/data_folder.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"

// A still model of one part whose one triangle wears the texture.
inline tools::Bytes OnePartModel(uint16_t texture) {
  tools::MorphModelSpec spec = morph_test::OneTriangle(1);
  spec.nodes[0].polygons[0].textureId = texture;
  return tools::BuildMorphModelEntry(spec);
}

// Writes "objectslib.bar" with a one-part model for each id and the texture
// it wears, and "textureslib.bar" with the given texture ids.
inline void WriteOnePartLibraries(const TestDataFolder& folder,
                                  const std::vector<std::pair<uint16_t, uint16_t>>& modelTextures,
                                  const std::vector<uint16_t>& textureIds) {
  std::vector<std::pair<uint16_t, tools::Bytes>> models;
  for (const auto& [id, texture] : modelTextures) models.push_back({id, OnePartModel(texture)});
  // The library's index is searched by id.
  std::sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  folder.Write("objectslib.bar", tools::BuildObjectLibrary(models));
  tools::TextureRecord texture;
  texture.palettes = {0x1234};
  texture.texels = std::vector<uint8_t>(64, 0);
  std::vector<std::pair<uint16_t, tools::TextureRecord>> textures;
  for (uint16_t id : textureIds) textures.push_back({id, texture});
  folder.Write("textureslib.bar", tools::BuildTextureLibrary(textures));
}
