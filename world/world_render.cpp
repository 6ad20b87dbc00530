// One frame of the running level: backdrop, level geometry, objects,
// characters, effects and the translucent meshes in depth order, then the
// 2D layer. Also the ring of screen quads and the characters' health bars.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/hud_painter.h"
#include "world/objects/pickup_manager.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_internal.h"

namespace {

constexpr uint32_t kScreenQuadDrawFlags = 0x40000000;
constexpr uint32_t kQuadMirrorX = 1;
constexpr uint32_t kQuadMirrorY = 2;
constexpr uint32_t kQuadTranslucentFlag = 1u << 23;
// Bosses and the two kinds drawn from farther away.
constexpr uint32_t kFarDrawnKinds = 8192 | 16384 | 32768;
constexpr int32_t kActorDrawRange = 800;
constexpr int32_t kFarActorDrawRange = 1600;
// The riding track: steps farther ahead are not drawn; nodes are drawn
// within these distances of the rider.
constexpr int32_t kTrackAhead = 9001;
constexpr int32_t kTrackRangeX = 3500;
constexpr int32_t kTrackRangeY = 7000;

// The object a character holds (drawn with its holder).
CGameObject* HeldObject(const CActor* actor) {
  return actor != nullptr ? actor->HeldObject() : nullptr;
}

// Whether the Lady is near enough the hero to be drawn beside him: a full
// turn of cone, so within 8000 units horizontally and 2500 in height.
bool LadyNearHero(const CGameObject& lady, const CGameObject& hero) {
  constexpr int32_t kFullTurn = 4096, kRange = 8000, kHeight = 2500;
  const int32_t point[3] = {lady.X(), lady.Y(), lady.Z()};
  const int32_t origin[3] = {hero.X(), hero.Y(), hero.Z()};
  return CActor::IsInRangeAndCone(point, origin, lady.Heading(), kFullTurn, kRange, kHeight) != 0;
}

// Whether the ranges [a0, a1] and [b0, b1] overlap.
bool Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return a1 >= b0 && a0 <= b1;
}

// Whether the cast object is a character: the hero, an enemy, the Lady or
// the rider (the props of a cast are drawn with the objects).
bool IsCharacter(const CGameObject* o) {
  return o->ListId() == LIST_HERO || o->ListId() == LIST_ACTORS || o->ListId() == LIST_LADY ||
         o->ListId() == LIST_RIDER;
}

}  // namespace

// The passes of the render that work on the level's state.
struct CWorld::RenderPasses {
  static CGameObject* ControlledCharacter(const CWorld& w);
  static void DrawGeometry(CWorld& w, bool sequence);
  static void DrawTrack(CWorld& w);
  static void DrawObjects(CWorld& w);
  static void DrawOrbs(CWorld& w);
  static void DrawMachines(CWorld& w);
  static void DrawCloseUp(CWorld& w);
  static void DrawBlackout(CWorld& w);
  static void ActorPass(CWorld& w);
  static void DrawCharacters(CWorld& w, bool sequence);
};

// The character under control: the rider in riding levels, else the hero or
// the Lady.
CGameObject* CWorld::RenderPasses::ControlledCharacter(const CWorld& w) {
  if (w.riding) return w.rider;
  return w.heroControlled ? static_cast<CGameObject*>(w.hero) : static_cast<CGameObject*>(w.companion);
}

void CWorld::RenderPasses::DrawGeometry(CWorld& w, bool sequence) {
  CRasterizer* r = w.renderer;
  if (w.levelNodes == nullptr) return;
  const int32_t window = build::Current().geometryWindow;
  const CGameObject* focus = window > 0 && !sequence ? ControlledCharacter(w) : nullptr;
  for (int32_t i = 0; i < w.levelNodeCount; ++i) {
    CModelNode* node = w.levelNodes[i];
    if (node == nullptr) continue;
    if (focus == nullptr) {
      node->Render(r, kDrawCullBack, 0, 0);
      continue;
    }
    const int64_t nx = node->GetX(), ny = node->GetY();
    if (!Overlap(nx + node->boxX0, nx + node->boxX1, int64_t{focus->X()} - window,
                 int64_t{focus->X()} + window) ||
        !Overlap(ny + node->boxY0, ny + node->boxY1, int64_t{focus->Y()} - window,
                 int64_t{focus->Y()} + window))
      continue;
    const int32_t offset = focus->X() - static_cast<int32_t>(nx);
    node->Render(r, kDrawCullBack, offset - window, offset + window);
  }
}

