// Model entries of any bytes: loading, render batches and one played frame
// must never read or write outside their buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/morph_model_writer.h"

// Inputs over 65536 bytes are dropped before any work is done.
KARVESSA_FUZZ_TARGET(morph_model_fuzz) {
  if (size > 65536) return 0;
  // The seed has one marker and one node with three vertices and one polygon. It has two identical
  // animations of two frames each.
  static const tools::Bytes seed = [] {
    tools::MorphModelSpec spec;
    spec.markerCount = 1;
    tools::MorphNodeSpec node;
    node.vertexCount = 3;
    node.flags = 3;
    node.polygons.push_back({0, 1, 2, 7, {0, 0, 1024, 0, 0, 1024}, {0x102030, 0xFFFFFF, 0xFFFFFF}});
    spec.nodes.push_back(node);
    tools::MorphAnimSpec anim;
    anim.frames.push_back({1, 2, 3, 0, 0, 0, 100, 0, 0, 0, 100, 0, 1, 2, 3, 4, 5, 6, 7});
    anim.frames.push_back({9, 8, 7, 0, 0, 0, 200, 0, 0, 0, 300, 0, 7, 6, 5, 4, 3, 2, 1});
    spec.anims = {anim, anim};
    return tools::BuildMorphModelEntry(spec);
  }();
  const tools::Bytes input = fuzz::MakeInput(data, size, seed);
  fuzz::DataFolder();
  fuzz::WriteFile("model.bin", input);
  // MakeInput can make the input longer or shorter than the raw bytes, so size is reset to the
  // built length that LoadModel is given.
  size = input.size();
  CDataStream* stream = CDataStream::Open("model.bin", 0);
  if (stream == nullptr) return 0;
  const uint16_t skip[] = {1};
  CModel* model = LoadModel(stream, skip, 1, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(size));
  CDataStream::Close(&stream);
  if (model == nullptr) return 0;
  // Batches go into a fixed array of 64 meshes, so only models with 1 to 63 nodes are built.
  if (model->nodeCount > 0 && model->nodeCount < 64) {
    CMesh meshes[64];
    if (model->BuildRenderBatches(meshes, 0) == 0) {
      CAnimInstance* inst = CreateAnimInstance(model);
      // The instance is freed whether or not the first mesh was accepted. Playing, the marker
      // lookup and the bounds run only when it was.
      if (inst != nullptr) {
        CMeshInstance mi(0);
        if (mi.SetMesh(&meshes[0]) == 0) {
          inst->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 1);
          inst->Advance(0);
          inst->ApplyFrame(&mi, 0, 0);
          int32_t x, y, z;
          inst->GetMarkerPosition(&x, &y, &z, 0, 0, 0);
          int32_t mn[3], mx[3];
          inst->GetBounds(0, mn, mx);
        }
        FreeAnimInstance(inst);
      }
    }
  }
  // Every loaded model is destroyed here, whether or not its batches were built.
  DestroyModel(model);
  return 0;
}
