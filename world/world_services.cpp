// Queries of the world over its object lists, and the small services the
// placed objects, the characters, the scripts and the world's own passes ask
// of the level: floor heights, random numbers, the time scale, the character
// switch, the trail pool, the hurt vignette, timed turns of level geometry,
// the gauge timer, cues and the explosion of thrown objects.
#include <climits>
#include <cstdlib>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/build_settings.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/trail_mesh.h"
#include "sound/sound_manager.h"
#include "world/effects/effects_manager.h"
#include "world/game_context.h"
#include "world/hud_painter.h"
#include "world/objects/damage_type.h"
#include "world/objects/game_object.h"
#include "world/objects/prop.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_screen_makers.h"

namespace {

// Game speed: 930 is normal (100 %).
constexpr int32_t kNormalTimeScale = 930;

// The hero's states the services test.

// The Lady's loop, which plays while she is under control.
constexpr SoundId kLadyLoopSound = 16;

// The hurt vignette: frames of one hit, the timer held while health is low,
// the tint then, and the corner pictures.
constexpr int32_t kHurtFlashFrames = 24;
constexpr int32_t kLowHealthTimer = 6;
constexpr int32_t kLowHealthAlpha = 22;
constexpr int32_t kLowHealthPercent = 20;
constexpr int32_t kVignetteTexture = 133;
constexpr int32_t kVignetteWidth = 45;
constexpr int32_t kVignetteHeight = 80;

// Explosions of thrown objects: entries of the world's prop pool indices that
// name the effect props, the owner kind whose throws hurt the hero, the bomb
// kind, and the damage type of the hero's hurt.
constexpr int32_t kBlastEffectPool = 10;
constexpr int32_t kStunEffectPool = 12;
constexpr uint32_t kHurtingThrowerKind = 256;
constexpr uint32_t kBombKind = 0x4000000;
constexpr int64_t kHeroHurtRadius = 439;
constexpr Harm kThrowHurt{30};

// Level units to 16.16 and back, toward zero.
int32_t ToFixed(int32_t v) {
  return static_cast<int32_t>(static_cast<int64_t>(v) * 65536 / 100);
}
int32_t ToLevel(int32_t v) {
  return static_cast<int32_t>(static_cast<int64_t>(v) * 100 / 65536);
}

// What the services ask of the characters and props beyond what exists of
// them today. Each does nothing until its class lands.

// The path axes of the playable characters: the character taking control
// takes the other's path heading and locks its axis from it.
void HeroTakesPath(CActorPlayer* hero, const CActorLady* lady) {
  hero->TakePathHeading(lady->PathHeading());
  hero->LockPathAxis();
}
void LadyTakesPath(CActorLady* lady, const CActorPlayer* hero) {
  lady->TakePathHeading(hero->PathHeading());
  lady->LockPathAxis();
}
// The prop's owner (who threw it, or what it belongs to). Thrown objects and
// effects are props of list 3.
const CGameObject* PropOwner(const CGameObject* prop) {
  return static_cast<const CProp*>(prop)->owner;
}
// The prop state of a prop.
void SetPropState(CGameObject* prop, int32_t state) {
  static_cast<CProp*>(prop)->EnterState(state);
}
// The level script interpreter: runs a script without caller from its first
// step.
void RunLevelScript(CWorld* world, int32_t script) {
  world->RunScript(script, -1, 0);
}
// The level's effects manager: a particle burst, its slot or -1.
int SpawnEffectParticles(CEffectsManager* effects, int32_t type, int32_t x, int32_t y, int32_t z) {
  return effects->SpawnParticles(type, x, y, z);
}
// One corner of the vignette on the world's ring of screen quads.
void DrawVignetteQuad(CWorld* world, const CWorld::VignetteQuad& q) {
  world->DrawScreenQuad(q.texture, q.x, q.y, q.width, q.height, q.flags, q.alpha, q.colour, q.left, q.top,
                        q.right, q.bottom);
}

}  // namespace

int32_t CWorld::ObjectCount(int32_t list) const {
  return list >= 0 && list < kWorldListCount && objectLists[list] != nullptr ? objectCounts[list] : 0;
}