// The riding track: each step's segment of geometry nodes drawn at the
// step's offset, near the rider only, fading in as nodes come into range.
void CWorld::RenderPasses::DrawTrack(CWorld& w) {
  CRasterizer* r = w.renderer;
  const CGameObject* rider = w.rider;
  if (rider == nullptr || w.levelNodes == nullptr || w.trackOffsets == nullptr ||
      w.trackExtents[0] == nullptr || w.trackFade == nullptr)
    return;
  const int32_t raise = w.rider->FadeOffset();
  const int64_t rx = rider->X(), ry = rider->Y();
  for (int32_t step = 0; step < w.trackStepCount; ++step) {
    const int32_t offset = w.trackOffsets[step];
    if (offset >= kTrackAhead) continue;
    int32_t segment = 0, first = 0, last = -1;
    if (!w.TrackStepNodes(step, &segment, &first, &last)) continue;
    const int32_t shift = offset - w.trackExtents[0][segment];
    for (int32_t n = std::max(first, 0); n <= last && n < w.levelNodeCount; ++n) {
      CModelNode* node = w.levelNodes[n];
      if (node == nullptr) continue;
      const int32_t saved = node->transform.m[10];
      node->transform.m[10] = saved + shift * 16;
      const int64_t nx = node->GetX(), ny = node->GetY();
      const int64_t x0 = nx + node->boxX0, x1 = nx + node->boxX1;
      const int64_t y0 = ny + node->boxY0, y1 = ny + node->boxY1;
      if (!Overlap(x0, x1, rx - kTrackRangeX, rx + kTrackRangeX) ||
          !Overlap(y0, y1, ry - kTrackRangeY, ry + kTrackRangeY)) {
        node->transform.m[10] = saved;
        continue;
      }
      uint8_t& fade = w.trackFade[int64_t{step} * w.levelNodeCount + n];
      if (!Overlap(y0 + raise, y1 + raise, ry - kTrackRangeY, ry + kTrackRangeY)) fade = 0;
      if (fade < 31) ++fade;
      node->alpha = fade;
      const int32_t window = static_cast<int32_t>(rx - nx);
      node->Render(r, kDrawCullBack, window - kTrackRangeX, window + kTrackRangeX);
      node->transform.m[10] = saved;
    }
  }
}

void CWorld::RenderPasses::DrawObjects(CWorld& w) {
  CRasterizer* r = w.renderer;
  CGameObject* heroHolds = w.riding ? nullptr : HeldObject(w.hero);
  CGameObject* ladyHolds = w.riding ? nullptr : HeldObject(w.companion);
  ForEachInList(w, LIST_PROPS, [&](CGameObject* prop) {
    if (Active(prop) && prop != heroHolds && prop != ladyHolds) prop->Render(r);
  });
  if (w.pickups != nullptr) w.pickups->Render(r);
  for (CTrailMesh* trail : w.trails) {
    if (trail != nullptr) trail->Draw(r);
  }
  for (CExplosion* explosion : w.explosions) {
    if (explosion != nullptr) explosion->Render(r);
  }
  for (int32_t i = 0; i < w.floorTrapCount && w.floorTraps != nullptr; ++i) {
    if (w.floorTraps[i] != nullptr) w.floorTraps[i]->Render(r);
  }
  for (int32_t i = 0; i < w.worldDeviceCount && w.worldDevices != nullptr; ++i) {
    if (w.worldDevices[i] != nullptr) w.worldDevices[i]->Render(r);
  }
  ForEachInList(w, LIST_STATICS, [r](CGameObject* o) { o->Render(r); });
}

void CWorld::RenderPasses::DrawOrbs(CWorld& w) {
  CRasterizer* r = w.renderer;
  ForEachInList(w, LIST_ORBS, [r](CGameObject* o) {
    if (Active(o)) o->Render(r);
  });
}

