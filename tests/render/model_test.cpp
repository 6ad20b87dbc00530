// Model loading by the entry's kind word, and the instance factory.
#include "render/model.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/node_anim_model.h"
#include "render/skeletal_model.h"
#include "render/vertex_anim_model.h"
#include "tests/support/data_folder.h"
#include "tools/bar_writer.h"

namespace {

// Writes the bytes as a plain file and opens a data stream at its start.
class EntryStream {
 public:
  // Writes the bytes to entry.bin in the test's own data folder and opens a stream at offset 0;
  // the stream stays null if opening fails, which each test checks before use, and the destructor
  // closes it through its address.
  explicit EntryStream(const tools::Bytes& bytes) {
    folder.Write("entry.bin", bytes);
    stream = CDataStream::Open("entry.bin", 0);
  }
  ~EntryStream() { CDataStream::Close(&stream); }
  TestDataFolder folder;
  CDataStream* stream = nullptr;
};

// Builds a 16-bit kind word, a 16-bit sub-kind only when subKind is 0 or more, then sixteen zero
// bytes; EntryOfKind(7) is 18 bytes long, and with a sub-kind it is 20.
tools::Bytes EntryOfKind(uint32_t kind, int subKind = -1) {
  tools::Bytes b;
  tools::PutU16(b, kind);
  if (subKind >= 0) tools::PutU16(b, static_cast<uint32_t>(subKind));
  for (int i = 0; i < 16; ++i) tools::PutU8(b, 0);
  return b;
}

TEST(LoadModel, EntriesWithoutAModelGiveNullWithoutReadingOn) {
  struct Case {
    const char* name;
    tools::Bytes bytes;
    int32_t position;  // where the stream stands afterwards
  };
  // The positions show how far each refusal reads: a first byte of 88 is consumed alone (1), an
  // unknown kind stops after the kind word (2), and an unknown sub-kind stops after both words
  // (4).
  const Case cases[] = {
      {"no-model byte", tools::Bytes{88, 1, 2, 3}, 1},
      {"unknown kind", EntryOfKind(7), 2},
      {"unknown sub-kind", EntryOfKind(kEntryKindAnimated, 3), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryStream e(c.bytes);
    ASSERT_NE(e.stream, nullptr);
    EXPECT_EQ(
        LoadModel(e.stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(c.bytes.size())),
        nullptr);
    EXPECT_EQ(e.stream->Tell(), c.position);
  }
  // Each entry is reopened from its start, and LoadMorphModel must refuse all three too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryStream e(c.bytes);
    EXPECT_EQ(LoadMorphModel(e.stream), nullptr);
  }
}

TEST(LoadModel, ChunkModeIsClearedAfterALargeSkeletalBody) {
  EntryStream e(EntryOfKind(kEntryKindAnimated, kEntrySubKindBone));
  // The size passed below, kChunkedModelSize + 5, is above kChunkedModelSize, so chunk mode is set
  // to 0 first and must read 0 again afterwards.
  CDataStream::Shared().chunkMode = 0;
  // Whether the body loads or not, chunk mode does not stay on.
  CModel* model = LoadModel(e.stream, nullptr, 0, nullptr, 0, nullptr, 0, 1, kChunkedModelSize + 5);
  EXPECT_EQ(CDataStream::Shared().chunkMode, 0);
  // A body of zeros may or may not load, so the model is destroyed only when one came back.
  if (model != nullptr) DestroyModel(model);
}

TEST(LoadModel, OutOfMemoryGivesNull) {
  EntryStream e(EntryOfKind(kEntryKindAnimated, kEntrySubKindNode));
  // Allocation fails from the first request; the -1 call afterwards undoes this for the tests that
  // follow.
  GameAllocFailAfter(0);
  EXPECT_EQ(LoadModel(e.stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, 20), nullptr);
  GameAllocFailAfter(-1);
}

// A null model gives a null instance; for each of the three model kinds the instance must point
// back at its model, start at animation -1, and be exactly the instance class its GetType names.
TEST(CreateAnimInstance, PicksTheInstanceClassByModelType) {
  EXPECT_EQ(CreateAnimInstance(nullptr), nullptr);
  CMorphModel morph;
  CNodeModel node;
  CBoneModel bone;
  CModel* models[] = {&morph, &node, &bone};
  for (CModel* m : models) {
    CAnimInstance* inst = CreateAnimInstance(m);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->GetModel(), m);
    EXPECT_EQ(inst->animation, -1);
    const int type = m->GetType();
    EXPECT_EQ(type == kModelTypeMorph, dynamic_cast<CMorphInstance*>(inst) != nullptr);
    EXPECT_EQ(type == kModelTypeNode, dynamic_cast<CNodeInstance*>(inst) != nullptr);
    EXPECT_EQ(type == kModelTypeBone, dynamic_cast<CBoneInstance*>(inst) != nullptr);
    FreeAnimInstance(inst);
  }
  GameAllocFailAfter(0);
  EXPECT_EQ(CreateAnimInstance(&morph), nullptr);
  GameAllocFailAfter(-1);
}

}  // namespace