CGameObject* CWorld::ObjectAt(int32_t list, int32_t index) const {
  if (index < 0 || index >= ObjectCount(list)) return nullptr;
  return objectLists[list][index];
}

CEnemy* CWorld::EnemyAt(int32_t index) const {
  // Anything else that a test or a bad level put in the list is no enemy.
  return dynamic_cast<CEnemy*>(ObjectAt(LIST_ACTORS, index));
}

CGameObject* CWorld::FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                       int64_t largest, int64_t* outSquared) const {
  CGameObject* nearest = nullptr;
  int64_t best = largest;
  int64_t limit = range;
  const int32_t count = ObjectCount(list);
  for (int32_t i = count - 1; i >= 0 && self != nullptr; --i) {
    CGameObject* object = ObjectAt(list, i);
    if (object == nullptr || object == self || (object->Flags() & kObjectActive) == 0) continue;
    if (list == LIST_ACTORS) {
      const CEnemy* enemy = EnemyAt(i);
      if (enemy->IsDead() && enemy->Kind() != kEnemyKindRidingFoe && enemy->Kind() != kEnemyKindPersistent)
        continue;
    }
    if (kindMask != -1 && (object->Kind() & static_cast<uint32_t>(kindMask)) == 0) continue;
    const int64_t dx = std::llabs(static_cast<int64_t>(object->X()) - self->X());
    const int64_t dy = std::llabs(static_cast<int64_t>(object->Y()) - self->Y());
    if (dx >= limit || dy >= limit) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (squared >= best) continue;
    nearest = object;
    best = squared;
    limit = dx + dy;
  }
  if (outSquared != nullptr) *outSquared = best;
  return nearest;
}

CGameObject* CWorld::FindObjectOnSegment(const int32_t* from, const int32_t* to, int32_t list, int32_t* hit,
                                         int32_t narrow) {
  constexpr int32_t kNarrowHalf = 22937;   // 0.35
  constexpr int32_t kWideHalf = 29491;     // 0.45
  constexpr int32_t kBodyHeight = 117964;  // 1.8
  const int32_t half = narrow ? kNarrowHalf : kWideHalf;
  const FixedVec3 start{from[0], from[1], from[2]};
  const FixedVec3 end{to[0], to[1], to[2]};
  CGameObject* found = nullptr;
  const int32_t count = ObjectCount(list);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* object = ObjectAt(list, i);
    if (object == nullptr || (object->Flags() & kObjectActive) == 0) continue;
    const int32_t x = ToFixed(object->X());
    const int32_t y = ToFixed(object->Y());
    const int32_t z = ToFixed(object->Z());
    CollisionBox box = {};
    box.minX = x - half;
    box.maxX = x + half;
    box.minY = y - half;
    box.maxY = y + half;
    box.minZ = z;
    box.maxZ = z + kBodyHeight;
    FixedVec3 entry;
    if (!CCollisionWorld::ClipSegmentToBox(start, end, box, &entry)) continue;
    found = object;
    if (hit != nullptr) {
      hit[0] = entry.x;
      hit[1] = entry.y;
      hit[2] = entry.z;
    }
  }
  return found;
}

void CWorld::BreakProp(int32_t index) {
  if (CGameObject* prop = ObjectAt(LIST_PROPS, index)) static_cast<CProp*>(prop)->Break();
}

void CWorld::RaiseAlarm() {
  if (stimuli != nullptr) stimuli->RaiseAlarm();
}

void CWorld::PostStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) {
  if (stimuli != nullptr) stimuli->Post(kind, x, y, z);
}

LevelRecord* CWorld::Records(int32_t* count) {
  *count = scripts.records != nullptr ? scripts.recordCount : 0;
  return scripts.records;
}

int32_t CWorld::GetFloorHeight(int32_t x, int32_t y, int32_t z) {
  if (collision == nullptr) return kNoFloor;
  collision->ProbeFloor(&floorProbe, x, y, z, INT32_MIN);
  return floorProbe.kind != kHitNone ? floorProbe.z : kNoFloor;
}

