// One fixture per renderer format written here byte by byte from the
// format's layout table, not through the writers in tools/ (which the other
// tests use and which could share a misreading with the loaders): a texture
// record, a vertex-animated, a skeletal and a node-animated model entry, and
// the indexes of the texture and object libraries around such entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/node_anim_model.h"
#include "render/skeletal_model.h"
#include "render/texture.h"
#include "render/vertex_anim_model.h"
#include "tests/render/library_stage.h"
#include "tests/render/memory_stream.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"
#include "tests/support/le_bytes.h"
#include "tests/support/world_test_access.h"
#include "tools/lzma_entry_writer.h"

namespace {

// --- texture record ---

class TextureBytes : public ::testing::Test {
 protected:
  void SetUp() override { BindTextureArenas(region_.data()); }
  void TearDown() override { BindTextureArenas(nullptr); }
  std::vector<uint8_t> region_ = std::vector<uint8_t>(kTextureArenaBytes);
};

TEST_F(TextureBytes, SixteenColourRecordWithTwoPalettes) {
  Le e;
  e.u16(16).u16(8);  // width, height
  e.u8(0x83);        // colour 0 transparent, format 3 (two texels a byte)
  e.u8(4).u8(2);     // four colours a palette, two palettes
  e.u16s({0x0000, 0x001F, 0x03E0, 0x7C00});
  e.u16s({0x7FFF, 0x1111, 0x2222, 0x3333});
  e.u8(0x21).u8(0x03);                      // texels 1, 2, 3, 0: low nibble first
  for (int i = 2; i < 64; ++i) e.u8(0x10);  // texels 0, 1
  MemoryStream s{e.b};
  CTexture t;
  ASSERT_EQ(t.Load(&s), 0);
  EXPECT_EQ(t.log2Width, 4);
  EXPECT_EQ(t.log2Height, 3);
  EXPECT_EQ(t.format, TEXFMT_PAL16);
  EXPECT_EQ(t.flags, kTextureKeyed);
  EXPECT_EQ(t.paletteCount, 2);
  EXPECT_EQ(t.paletteStride, 8);
  EXPECT_EQ(t.paletteIndex, 0);
  EXPECT_EQ(t.loaded, 1);
  EXPECT_EQ(t.palette[1], 0x001F);
  EXPECT_EQ(t.palette[3], 0x7C00);
  const uint8_t first[6] = {1, 2, 3, 0, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.texels[i], first[i]) << i;
  EXPECT_EQ(t.texels[127], 1);
  t.SelectPalette(1);
  EXPECT_EQ(t.palette[0], 0x7FFF);
  EXPECT_EQ(t.palette[3], 0x3333);
}

TEST_F(TextureBytes, FourColourRecordWidensFourTexelsAByte) {
  Le e;
  e.u16(8).u16(8).u8(0x02).u8(4).u8(1);
  e.u16s({1, 2, 3, 4});
  e.u8(0xE4);                               // texels 0, 1, 2, 3
  for (int i = 1; i < 16; ++i) e.u8(0x1B);  // texels 3, 2, 1, 0
  MemoryStream s{e.b};
  CTexture t;
  ASSERT_EQ(t.Load(&s), 0);
  EXPECT_EQ(t.format, TEXFMT_PAL4);
  EXPECT_EQ(t.flags, 0);
  const uint8_t want[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.texels[i], want[i]) << i;
}

// --- model entries ---

class ModelBytes : public ::testing::Test {
 protected:
  void SetUp() override { ResetPoseCache(); }
  void TearDown() override {
    FreeAnimInstance(instance);
    DestroyModel(model);
  }
  void Load(const Le& e) {
    model = skeletal_test::LoadEntry(folder, e.b);
    ASSERT_NE(model, nullptr);
    instance = CreateAnimInstance(model);
    ASSERT_NE(instance, nullptr);
  }

