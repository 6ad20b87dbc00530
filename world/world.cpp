/*
 * Builds and tears down the world object, and keeps two render services the renderer calls back:
 * the shared vertex array of animated meshes and the per-frame translucent draw list. The
 * constructor takes the running game and, from it, the rasterizer, view camera and draw surface.
 * FreeOwned releases every list, block, node and library the world owns and nulls each pointer;
 * both the destructor and Destroy end in it. Translucent instances are queued with a copy of their
 * matrix during the frame, then FlushTransparent draws them farthest first and empties the queue.
 */
#include "world/world.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "render/fixed_math.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"
#include "sound/sound_manager.h"
#include "world/game_context.h"
#include "world/world_game.h"
#include "world/world_internal.h"

// The renderer, draw surface and view camera come from the running game when there is one; without
// a game they stay null.
CWorld::CWorld()
    : game(RunningWorldGame()),
      renderer(game != nullptr ? game->Renderer() : nullptr),
      collision(nullptr),
      cutScene(0),
      mode(0),
      levelEnd(0),
      messageState(0),
      messageFlag(0),
      phase(0),
      restartFlag(0),
      restartWord(0),
      riding(0),
      heroControlled(0),
      counters{} {
  if (game != nullptr) drawContext = &game->Surface();
  if (renderer != nullptr) camera = renderer->camera;
  // The three zone-group values start at 1. alarmScript -1 and hero control are set only when this
  // allocation succeeded; otherwise both stay 0 from their initialisers.
  zoneBias = static_cast<int32_t*>(GameAlloc(3 * sizeof(int32_t)));
  if (zoneBias != nullptr) {
    FillInt3(zoneBias, 1);
    alarmScript = -1;
    heroControlled = 1;
  }
  promptKind = 0;
}

CameraParameters LevelStartCameraParameters() {
  CameraParameters params;
  params.framingApply = 1;
  params.finisherApply = 1;
  return params;
}

struct CWorld::TransparentEntry {
  CMeshInstance* instance;
  Mat34 matrix;
};

CWorld::~CWorld() {
  FreeOwned();
}

namespace {

// A null array is skipped; every entry, null or not, goes to GameDelete.
template <class T>
void DeleteAll(T** objects, int32_t count) {
  if (objects == nullptr) return;
  for (int32_t i = 0; i < count; ++i) GameDelete(objects[i]);
}

// Deletes the objects, frees the array itself and leaves the pointer null and the count 0, so a
// second call does nothing.
template <class T>
void DeleteArray(T**& objects, int32_t& count) {
  DeleteAll(objects, count);
  GameFree(objects);
  objects = nullptr;
  count = 0;
}

template <class T, size_t N>
void DeleteSlots(T* (&slots)[N]) {
  for (T*& slot : slots) {
    GameDelete(slot);
    slot = nullptr;
  }
}

}  // namespace

void CWorld::Destroy() {
  Unload(0);
  FreeOwned();
}

// Everything the world may still hold, each pointer nulled once freed, so a
// second call frees nothing. The game camera, effects, pickups, footprints,
// stimulus list and explosions are made and freed by the level's set-up and
// unload.
void CWorld::FreeOwned() {
  FreeBlock(trackExtents[0]);
  FreeBlock(trackExtents[1]);
  FreeBlock(trackOffsets);
  FreeBlock(trackFade);
  // The lists own their objects. The character and target pointers after them are only cleared
  // here, never deleted.
  for (int list = 0; list < kWorldListCount; ++list) DeleteArray(objectLists[list], objectCounts[list]);
  hero = nullptr;
  companion = nullptr;
  rider = nullptr;
  controlled = nullptr;
  riderTarget = nullptr;
  throwTarget = nullptr;
  bossBarHolder = nullptr;
  cameraSubject = nullptr;
  FreeLevelNodes();
  GameDelete(collision);
  collision = nullptr;
  // Each block is freed before the array of block pointers, because that array is the only way to
  // reach them.
  if (levelBlocks != nullptr) {
    for (int32_t i = 0; i < levelBlockCount; ++i) GameFree(levelBlocks[i]);
  }
  FreeBlock(levelBlocks);
  FreeBlock(levelBlockSizes);
  levelBlockCount = 0;
  FreeBlock(sharedVertices);
  sharedVertexCapacity = 0;
  GameDelete(closeUpNode);
  closeUpNode = nullptr;
  GameDelete(shadowNode);
  shadowNode = nullptr;
  DeleteSlots(markerNodes);
  DeleteSlots(statusIcons);
  DeleteSlots(spareNodes);
  FreeBlock(zoneBrains);
  zoneBrainCount = 0;
  FreeBlock(zoneBias);
  DeleteSlots(trails);
  DeleteArray(floorTraps, floorTrapCount);
  DeleteArray(worldDevices, worldDeviceCount);
  for (HintEntry*& entry : hintEntries) FreeBlock(entry);
  hintCount = 0;
  FreeMessagePages();
  objectLibrary.Destroy();
  textureLibrary.Destroy();
  scripts.Free();
  pathScratch.Free();
  // The world's own 2D quads and translucent list.
  DeleteSlots(screenQuads);
  nextScreenQuad = 0;
  FreeBlock(transparent);
  transparentCount = 0;
}