int32_t CWorld::GetFloorHeightAt(int32_t x, int32_t y, int32_t z) {
  return ToLevel(GetFloorHeight(ToFixed(x), ToFixed(y), ToFixed(z)));
}

// A 2D line over the scene (the Lady's aim), drawn on the front end's surface.
void CWorld::DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  if (painter != nullptr) painter->DrawLine(colour, x0, y0, x1, y1);
}

int CWorld::SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z) {
  if (effects == nullptr) return -1;
  return SpawnEffectParticles(effects, type, x, y, z);
}

ScriptHeader* CWorld::GetScript(int32_t kind, int32_t subKind, int32_t index) {
  return scripts.GetScript(kind, subKind, index);
}

int32_t CWorld::IndexOfScript(const ScriptHeader* script) const {
  return scripts.IndexOfScript(script);
}

void CWorld::ResetRecordCounter(int32_t record, int32_t slot) {
  scripts.ResetRecordCounter(record, slot);
}

int32_t CWorld::StimulusCount() const {
  return stimuli != nullptr ? stimuli->Count() : 0;
}

void CWorld::GetStimulus(int32_t i, int32_t* kind, int32_t* x, int32_t* y, int32_t* z) const {
  if (stimuli != nullptr) stimuli->Get(i, kind, x, y, z);
}

int32_t CWorld::GetAlarmPercent() {
  return stimuli != nullptr ? stimuli->GetAlarmPercent() : 0;
}

void CWorld::PushCombatEventScreen(CEnemy* enemy) {
  if (game != nullptr) game->PushScreen(world_screens::CombatEventScreen(game, enemy));
}

CTrailMesh* CWorld::HeroWeaponTrail() {
  return hero != nullptr ? hero->WeaponTrail() : nullptr;
}

int32_t CWorld::RandomRange(int32_t a, int32_t b) {
  // Without the game there is no sequence to draw from.
  if (game == nullptr) return a < b ? a : b;
  return game->Random(a, b);
}

CTrailMesh* CWorld::AcquireTrail(int32_t heading, const int32_t* start, int32_t owner) {
  for (int32_t i = 0; i < kTrailCount; ++i) {
    CTrailMesh* trail = trails[i];
    if (trail == nullptr || trailBusy[i] != 0) continue;
    trail->Reset();
    trailBusy[i] = 1;
    trailOwners[i] = owner;
    // The one who takes it owns it and switches it on: it is drawn and aged
    // until its last segment fades.
    trail->active = 1;
    trail->SetDirection(heading);
    trail->AddPoint(start[0], start[1], start[2]);
    return trail;
  }
  return nullptr;
}

void CWorld::ReleaseTrail(const CTrailMesh* trail) {
  for (int32_t i = 0; i < kTrailCount; ++i) {
    if (trail != nullptr && trails[i] == trail) trailBusy[i] = 0;
  }
}

void CWorld::FlashHurtVignette() {
  if (hurtFlash < 0) hurtFlash = kHurtFlashFrames;
}

int32_t CWorld::HurtVignetteAlpha() {
  if (riding != 0 || sequencer.running != 0 || hero == nullptr || heroControlled == 0 || hurtFlash < 0)
    return 0;
  const CActorPlayer* h = hero;
  if (h->State() == +PlayerState::DEAD || h->State() == +PlayerState::SCRIPT_DEAD || h->Health() < 1)
    return 0;
  const int32_t maximum = h->GetMaxHealth();
  const bool dying = h->State() == +PlayerState::DYING;
  if (!dying && maximum > 0 && static_cast<int64_t>(h->Health()) * 100 / maximum < kLowHealthPercent) {
    hurtFlash = kLowHealthTimer;
    return kLowHealthAlpha;
  }
  const int32_t t = hurtFlash;
  if (t >= 18) return (29 - t) * 2;
  if (t >= 6) return kLowHealthAlpha;
  return (t + 5) * 2;
}