  AnimatedMeshWorld world;
  TestDataFolder folder;
  CModel* model = nullptr;
  CAnimInstance* instance = nullptr;
};

// Kind 0: one node of three vertices, one textured and coloured polygon, one
// animation of two key frames with a marker.
Le MorphEntry() {
  Le e;
  e.u16(0);                    // kind word
  e.u16s({1, 3, 1, 1, 0, 0});  // nodes, vertices, polygons, animations, two unused
  e.u8(0).u8(1);               // extra points, markers
  // Node block.
  e.u16s({3, 1, 0}).text("ab").u8(0x03);
  e.u16s({0, 1, 2, 7});              // a, b, c, texture id
  e.u16s({11, 12, 13, 14, 15, 16});  // u, v of a, b, c
  e.u32(0x102030).u32(0xFFFFFF).u32(0xFFFFFF);
  e.u16(0);  // not used
  // Animation block.
  e.u16(2).text("x").u8(0);
  e.u16s({uint16_t(-17), 33, 16, 0, 0, 0, 100, 0, 0, 0, 50, uint16_t(-30), 1, 2, 3, 4, 5, 6, 7});
  e.u16s({uint16_t(-17), 33, 16, 20, 0, 0, 100, 10, 0, 0, 50, uint16_t(-10), 3, 2, 3, 4, 5, 6, 7});
  return e;
}

TEST_F(ModelBytes, VertexAnimatedEntry) {
  Load(MorphEntry());
  EXPECT_EQ(model->GetType(), 0);
  EXPECT_EQ(model->nodeCount, 1);
  EXPECT_EQ(model->animCount, 1);
  EXPECT_EQ(model->markerCount, 1);
  EXPECT_EQ(model->GetFrameCount(0), 2);
  EXPECT_EQ(model->GetNodeVertexCount(0), 3);
  int32_t lo[3], hi[3];
  model->GetNodeBox(0, 0, 0, lo, hi);
  EXPECT_EQ(lo[0], 0);
  EXPECT_EQ(lo[2], -30);
  EXPECT_EQ(hi[0], 100);
  EXPECT_EQ(hi[1], 50);
  EXPECT_EQ(hi[2], 0);

  CMesh mesh;
  ASSERT_EQ(model->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(mesh.groupCount, 1);
  EXPECT_EQ(mesh.textureIds[0], 7);
  EXPECT_NE(mesh.flags & 2, 0);  // coloured
  const RenderPolygon& p = mesh.groups[0][0];
  EXPECT_EQ(p.vertexIndex[0], 1);  // b, a, c
  EXPECT_EQ(p.corners[0].u, 13);
  EXPECT_EQ(p.corners[1].v, 12);
  EXPECT_EQ(p.corners[1].red, 0x30);  // a's colour: low, middle, high byte
  EXPECT_EQ(p.corners[1].green, 0x20);
  EXPECT_EQ(p.corners[1].blue, 0x10);
  EXPECT_EQ(p.corners[0].red, 0xFF);

  int32_t root[3];
  instance->GetRootPositionScaled(root, 0, 0);
  EXPECT_EQ(root[0], -2);
  EXPECT_EQ(root[1], 2);
  EXPECT_EQ(root[2], 1);
  instance->SetAnimation(0, 0x11, 0);
  instance->time = 512;
  int32_t x, y, z, q[4];
  EXPECT_EQ(instance->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], 0, 0, 0), 0);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(q[0], 4);
  EXPECT_EQ(q[3], 7);
}

