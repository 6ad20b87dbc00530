// Loads a collision block built from bytes into a collision world, the way
// the level set-up reads it: from inside a decoded level entry, or from a
// plainly read file.
#pragma once

#include "core/data_stream.h"
#include "tests/support/data_folder.h"
#include "tools/collision_writer.h"
#include "tools/lzma_entry_writer.h"
#include "world/collision/collision_world.h"

inline int LoadCollisionBlock(CCollisionWorld& world, const tools::Bytes& block, bool decoded = true) {
  TestDataFolder folder;
  tools::Bytes file = block;
  if (decoded) {
    file = tools::EncodeLzmaEntry(block);
    file.push_back(0xEE);  // a byte after the entry, which the block must not reach
  }
  folder.Write("level.bin", file);
  CDataStream* stream = CDataStream::Open("level.bin", 0);
  if (stream == nullptr) return 99;
  if (decoded && stream->DecodeEntry(static_cast<int32_t>(file.size() - 1), 0, nullptr, true) != 0) {
    CDataStream::Close(&stream);
    return 98;
  }
  const int result = world.Load(stream);
  CDataStream::Close(&stream);
  return result;
}
