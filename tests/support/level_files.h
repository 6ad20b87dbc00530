// Playable synthetic levels for tests: the libraries their geometry draws
// from written into a data folder, and the world's library indexes read from
// them as the boot screen reads them.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/synthetic_level.h"
#include "world/world.h"

inline void WriteLevelLibraries(const TestDataFolder& folder) {
  folder.Write("objectslib.bar", tools::BuildSyntheticObjectLibrary());
  folder.Write("textureslib.bar", tools::BuildSyntheticTextureLibrary());
}

inline void BootWorldLibraries(CWorld* world) {
  ASSERT_EQ(Inside(*world).objectLibrary.LoadIndex(), 0);
  ASSERT_EQ(Inside(*world).textureLibrary.OpenIndex(), 0);
  ASSERT_EQ(Inside(*world).textureLibrary.ReadIndex(), 0);
  ASSERT_EQ(Inside(*world).textureLibrary.ReadSizes(), 0);
}

// The default synthetic level's entry with the collision of its floor and
// boxes.
inline tools::Bytes SyntheticLevelEntry(const tools::SyntheticLevel& level) {
  return tools::BuildSyntheticLevelEntry(level, tools::BuildCollisionBlock(tools::SyntheticCollision(level)));
}
