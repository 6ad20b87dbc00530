// The stage of tests that draw models, trails and quads from the libraries: a
// bare game with its world over a temporary data folder, the texture arenas
// bound, the light tables built and a render context that the world's
// translucent pass draws into.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/data_stream.h"
#include "render/spans/light_tables.h"
#include "render/texture.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/library_writer.h"
#include "world/world.h"

class LibraryStage : public ::testing::Test {
 protected:
  LibraryStage() {
    BuildLightTables();
    BindTextureArenas(arena_.data());
    Inside(world()).renderer = &ctx_.r;
  }
  ~LibraryStage() override {
    world().Destroy();
    BindTextureArenas(nullptr);
    CDataStream::FreeSharedBuffers();
  }
  CWorld& world() { return *game_.game->World(); }
  CTextureLibrary& textures() { return Inside(world()).textureLibrary; }

  // Writes the libraries and reads their indexes as the boot screen does
  // (without models, no object library).
  void Boot(const std::vector<std::pair<uint16_t, tools::TextureRecord>>& textureRecords,
            const std::vector<std::pair<uint16_t, tools::Bytes>>& models = {}) {
    folder_.Write("textureslib.bar", tools::BuildTextureLibrary(textureRecords));
    EXPECT_EQ(textures().OpenIndex(), 0);
    EXPECT_EQ(textures().ReadIndex(), 0);
    EXPECT_EQ(textures().ReadSizes(), 0);
    if (models.empty()) return;
    folder_.Write("objectslib.bar", tools::BuildObjectLibrary(models));
    EXPECT_EQ(Inside(world()).objectLibrary.LoadIndex(), 0);
  }

  BareGame game_;
  TestDataFolder folder_;
  std::vector<uint8_t> arena_ = std::vector<uint8_t>(kTextureArenaBytes);
  polygon_test::Context ctx_;
};