void CWorld::RenderPasses::DrawMachines(CWorld& w) {
  CRasterizer* r = w.renderer;
  ForEachInList(w, LIST_ANCHORS, [r](CGameObject* o) {
    if (o->IsEnabled()) o->Render(r);
  });
  ForEachInList(w, LIST_ROPES, [r](CGameObject* o) {
    if (o->IsEnabled()) o->Render(r);
  });
  ForEachInList(w, LIST_BLADES, [r](CGameObject* o) {
    if (Active(o)) o->Render(r);
  });
}

// While a chest's close-up shows, the item found turns in front of the
// camera, over the frozen level.
void CWorld::RenderPasses::DrawCloseUp(CWorld& w) {
  if (!w.closeUpShown || w.closeUpNode == nullptr || w.renderer == nullptr) return;
  w.closeUpNode->Render(w.renderer, kDrawCullBack, 0, 0);
}

void CWorld::RenderPasses::DrawBlackout(CWorld& w) {
  if (w.effects == nullptr || !w.effects->Blackout() || w.game == nullptr) return;
  w.game->Surface().SetColor(0);
  w.game->Surface().FillRect(0, 0, build::Current().frameWidth, build::Current().frameHeight);
}

// The enemies near the character under control, grouped by animation so
// that one decoded pose serves several in a row. The foe the camera frames
// with the hero is drawn wherever it stands: the camera keeps it in the
// picture however far apart they are (a felled champion lying where it fell
// as the hero walks 13 m to the way on), so it must not vanish from the
// middle of the view as he passes the range the others are drawn within.
// Only its drawing goes farther: it is still marked out of range there.
void CWorld::RenderPasses::ActorPass(CWorld& w) {
  const CGameObject* reference = ControlledCharacter(w);
  w.actorPassCount = 0;
  const int32_t count = w.ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CEnemy* enemy = w.EnemyAt(i);
    if (enemy == nullptr || !Active(enemy)) continue;
    const int64_t range = (enemy->Kind() & kFarDrawnKinds) != 0 ? kFarActorDrawRange : kActorDrawRange;
    const bool near = reference != nullptr && std::llabs(int64_t{enemy->X()} - reference->X()) <= range;
    enemy->MarkInRange(near);
    const bool framed = enemy == w.cameraSubject;
    if ((near || framed) && w.actorPassCount < kActorPassCapacity) w.actorPass[w.actorPassCount++] = enemy;
  }
  const auto animation = [](const CActor* a) {
    return a->Anim() != nullptr ? int32_t{a->Anim()->animation} : INT_MIN;
  };
  std::stable_sort(w.actorPass, w.actorPass + w.actorPassCount,
                   [&](const CActor* a, const CActor* b) { return animation(a) < animation(b); });
  for (int32_t i = 0; i < w.actorPassCount; ++i) w.actorPass[i]->Render(w.renderer);
}

void CWorld::RenderPasses::DrawCharacters(CWorld& w, bool sequence) {
  CRasterizer* r = w.renderer;
  if (sequence) {
    // Only the running sequence's cast.
    const CEventSequencer& q = w.sequencer;
    const int32_t n = std::clamp<int32_t>(q.castCount, 0, kSequenceCastSlots);
    for (int32_t i = 0; i < n; ++i) {
      CGameObject* actor = q.castObjects[i];
      if (actor == nullptr || !Active(actor) || !IsCharacter(actor)) continue;
      if (actor->ListId() == LIST_ACTORS && w.ObjectAt(LIST_ACTORS, actor->ListIndex()) == actor) {
        if (CEnemy* enemy = w.EnemyAt(actor->ListIndex())) enemy->MarkInRange(true);
      }
      actor->Render(r);
    }
    return;
  }
  ActorPass(w);
  if (w.riding) {
    if (w.rider != nullptr) w.rider->Render(r);
    return;
  }
  const bool near = w.hero != nullptr && w.companion != nullptr && LadyNearHero(*w.companion, *w.hero);
  if (w.companion != nullptr && (w.controlled == w.companion || near)) w.companion->Render(r);
  if (w.hero != nullptr && (w.controlled == w.hero || near)) w.hero->RenderTinted(r, 0);
}

