// Puts a synthetic level's records and scripts into the world, as the level
// set-up reads them: through a file of the test's data folder.
#pragma once

#include <gtest/gtest.h>

#include "core/data_stream.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/level_script_writer.h"
#include "world/world.h"

inline void LoadLevelScripts(CWorld* world, const TestDataFolder& folder,
                             const tools::LevelScriptBlob& blob) {
  folder.Write("blob.bin", tools::WriteLevelScriptBlob(blob));
  CDataStream* stream = CDataStream::Open("blob.bin", 0);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(Inside(*world).scripts.Load(stream), 0);
  CDataStream::Close(&stream);
}
