// Skeletal and node-animated model entries from arbitrary bytes: they load
// or fail, and a loaded model builds its meshes, poses and answers queries
// without touching memory outside its tables.
#include <cstdint>
#include <vector>

#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/node_anim_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/render/node_anim_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"

namespace {

const tools::Bytes& Seed(bool node) {
  static const tools::Bytes bone = tools::WriteSkeletalEntry(skeletal_test::SampleModel());
  static const tools::Bytes nodes = tools::WriteNodeAnimEntry(node_anim_test::SampleModel());
  return node ? nodes : bone;
}

// One world for the whole run: its shared vertex array grows with the largest
// node any input asked for.
AnimatedMeshWorld& World() {
  static AnimatedMeshWorld world;
  return world;
}

void Exercise(CModel* model) {
  std::vector<CMesh> meshes(static_cast<size_t>(model->nodeCount));
  (void)model->BuildRenderBatches(meshes.data(), 0);
  if (World().SizeSharedVertices() != 0) return;
  CAnimInstance* in = CreateAnimInstance(model);
  if (in == nullptr) return;
  for (int a = -1; a <= model->animCount && a < 4; ++a) {
    in->SetAnimation(a, 0x11, static_cast<uint8_t>(a & 1));
    for (int step = 0; step < 3; ++step) {
      in->Advance(0);
      ResetPoseCache();
      in->BuildPose();
      in->BuildPoseAt(a + 1, step * 700);
      for (int node = -1; node <= model->nodeCount && node < 6; ++node) {
        Mat34 m;
        int32_t x, y, z, q[4];
        in->GetMarkerMatrix(&m, node, step - 1, 8);
        in->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], node, step, 4);
        in->GetDummyPosition(&x, &y, &z, node, step - 1, 4);
        int32_t lo[3], hi[3];
        in->GetBounds(node, lo, hi);
        if (node >= 0 && node < model->nodeCount) {
          CMeshInstance mi(static_cast<int16_t>(node));
          mi.SetMesh(&meshes[static_cast<size_t>(node)]);
          in->ApplyFrame(&mi, node, step * 3);
          in->ApplyAlphaTracks(&mi, node);
        }
      }
      int32_t p[3];
      Quat16 r;
      in->GetRootPositionScaled(p, step * 1000, a);
      in->GetRootRotation(&r, a, step);
    }
  }
  if (model->GetType() == 3) static_cast<CNodeModel*>(model)->ComputeNodeBounds();
  FreeAnimInstance(in);
}

}  // namespace

KARVESSA_FUZZ_TARGET(animated_model_fuzz) {
  World();
  // A new model may take the address of the last one: no pose of it is kept.
  ResetPoseCache();
  bool node = size > 0 && (data[0] & 0x40);
  tools::Bytes entry = fuzz::MakeInput(data, size, Seed(node));
  fuzz::WriteFile("model.bar", entry);
  CDataStream* stream = CDataStream::Open("model.bar", 0);
  if (stream == nullptr) return 0;
  uint16_t skip[] = {1, 3};
  int16_t drop[] = {2, 9};
  int16_t groups[] = {0};
  uint8_t level = size > 1 ? data[1] & 1 : 0;
  CModel* model = LoadModel(stream, skip, level ? 2 : 0, drop, level ? 2 : 0, groups, 1, level,
                            static_cast<int32_t>(entry.size()));
  CDataStream::Close(&stream);
  if (model != nullptr) {
    Exercise(model);
    DestroyModel(model);
  }
  return 0;
}