namespace {

void DrawStatusPanel(CWorld& w, bool sequence) {
  CWorldGame* g = w.Game();
  if (g == nullptr || sequence) return;
  const int32_t banner = g->SwitchBanner();
  if (banner >= kBannerEntering && banner <= kBannerLeaving) return;
  g->DrawStatusPanel();
}

}  // namespace

// The second and third builds draw the level's 3D part at half size into
// the frame's top-left quarter (the scenery deferred and sorted, then the
// objects, machines, effects and vignette), double that picture into the
// whole 3D view, and draw the orbs and characters over it at full size,
// hidden behind the doubled depth. The 3D view leaves the build's rows below
// it to the 2D panel.
void CWorld::RenderHalfSize(bool sequence) {
  CRasterizer* r = renderer;
  const int32_t width = r->pitch;
  const int32_t height = r->targetHeight - build::Current().sceneRowsBelow;
  r->deferMode = 1;
  r->SetViewport(0, 0, width / 2, height / 2);
  r->SetFieldOfView(-1, 1);
  // The backdrop goes in whole through the opaque copy of blit mode 1; the
  // doubling below keeps its top-left quarter, as it does the scenery's.
  if (game != nullptr) game->DrawLevelBackdrop(1);
  if (riding) {
    RenderPasses::DrawTrack(*this);
  } else {
    RenderPasses::DrawGeometry(*this, sequence);
  }
  r->deferMode = 0;
  r->FlushDeferred();
  RenderPasses::DrawObjects(*this);
  RenderPasses::DrawMachines(*this);
  RenderEffects();
  DrawHurtVignette();
  FlushTransparent();
  r->DoubleViewport();
  r->SetViewport(0, 0, width, height);
  r->SetFieldOfView(-1, 1);
  RenderPasses::DrawOrbs(*this);
  RenderPasses::DrawBlackout(*this);
  RenderPasses::DrawCharacters(*this, sequence);
  RenderPasses::DrawCloseUp(*this);
  // What the characters queued is drawn at full size in this frame.
  FlushTransparent();
}

// The objectives' words this reads.
enum MarkerWord : int { kMarkerHeight = 2, kMarkerIcon = 6, kMarkerLastX = 7, kMarkerLastY = 8 };

void CWorld::UpdateScreenMarkers() {
  const int32_t count = std::clamp<int32_t>(objectiveCount, 0, kObjectiveSlots);
  screenMarkerCount = 0;
  if (renderer == nullptr || renderer->matrices.top == nullptr) return;
  const auto word = [](const uint8_t* entry, int w) {
    int32_t v;
    std::memcpy(&v, entry + w * 4, 4);
    return v;
  };
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* entry = objectives[i];
    ScreenMarker& marker = screenMarkers[i];
    // The objectives keep no height of their own: the marker stands its
    // height above the level's ground plane.
    renderer->ProjectPoint(word(entry, kMarkerLastX), word(entry, kMarkerLastY), word(entry, kMarkerHeight),
                           &marker.x, &marker.y);
    marker.icon = word(entry, kMarkerIcon);
  }
  screenMarkerCount = count;
}

void CWorld::DrawBottomPanel() {
  const build::Settings& settings = build::Current();
  if (settings.bottomPanelBank < 0 || painter == nullptr) return;
  painter->DrawFrame(settings.bottomPanelBank, 0, 0, settings.frameHeight - settings.sceneRowsBelow, 0);
}

void CWorld::Render() {
  CRasterizer* r = renderer;
  if (r == nullptr) return;
  const bool sequence = SequenceRuns();

  ResetPoseCache();
  r->StepFogFade();
  r->BeginFrame();
  transparentCount = 0;
  if (build::Current().halfSizePass) {
    UpdateScreenMarkers();
    RenderHalfSize(sequence);
  } else {
    if (game != nullptr) game->DrawLevelBackdrop();
    if (riding) {
      RenderPasses::DrawTrack(*this);
    } else {
      RenderPasses::DrawGeometry(*this, sequence);
    }
    r->FlushDeferred();
    RenderPasses::DrawOrbs(*this);
    RenderPasses::DrawObjects(*this);
    RenderPasses::DrawBlackout(*this);
    RenderPasses::DrawCharacters(*this, sequence);
    RenderPasses::DrawCloseUp(*this);
    RenderPasses::DrawMachines(*this);
    RenderEffects();
    DrawHurtVignette();
    FlushTransparent();
  }
  DrawHintIcons();
  if (build::Current().bottomPanelBank >= 0) {
    // The panel below the 3D view covers the prompt where they meet; the HUD
    // goes over both.
    DrawPrompt();
    DrawBottomPanel();
    DrawHud();
  } else {
    DrawHud();
    DrawPrompt();
  }
  DrawStatusPanel(*this, sequence);
}