void CWorld::HurtVignetteQuads(int32_t alpha, VignetteQuad out[4]) {
  const int32_t w = build::Current().frameWidth;
  const int32_t h = build::Current().frameHeight;
  // Bottom left mirrored top to bottom, top left, top right mirrored left to
  // right, bottom right mirrored both ways.
  const int32_t place[4][3] = {
      {0, h - kVignetteHeight, 2},
      {0, 0, 0},
      {w - kVignetteWidth, 0, 1},
      {w - kVignetteWidth, h - kVignetteHeight, 3},
  };
  for (int i = 0; i < 4; ++i) {
    out[i] = VignetteQuad{kVignetteTexture,
                          place[i][0],
                          place[i][1],
                          kVignetteWidth,
                          kVignetteHeight,
                          static_cast<uint32_t>(place[i][2]),
                          alpha,
                          0xFFFFFF,
                          0,
                          1023,
                          1023,
                          0};
  }
}

void CWorld::DrawHurtVignette() {
  const int32_t alpha = HurtVignetteAlpha();
  if (alpha < 1) return;
  VignetteQuad quads[4];
  HurtVignetteQuads(alpha, quads);
  for (const VignetteQuad& quad : quads) DrawVignetteQuad(this, quad);
  --hurtFlash;
}

void CWorld::SetTimeScale(int32_t percent, int32_t immediate) {
  CGameContext* context = game != nullptr ? game->Context() : nullptr;
  if (context == nullptr) return;
  if (percent == 100) {
    context->timeScale = kNormalTimeScale;
    context->timeScaleTarget = kNormalTimeScale;
    return;
  }
  context->timeScaleTarget = static_cast<int32_t>(static_cast<int64_t>(percent) * kNormalTimeScale / 100);
  if (immediate) context->timeScale = context->timeScaleTarget;
  if (context->timeScale != kNormalTimeScale) SetAnimationSpeed(context->timeScale * 256 / kNormalTimeScale);
}

CAIPools* CWorld::AIPools() {
  return game != nullptr && game->Context() != nullptr ? &game->Context()->aiPools : nullptr;
}

int32_t CWorld::GetTimeScale() const {
  const CGameContext* context = game != nullptr ? game->Context() : nullptr;
  if (context == nullptr || context->timeScale == kNormalTimeScale) return 65536;
  return static_cast<int32_t>(static_cast<int64_t>(context->timeScale) * 65536 / kNormalTimeScale);
}

void CWorld::StepTimeScale() {
  CGameContext* context = game != nullptr ? game->Context() : nullptr;
  if (context == nullptr) return;
  if (context->timeScale != context->timeScaleTarget) {
    context->timeScale =
        static_cast<int32_t>((static_cast<int64_t>(context->timeScale) + context->timeScaleTarget) / 2);
  }
  if (context->timeScale != kNormalTimeScale) SetAnimationSpeed(context->timeScale * 256 / kNormalTimeScale);
}

void CWorld::StartGaugeTimer(int32_t limit) {
  gaugeLimit = limit;
  gaugeValue = 0;
}

void CWorld::SwitchCharacter(int resetOther) {
  if (riding != 0 || hero == nullptr || companion == nullptr) return;
  CSoundManager* sound = game != nullptr ? game->SoundManager() : nullptr;
  if (!build::Current().switchPlaysLadyLoop) sound = nullptr;
  if (heroControlled == 0) {
    if (sound != nullptr && sound->IsPlaying(kLadyLoopSound)) sound->Stop(kLadyLoopSound);
    heroControlled = 1;
    controlled = hero;
    if (resetOther) companion->StopForSwitch();
    HeroTakesPath(hero, companion);
  } else {
    if (sound != nullptr && !sound->IsPlaying(kLadyLoopSound)) sound->Play(kLadyLoopSound);
    heroControlled = 0;
    controlled = companion;
    if (resetOther) hero->StopForSwitch();
    LadyTakesPath(companion, hero);
  }
  // The banner that names whom the player now leads takes the place of a
  // message shown in play (what the turn now ending asked, as the Lady's in
  // the giant's hall): left open, its last lines would lie under the
  // banner's "tap to go on", and its X would be asked for before the banner.
  // A cut-scene's messages are its own.
  if (!SequenceRuns()) CloseMessage();
  if (game != nullptr) game->StartSwitchBanner();
}