// The capacity is the need plus 100. With a need of 900, an existing array of 1000 or more entries
// is kept; otherwise a new 1000-entry array replaces it.
int CWorld::AllocSharedVertices() {
  const uint32_t capacity = sharedVertexNeed + 100;
  if (sharedVertices != nullptr && sharedVertexCapacity >= capacity) return 0;
  auto* block = static_cast<ProjVertex*>(GameAlloc(sizeof(ProjVertex) * capacity));
  // On failure the old array and its capacity stay as they were, since the old array is freed only
  // after the new one exists.
  if (block == nullptr) return -1;
  for (uint32_t i = 0; i < capacity; ++i) ::new (&block[i]) ProjVertex();
  GameFree(sharedVertices);
  sharedVertices = block;
  sharedVertexCapacity = capacity;
  return 0;
}

bool CWorld::FocusPoint(int32_t* x, int32_t* y, int32_t* z) const {
  // Without a hero the outputs are left untouched.
  if (hero == nullptr) return false;
  const CGameObject* focus = hero;
  *x = focus->X();
  *y = focus->Y();
  *z = focus->Z();
  return true;
}

int CWorld::QueueTransparent(CMeshInstance* instance, const Mat34* matrix) {
  // The 128-entry list is allocated on first use and kept until FreeOwned.
  if (transparent == nullptr) {
    transparent = static_cast<TransparentEntry*>(GameAlloc(sizeof(TransparentEntry) * kTransparentQueueSize));
    if (transparent == nullptr) return -1;
  }
  if (transparentCount >= kTransparentQueueSize) return -1;
  TransparentEntry& entry = transparent[transparentCount];
  entry.instance = instance;
  // A null matrix queues a value-initialised Mat34. The first entry answers 1 and the 128th
  // answers 128; the 129th call gets -1 and is not queued.
  entry.matrix = matrix != nullptr ? *matrix : Mat34{};
  return ++transparentCount;
}

void CWorld::FlushTransparent() {
  // An empty list returns at once; otherwise the stable sort keeps queue order among entries of
  // equal depth.
  if (transparentCount == 0) return;
  // Farthest first: view z grows towards the camera.
  std::stable_sort(
      transparent, transparent + transparentCount,
      [](const TransparentEntry& a, const TransparentEntry& b) { return a.matrix.m[11] < b.matrix.m[11]; });
  // Without a renderer or a matrix stack nothing is drawn, but the list is still emptied below.
  if (renderer != nullptr && renderer->matrices.top != nullptr) {
    Mat34* saved = renderer->matrices.top;
    // Each entry's matrix is written into the pushed top before its instance draws, so the
    // instance renders with that transform.
    Mat34* top = renderer->matrices.Push();
    // A full stack gives no room of its own: draw on the top and restore it.
    const Mat34 keep = *saved;
    for (int32_t i = 0; i < transparentCount; ++i) {
      *top = transparent[i].matrix;
      transparent[i].instance->RenderTranslucent(renderer);
    }
    // Pop only when Push gave a new slot; otherwise the saved top is put back from its copy.
    if (top != saved) {
      renderer->matrices.Pop();
    } else {
      *saved = keep;
    }
  }
  // The list is emptied on every call, whether it was drawn or not, so the next frame starts from
  // 0.
  transparentCount = 0;
}