// Kind 102, sub-kind 1: three bones, a skinned node with a dummy and a
// marker and a rigid node on bone 1, one animation of two key frames (the
// second with a full key for bone 1 and a delta key for bone 2) and a stored
// box table.
TEST_F(ModelBytes, SkeletalEntry) {
  Le e;
  e.u16s({102, 1, 0, 2});  // kind, sub-kind, unused, nodes
  for (int i = 0; i < 8; ++i) e.u16(0);
  e.u16s({1, 2, 1, 1, 3, 0});  // animations, root track, dummies, markers, bones, unused
  ASSERT_EQ(e.b.size(), 36u);
  e.u32(0).u32(100).u16s({0, 2, 3});  // animation 0: clocks, first frame, frames, full keys
  e.u32(0).u16s({10, 20, 30, 0, 0, 0, 4096});
  e.u32(0).u16s({11, 21, 31, 0, 0, 1000, 4000});
  // Node 0, skinned: textured, with corner colours.
  e.u16s({1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0x03, 3});
  e.u16s({0, 1, 1, 5}).u16s({1, 2, 3, 4, 5, 6}).u32(0x0000FF).u32(0x00FF00).u32(0xFF0000);
  e.u16(1).u16s({0, 4096, 1, 2, 3});                           // vertex 0
  e.u16(2).u16s({1, 2048, 4, 5, 6}).u16s({0, 2048, 7, 8, 9});  // vertex 1
  e.u16s({0, 0, 0, 0, 50});                                    // bone 1: parents, offset
  e.u16s({1, 0, 0, 10, 0});                                    // bone 2
  e.u16s({1, 3, 4, 5, 1}).u32(0).u16s({6, 7, 8});              // dummy on bone 1, one key
  e.u16s({0, 9, 10, 11, 0, 0, 0, 4096, 0});                    // marker on bone 0, no keys
  e.u16s({0, 0, 0, 4096, 0, 0, 0, 4096});                      // frame 0: full keys of bones 1, 2
  e.u32(0).u32(2);                                             // frame 1: bone 1 full, bone 2 delta
  e.u16s({100, 0, 0, 4000});
  e.u8(1).u8(uint8_t(-2)).u8(3).u8(uint8_t(-4));
  // Node 1, rigid, textured, on bone 1.
  e.u16s({0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0});
  e.u16s({0, 1, 2, 9}).u16s({10, 11, 12, 13, 14, 15});
  e.u16s({1, 0, 0, 0, 1, 0, 0, 0, 1});
  e.u16s({0, 1});                    // parent kind 0 (bone), bone 1
  e.u16s({0, 0, 0, 0, 0, 0, 4096});  // rest pose
  e.u16(0);                          // no track
  // Box table: unused word, then a box per animation and node.
  e.u16(0).u16s({uint16_t(-1), uint16_t(-2), uint16_t(-3), 1, 2, 3});
  e.u16s({uint16_t(-4), uint16_t(-5), uint16_t(-6), 4, 5, 6});
  Load(e);
  auto* m = static_cast<CBoneModel*>(model);
  EXPECT_EQ(m->GetType(), 4);
  EXPECT_EQ(m->nodeCount, 2);
  EXPECT_EQ(m->GetFrameCount(0), 2);
  EXPECT_EQ(m->GetAnimDuration(0), 100);
  EXPECT_EQ(m->GetNodeVertexCount(0), 2);
  EXPECT_EQ(m->GetNodeVertexCount(1), 3);
  EXPECT_EQ(m->GetNodeFlags(1), 0x01);
  EXPECT_EQ(m->GetSkeletonWord(), 1 | (1 << 16));
  EXPECT_EQ(m->GetBoneParent(2, 0), 1);
  EXPECT_EQ(m->GetBoneParent(2, 1), 0);
  EXPECT_EQ(m->skeleton->hierarchy[2].y, 10);
  EXPECT_EQ(m->skeleton->hierarchy[1].z, 50);
  EXPECT_EQ(m->skeleton->root[1].x, 11);
  Quat16 q;
  instance->GetRootRotation(&q, 0, 1);
  EXPECT_EQ(q.z, 1000);
  EXPECT_EQ(q.w, 4000);

  const BoneNode* skin = m->Node(0);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->skinned, 1);
  ASSERT_EQ(skin->polygonCount, 1);
  EXPECT_EQ(skin->polygons[0].texture, 5);
  EXPECT_EQ(skin->polygons[0].colour[0], 0x001F);  // 15-bit: low byte in bits 0-4
  EXPECT_EQ(skin->polygons[0].colour[1], 0x03E0);
  EXPECT_EQ(skin->polygons[0].colour[2], 0x7C00);
  EXPECT_EQ(skin->influenceStart[1] - skin->influenceStart[0], 1u);
  EXPECT_EQ(skin->influenceStart[2] - skin->influenceStart[1], 2u);
  EXPECT_EQ(skin->dummies[0]->bone, 1);
  EXPECT_EQ(skin->dummies[0]->node, -1);
  EXPECT_EQ(skin->dummies[0]->keys[0].y, 7);
  EXPECT_EQ(skin->markers[0]->bone, 0);
  EXPECT_EQ(skin->markers[0]->z, 11);
  EXPECT_EQ(skin->markers[0]->rotation.w, 4096);
  const BoneNode* rigid = m->Node(1);
  ASSERT_NE(rigid, nullptr);
  EXPECT_EQ(rigid->parentKind, 0);
  EXPECT_EQ(rigid->parentIndex, 1);
  EXPECT_EQ(rigid->vertices[2][2], 1);

  // Key frame 1's pose: bone 1 from its full key, bone 2 frame 0's key plus
  // the delta.
  Quat16 pose[3];
  Vec3 root;
  m->DecodePose(0, 1024, pose, root);
  EXPECT_EQ(pose[1].x, 100);
  EXPECT_EQ(pose[1].w, 4000);
  EXPECT_EQ(pose[2].x, 1);
  EXPECT_EQ(pose[2].y, -2);
  EXPECT_EQ(pose[2].z, 3);
  EXPECT_EQ(pose[2].w, 4092);

  int32_t lo[3], hi[3];
  m->GetNodeBox(0, 0, 1, lo, hi);
  EXPECT_EQ(lo[0], -4);
  EXPECT_EQ(hi[2], 6);

  CMesh meshes[2];
  ASSERT_EQ(m->BuildRenderBatches(meshes, 0), 0);
  const RenderPolygon& p = meshes[0].groups[0][0];
  EXPECT_EQ(p.vertexIndex[0], 1);  // b, a, c
  EXPECT_EQ(p.corners[0].u, 3);
  EXPECT_EQ(p.corners[0].green, 31 << 3);  // b's colour
  EXPECT_EQ(p.corners[1].red, 31 << 3);    // a's colour
  EXPECT_EQ(p.corners[2].blue, 31 << 3);
  EXPECT_EQ(meshes[1].textureIds[0], 9);
}