void CWorld::AddNodeRotation(const int16_t values[6]) {
  for (auto& slot : nodeRotations) {
    if (slot[5] > 0) continue;
    for (int i = 0; i < 6; ++i) slot[i] = values[i];
    return;
  }
}

void CWorld::ClearNodeRotations() {
  for (auto& slot : nodeRotations) {
    for (int16_t& value : slot) value = 0;
  }
}

void CWorld::StepNodeRotations() {
  for (auto& slot : nodeRotations) {
    int16_t& frames = slot[5];
    if (frames <= 0) continue;
    const int32_t node = slot[4];
    CModelNode* geometry =
        levelNodes != nullptr && node >= 0 && node < levelNodeCount ? levelNodes[node] : nullptr;
    if (geometry == nullptr) {
      // A node the level does not have: the slot is given up.
      frames = 0;
      continue;
    }
    const int32_t step = slot[1] / frames;
    geometry->yaw = static_cast<int16_t>(geometry->yaw + step);
    geometry->flags |= kNodeChanged;
    --frames;
    slot[1] = static_cast<int16_t>(slot[1] - step);
    if (frames == 0) RunLevelScript(this, (geometry->yaw & 4095) == slot[0] ? slot[2] : slot[3]);
  }
}

void CWorld::PostCue(int32_t id) {
  cue[0] = id;
}

CSceneNode* CWorld::GetStatusIcon(int32_t kind) {
  if (kind <= 0 || kind >= kStatusIconSlots) return nullptr;
  return statusIcons[kind];
}

void CWorld::DetonateProjectile(CGameObject* object) {
  if (object == nullptr) return;
  CGameObject* effect = nullptr;
  const CGameObject* owner = PropOwner(object);
  if (owner != nullptr && owner->Kind() == kHurtingThrowerKind) {
    if (hero != nullptr) {
      const int64_t dx = static_cast<int64_t>(object->X()) - hero->X();
      const int64_t dy = static_cast<int64_t>(object->Y()) - hero->Y();
      const int64_t dz = static_cast<int64_t>(object->Z()) - hero->Z();
      if (dx * dx + dy * dy + dz * dz < kHeroHurtRadius * kHeroHurtRadius)
        hero->TakeDamage(kThrowHurt, DAMAGE_FLOOR_TRAP);
    }
    // The blast effect's pool keeps this blast one after its own.
    if (propPools[kBlastEffectPool] >= 0) effect = ObjectAt(LIST_PROPS, propPools[kBlastEffectPool] + 1);
  } else if (object->Kind() != kBombKind) {
    object->StunActorsAcross(879, 186122);
    effect = ObjectAt(LIST_PROPS, propPools[kStunEffectPool]);
    if (effect != nullptr) effect->ShowPartFaded(0x1500);
  } else {
    object->BlastArea(549, 425);
    effect = ObjectAt(LIST_PROPS, propPools[kBlastEffectPool]);
  }
  if (effect == nullptr) return;
  effect->StandAt(object->X(), object->Y(), object->Z());
  SetPropState(effect, PROP_BREAKING);
  effect->EnterPlay();
  effect->SetAnimation(kFirstAnimation, kLoopFlags);
}

// Nothing creates the six marker nodes yet, so this draws nothing in play.
void CWorld::DrawMarkerNodes(const int32_t* position, int32_t opacity) {
  if (position == nullptr || renderer == nullptr) return;
  for (CModelNode* node : markerNodes) {
    if (node == nullptr) continue;
    node->alpha = static_cast<uint8_t>(opacity & 31);
    node->SetPosition(position[0], position[1], position[2]);
    node->Render(renderer, 0, 0, 0);  // no x window
  }
}

int GetChestHealthBonus() {
  static constexpr int kBonus[3] = {60, 40, 20};
  int difficulty = 0;
  const CWorldGame* game = RunningWorldGame();
  if (game != nullptr && game->Profile() != nullptr) difficulty = game->Profile()->difficulty;
  return difficulty >= 0 && difficulty <= 2 ? kBonus[difficulty] : kBonus[0];
}

int32_t GetObjectAnimation(const CGameObject* object) {
  if (object == nullptr || object->Anim() == nullptr) return -1;
  return object->Anim()->animation;
}