// The hero's prints lie on the ground, under the effects.
void CWorld::RenderEffects() {
  if (footprints != nullptr) footprints->Render(renderer);
  if (effects != nullptr) effects->Render(renderer);
}

void CWorld::DrawScreenQuad(int32_t textureId, int32_t x, int32_t y, int32_t width, int32_t height,
                            uint32_t flags, int32_t alpha, uint32_t, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
  CRasterizer* r = renderer;
  if (r == nullptr) return;
  CQuadMesh*& quad = screenQuads[nextScreenQuad];
  nextScreenQuad = (nextScreenQuad + 1) % kScreenQuadCount;
  if (quad == nullptr) quad = GameNew<CQuadMesh>();
  if (quad == nullptr || (quad->count != 1 && quad->Allocate(1) != 0)) return;
  if (flags & kQuadMirrorX) std::swap(left, right);
  if (flags & kQuadMirrorY) std::swap(top, bottom);
  const bool translucent = (flags & kQuadTranslucentFlag) != 0 || alpha < 31;
  quad->SetQuad(0, x, 0, -y, width, height, 0, textureLibrary.GetTextureSlot(textureId), left, top, right,
                bottom, translucent ? kQuadTranslucent : kQuadOpaque);
  quad->SetAlpha(alpha);
  // Screen x along model x, screen y down along model -z.
  Mat34* m = r->matrices.Push();
  if (m == nullptr) return;
  MatClear(*m);
  m->At(0, 0) = 4096;
  m->At(1, 2) = 4096;
  m->At(2, 1) = -4096;
  r->orthographic = 1;
  quad->DrawEx(r, kScreenQuadDrawFlags, 0);
  r->orthographic = 0;
  r->matrices.Pop();
}

void CWorld::RenderHealthBar(const Mat34& matrix, int32_t value) {
  CRasterizer* r = renderer;
  if (r == nullptr) return;
  value = std::clamp(value, 0, 1000);
  if (value >= 1 && value <= 49) value = 50;
  const int32_t g = value * 15 / 1000;
  uint8_t red = 200, green = 0;
  if (g >= 11) {
    red = 0;
    green = 200;
  } else if (g >= 6) {
    red = 150;
    green = 200;
  }
  const int32_t fillEnd = value * 72 / 1000 - 36;
  Mat34* top = r->matrices.Push();
  if (top == nullptr) return;
  *top = matrix;
  // The bar and its frame: the fill, then the grey around it (frame top,
  // frame bottom, frame left and the empty part with the right edge).
  struct Rect {
    int32_t x0, y0, x1, y1;
    bool grey;
  };
  const Rect rects[5] = {{-36, -5, fillEnd, 5, false},
                         {-38, 5, 38, 7, true},
                         {-38, -7, 38, -5, true},
                         {-38, -5, -36, 5, true},
                         {fillEnd, -5, 38, 5, true}};
  for (const Rect& rect : rects) {
    if (rect.x0 >= rect.x1) continue;
    ProjVertex v[4];
    const int32_t corners[4][2] = {
        {rect.x0, rect.y1}, {rect.x1, rect.y1}, {rect.x1, rect.y0}, {rect.x0, rect.y0}};
    for (int k = 0; k < 4; ++k) {
      v[k].modelX = corners[k][0];
      v[k].modelY = corners[k][1];
      v[k].modelZ = 0;
      r->TransformVertex(v[k]);
    }
    const uint8_t cr = rect.grey ? 170 : red, cg = rect.grey ? 170 : green, cb = rect.grey ? 170 : 0;
    r->DrawColoredTriangle(&v[0], &v[1], &v[2], cr, cg, cb, 0);
    r->DrawColoredTriangle(&v[0], &v[2], &v[3], cr, cg, cb, 0);
  }
  r->matrices.Pop();
}