// Kind 102, sub-kind 2: one node of three vertices with a dummy and a marker
// in each of its two key frames, and a polygon with its extra word.
TEST_F(ModelBytes, NodeAnimatedEntry) {
  Le e;
  e.u16s({102, 2, 0, 1});
  for (int i = 0; i < 8; ++i) e.u16(0);
  e.u16s({1, 2, 0, 0});  // animations, key frames, two unused
  ASSERT_EQ(e.b.size(), 32u);
  e.u32(0).u32(64).u16s({0, 2});
  e.u32(0).u16s({uint16_t(-17), 33, 16, 0, 0, 0, 4096});
  e.u32(0).u16s({uint16_t(-1), 1, 48, 0, 0, 100, 4000});
  e.u16s({3, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0x05});  // node header
  e.u16s({0, 1, 2, 4, 0x7777}).u16s({21, 22, 23, 24, 25, 26});
  // Key frames: vertices, dummy, marker, each after an unused word.
  e.u16(0).u16s({0, 0, 0, 100, 0, 0, 0, 100, 0}).u16(0).u16s({1, 2, 3}).u16(0).u16s({4, 5, 6, 0, 0, 0, 4096});
  e.u16(0).u16s({10, 0, 0, 110, 0, 0, 10, 100, 20}).u16(0).u16s({3, 2, 1});
  e.u16(0).u16s({8, 5, 6, 0, 0, 2896, 2896});
  Load(e);
  auto* m = static_cast<CNodeModel*>(model);
  EXPECT_EQ(m->GetType(), 3);
  EXPECT_EQ(m->GetFrameCount(0), 2);
  EXPECT_EQ(m->GetAnimDuration(0), 64);
  EXPECT_EQ(m->GetNodeVertexCount(0), 3);
  EXPECT_EQ(m->GetNodeFlags(0), 0x05);
  const NodeAnimNode* n = m->Node(0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->polygons[0].texture, 4);
  EXPECT_EQ(n->polygons[0].extra, 0x7777);
  EXPECT_EQ(n->polygons[0].uv[5], 26);
  int32_t lo[3], hi[3];
  m->GetNodeBox(0, 0, 0, lo, hi);
  EXPECT_EQ(lo[0], 0);
  EXPECT_EQ(hi[0], 110);
  EXPECT_EQ(hi[1], 100);
  EXPECT_EQ(hi[2], 20);
  int32_t root[3];
  instance->GetRootPositionScaled(root, 0, 0);
  EXPECT_EQ(root[0], -2);
  EXPECT_EQ(root[1], 2);
  EXPECT_EQ(root[2], 1);

  CMesh mesh;
  ASSERT_EQ(m->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  instance->SetAnimation(0, 0x11, 0);
  instance->time = 512;  // half way from key frame 0 to 1
  CMeshInstance mi(0);
  mi.mesh = &mesh;
  EXPECT_EQ(instance->ApplyFrame(&mi, 0, 0), 0);
  const ProjVertex& v = mesh.Vertices()[2];
  EXPECT_EQ(v.modelX, 5);
  EXPECT_EQ(v.modelY, 100);
  EXPECT_EQ(v.modelZ, 10);
  int32_t x, y, z, qv[4];
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 0, 0, 4), 0);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 2);
  instance->time = 1024;
  EXPECT_EQ(instance->GetMarkerPose(&x, &y, &z, &qv[0], &qv[1], &qv[2], &qv[3], 0, 0, 0), 0);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(qv[2], 2896);
}

