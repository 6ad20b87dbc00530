#include "tools/character_model_writer.h"

namespace tools {

SkelModelDesc CharacterModel(const CharacterModelSpec& spec) {
  SkelModelDesc m;
  m.boneCount = 2;
  uint16_t first = 0;
  for (uint16_t frames : spec.frameCounts) {
    const uint16_t count = frames > 0 ? frames : 1;
    m.animations.push_back({0, static_cast<uint32_t>(100 * count), first, count, -1});
    for (uint16_t f = 0; f < count; ++f) {
      m.root.push_back(
          {{static_cast<int16_t>(spec.rootStep[0] * f), static_cast<int16_t>(spec.rootStep[1] * f),
            static_cast<int16_t>(spec.rootStep[2] * f)},
           {0, 0, 0, 4096}});
    }
    first = static_cast<uint16_t>(first + count);
  }
  SkelNodeDesc skin;
  skin.skinned = true;
  skin.flags = 0x01;  // texture coordinates
  skin.influences = {{{0, 4096, 0, 0, 0}}, {{0, 4096, 40, 0, 0}}, {{1, 4096, 0, 0, 0}}};
  skin.polygons = {{0, 1, 2, spec.texture, 0, {0, 0, 1023, 0, 0, 1023}, {}}};
  skin.hierarchy = {{0, 0, {0, 0, 100}}};
  for (const Point3& p : spec.markers) skin.markers.push_back({0, p, {0, 0, 0, 4096}, {}});
  for (const SkelAnimDesc& a : m.animations) {
    std::vector<std::vector<Quat4>> frames(a.frameCount, std::vector<Quat4>{{0, 0, 0, 4096}});
    skin.keys.push_back(CompressBoneKeys(frames));
  }
  m.nodes.push_back(skin);
  m.boxTable = true;
  m.boxes.assign(m.animations.size(), spec.bounds);
  return m;
}

Bytes WriteCharacterModel(const CharacterModelSpec& spec) {
  return WriteSkeletalEntry(CharacterModel(spec));
}

}  // namespace tools