// --- library indexes ---

// u16 record count n, then n records of u32 offset (from the end of the
// records) and u16 id, the last one marking the end of the data, then the
// entries, each one LZMA entry.
Le LibraryFile(const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& entries) {
  Le e;
  e.u16(int(entries.size() + 1));
  uint32_t offset = 0;
  for (const auto& [id, data] : entries) {
    e.u32(offset).u16(id);
    offset += uint32_t(data.size());
  }
  e.u32(offset).u16(0xFFFF);
  for (const auto& entry : entries) e.b.insert(e.b.end(), entry.second.begin(), entry.second.end());
  return e;
}

class LibraryBytes : public LibraryStage {};

TEST_F(LibraryBytes, TextureLibraryIndexSizesAndLoading) {
  Le small;  // 8 x 16, 8-bit, two colours
  small.u16(8).u16(16).u8(0).u8(2).u8(1).u16s({0x1234, 0x4321});
  for (int i = 0; i < 128; ++i) small.u8(i & 1);
  Le wide;  // 32 x 8, four texels a byte, colour 0 transparent
  wide.u16(32).u16(8).u8(0x82).u8(4).u8(1).u16s({1, 2, 3, 4});
  for (int i = 0; i < 64; ++i) wide.u8(0xE4);
  const std::vector<uint8_t> a = tools::EncodeLzmaEntry(small.b), b = tools::EncodeLzmaEntry(wide.b);
  folder_.Write("textureslib.bar", LibraryFile({{3, a}, {1200, b}}).b);
  CTextureLibrary& lib = textures();
  ASSERT_EQ(lib.OpenIndex(), 0);
  ASSERT_EQ(lib.ReadIndex(), 0);
  ASSERT_EQ(lib.ReadSizes(), 0);
  ASSERT_EQ(lib.count, 2);
  EXPECT_EQ(lib.ids[0], 3);
  EXPECT_EQ(lib.ids[1], 1200);
  EXPECT_EQ(lib.positions[0], 2u + 3 * 6);  // offsets count from the end of the records
  EXPECT_EQ(lib.positions[1], 2u + 3 * 6 + a.size());
  // Size codes: (log2 width + 2) & 15 in the low nibble, log2 height + 2 above.
  EXPECT_EQ(lib.sizeCodes[0], 5 | 6 << 4);
  EXPECT_EQ(lib.sizeCodes[1], 7 | 5 << 4);

  lib.MarkUsed(1200, 1);
  lib.MarkUsed(77, 1);  // not in the index: ignored
  ASSERT_EQ(lib.LoadMarked(), 0);
  TextureRef slot = lib.GetTextureSlot(1200);
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(*slot, nullptr);
  const CTexture* t = *slot;
  EXPECT_EQ(t->log2Width, 5);
  EXPECT_EQ(t->log2Height, 3);
  EXPECT_EQ(t->format, TEXFMT_PAL4);
  EXPECT_EQ(t->flags, kTextureKeyed);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t->texels[i], i);
  // The entry that was not marked is not loaded.
  TextureRef other = lib.GetTextureSlot(3);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(*other == nullptr || *other == lib.defaultTexture);
  EXPECT_EQ(lib.GetTextureSlot(4), nullptr);
}

TEST_F(LibraryBytes, ObjectLibraryIndexAndModelEntry) {
  folder_.Write("objectslib.bar", LibraryFile({{30, tools::EncodeLzmaEntry(MorphEntry().b)}}).b);
  CObjectLibrary& lib = Inside(world()).objectLibrary;
  ASSERT_EQ(lib.LoadIndex(), 0);
  ASSERT_EQ(lib.count, 1);
  EXPECT_EQ(lib.ids[0], 30);
  EXPECT_EQ(lib.LoadById(31), -100);
  ASSERT_EQ(lib.LoadById(30), 0);
  CModel* model = lib.GetModelById(30);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetType(), 0);
  EXPECT_EQ(model->GetFrameCount(0), 2);
  CMesh* meshes = lib.GetMeshesById(30);
  ASSERT_NE(meshes, nullptr);
  ASSERT_EQ(meshes[0].groupCount, 1);
  EXPECT_EQ(meshes[0].textureIds[0], 7);
}

}  // namespace
