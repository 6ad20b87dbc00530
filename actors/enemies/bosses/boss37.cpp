#include "actors/enemies/bosses/boss37.h"

#include <cstdio>

#include "actors/enemies/bosses/boss_bomb.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"
#include "render/texture_library.h"

namespace {

// Its extra model, hung on bone 0 of attachment slot 2, and its size.
constexpr int32_t kExtraModel = 284;
constexpr int32_t kExtraSlot = 2;
constexpr int32_t kExtraBone = 0;
constexpr int32_t kBossScale = 64;
// The textures of its beam and its bombs.
constexpr int32_t kBossTextures[] = {349, 350, 352};
constexpr int32_t kBeamTexture = 350;
constexpr uint32_t kBeamMode = 0x7B840000;
// The beam runs from the boss's hands (150 behind, 300 up) to a line across
// the lane, 900 above and 800 below its far point.
constexpr int32_t kBeamHandBack = 150, kBeamHandUp = 300, kBeamTop = 900, kBeamBottom = 800;
// The drawn bombs: four times their model's size.
constexpr int32_t kBombScale = 1024;
// The draw turns the model a quarter turn from its heading.
constexpr int32_t kBoss37DrawTurn = 1024;

// Throwing: the boss keeps within 20 of the rider's x, moving 20 a frame;
// the bomb leaves at frame 1 and reaches the rider in 15 frames, aimed 180
// above him. Five throws in all.
constexpr int32_t kFollowStep = 20;
constexpr int32_t kBoss37ThrowFrame = 1;
constexpr int32_t kThrowFrames = 15;
constexpr int32_t kThrowRaise = 180;
constexpr int32_t kLastThrowRepeat = 4;
// Charging: from 400 beside the lane centre (reached in 7 frames) across
// to 400 past it at 15 a frame, a bomb every 13 frames, each falling onto
// the rider's path in 26 frames.
constexpr int32_t kChargeReach = 400;
constexpr int32_t kChargeSetFrames = 7;
constexpr int32_t kChargeSpeed = 15;
constexpr int32_t kDropEvery = 13;
constexpr int32_t kDropFrames = 26;
// Sweeping: the beam moves 20 a frame from frame 5 to 27 and goes out after
// frame 32. Three sweeps in all.
constexpr int32_t kBeamStep = 20;
constexpr int32_t kBeamMoveFirst = 5, kBeamMoveLast = 27, kBeamEnd = 32;
constexpr int32_t kLastSweepRepeat = 1;
// The scripted wait before its idle.
constexpr int32_t kScriptedWaitFrames = 150;
// Its death lets the rider run on at this speed.
constexpr int32_t kRiderRunSpeed = 100;

}  // namespace

CActorBoss3::CActorBoss3(CObjectWorld* owner) : CActorBoss(owner) {}

CActorBoss3::~CActorBoss3() {
  for (CActorBoss3Boom*& bomb : bombs) {
    GameDelete(bomb);
    bomb = nullptr;
  }
}

int CActorBoss3::Init() {
  pushRadius = leashRadius = rangeMax = 0;
  CRenderScene* scene = CurrentRenderScene();
  CTextureLibrary* textures = scene != nullptr ? scene->Textures() : nullptr;
  if (textures != nullptr) {
    for (int32_t id : kBossTextures) textures->MarkUsed(id, kTextureNeeded);
  }
  const int result = AttachModel(kExtraModel, kExtraSlot, kExtraBone);
  if (result < 0) return result;
  actorScale = kBossScale;
  return 0;
}

int32_t CActorBoss3::Frame() const {
  return anim != nullptr ? anim->time / kAnimFrameTime : 0;
}

int32_t CActorBoss3::BombCount() const {
  int32_t n = 0;
  for (const CActorBoss3Boom* bomb : bombs) n += bomb != nullptr ? 1 : 0;
  return n;
}

void CActorBoss3::ChooseAttack() {
  Boss3Attack choice = Boss3Attack::BOMBS;
  if (lastChoice != Boss3Attack::NONE) {
    // The game's numbers draw until they name another attack.
    if (world == nullptr) return;
    do {
      choice = static_cast<Boss3Attack>(world->RandomRange(0, 2));
    } while (choice == lastChoice);
  }
  lastChoice = choice;
  switch (choice) {
    case Boss3Attack::BOMBS:
      SetAnimation(BOSS3_THROWING, kLoopFlags);
      repeatCount = 0;
      break;
    case Boss3Attack::CHARGE: {
      SetAnimation(BOSS3_CHARGE_PREPARE, kLoopFlags);
      bossTimer = 0;
      const CActorRider* rider = Rider();
      const int32_t lane = rider != nullptr ? rider->Home()[0] : x;
      const int32_t start = lane < x ? lane + kChargeReach : lane - kChargeReach;
      speedX = (start - x) / kChargeSetFrames;
      break;
    }
    default:
      SetAnimation(BOSS3_SWEEP_RISE, kLoopFlags);
      speedX = 0;
      repeatCount = 0;
      break;
  }
}

void CActorBoss3::LaunchBomb(const CActorRider& rider, bool dropped) {
  CActorBoss3Boom** slot = nullptr;
  for (CActorBoss3Boom*& bomb : bombs) {
    if (bomb == nullptr) {
      slot = &bomb;
      break;
    }
  }
  if (slot == nullptr) return;  // five in the air already
  auto* bomb = GameNew<CActorBoss3Boom>(world, this);
  if (bomb == nullptr) return;
  // A bomb without its model could never burst nor leave: none is made.
  if (bomb->SetModel(kBombModel) != 0) {
    GameDelete(bomb);
    return;
  }
  if (dropped) {
    bomb->velocity[0] = 0;
    bomb->velocity[1] = (rider.Y() - y) / kDropFrames;
    bomb->velocity[2] = (rider.Z() - z) / kDropFrames;
  } else {
    bomb->velocity[0] = (rider.X() - x) / kThrowFrames;
    bomb->velocity[1] = (rider.Y() - y) / kThrowFrames;
    bomb->velocity[2] = (rider.Z() - z + kThrowRaise) / kThrowFrames;
  }
  bomb->SetAnimation(dropped ? BOMB_DROPPED : BOMB_THROWN, kLoopFlags);
  bomb->StandAt(x, y, z);
  *slot = bomb;
}

void CActorBoss3::RemoveBomb(CActorBoss3Boom* bomb) {
  for (CActorBoss3Boom*& slot : bombs) {
    if (slot == bomb && bomb != nullptr) {
      GameDelete(slot);
      slot = nullptr;
      return;
    }
  }
}

int CActorBoss3::ReduceHealth(int32_t amount) {
  if (health <= 0) return 0;
  health -= amount;
  return 1;
}

void CActorBoss3::StartDying() {
  SetAnimation(BOSS3_DYING, kLoopFlags);
}

void CActorBoss3::StepWaiting(CActorRider& rider) {
  if (int64_t{y} - rider.Y() >= kBoss3WaitDistance) return;
  rider.SetScrollSpeed(0);
  ChooseAttack();
}

bool CActorBoss3::StepThrowing(const CActorRider& rider) {
  if (x >= rider.X() + kFollowStep) {
    speedX = -kFollowStep;
  } else if (x <= rider.X() - kFollowStep) {
    speedX = kFollowStep;
  } else {
    speedX = 0;
  }
  const int32_t frame = Frame();
  if (frame == kBoss37ThrowFrame && bombThrown == 0) {
    bombThrown = 1;
    LaunchBomb(rider, false);
  } else if (frame > kBoss37ThrowFrame) {
    bombThrown = 0;
  }
  if (animEnded == 0) return true;
  if (repeatCount < kLastThrowRepeat) {
    SetAnimation(BOSS3_THROWING, kLoopFlags);
    ++repeatCount;
    return false;
  }
  ChooseAttack();
  return true;
}

void CActorBoss3::StepCharging(const CActorRider& rider) {
  if (bossTimer % kDropEvery == 0) LaunchBomb(rider, true);
  ++bossTimer;
  const int32_t lane = rider.Home()[0];
  const bool past = speedX > 0 ? x >= lane + kChargeReach : x <= lane - kChargeReach;
  if (past) ChooseAttack();
}

void CActorBoss3::StepSweeping(CActorRider& rider) {
  ++bossTimer;
  if (bossTimer >= kBeamMoveFirst && bossTimer <= kBeamMoveLast) {
    sweepPoint[0] += sweepDir != 0 ? kBeamStep : -kBeamStep;
  }
  // The beam burns the rider on every frame it stands inside his box.
  const int32_t beam = LevelToFixed(sweepPoint[0]);
  if (beam > rider.HitBox()[0] && beam < rider.HitBox()[1]) rider.TakeHit();
  if (bossTimer <= kBeamEnd) return;
  sweepOn = 0;
  if (repeatCount > kLastSweepRepeat) {
    ChooseAttack();
  } else {
    SetAnimation(BOSS3_SWEEP_RISE, kLoopFlags);
    ++repeatCount;
  }
}

void CActorBoss3::TakeOrbHits() {
  CHomingOrb* orb = FirstOrbHit();
  if (orb == nullptr) return;
  health -= kBoss3OrbDamage;
  orb->MarkStruck();
  if (!world->IsSoundPlaying(kOrbHitSound)) world->PlaySound(kOrbHitSound);
  if (health < 1) SetAnimation(BOSS3_DYING, kLoopFlags);
  orbFlag = 0;
}

int CActorBoss3::Update() {
  // Once defeated it stays out of play, even when the riding scroll brings
  // it back within range: it neither dies nor counts a second time.
  if ((flags & kObjectDead) != 0) {
    flags &= ~kObjectActive;
    return 0;
  }
  animEnded = static_cast<uint8_t>(AdvanceAnimation(1, 0));
  for (int32_t i = 0; i < kBoss3BombSlots; ++i) {
    // A bomb that is done frees itself (and empties its slot) here.
    if (bombs[i] != nullptr) bombs[i]->Update();
  }
  CActorRider* rider = Rider();
  // Outside a riding level there is no one to fight: it only waits.
  if (rider == nullptr) return 0;
  bool orbsReach = true;
  switch (CurrentAnimation()) {
    case BOSS3_WAITING:
      StepWaiting(*rider);
      break;
    case BOSS3_THROWING:
      orbsReach = StepThrowing(*rider);
      break;
    case BOSS3_CHARGING:
      StepCharging(*rider);
      break;
    case BOSS3_SWEEP_AIM:
      if (animEnded != 0) {
        SetAnimation(BOSS3_SWEEP_CHARGE, kLoopFlags);
        sweepStartX = rider->X();
      }
      break;
    case BOSS3_SWEEP_RISE:
      if (animEnded != 0) {
        SetAnimation(BOSS3_SWEEP_AIM, kLoopFlags);
        x = rider->X();
      }
      break;
    case BOSS3_DYING:
      if (animEnded != 0) {
        RemoveDefeated();
        flags |= kObjectDead;
        rider->SetScrollSpeed(kRiderRunSpeed);
        sweepOn = 0;
        CountKill();
      }
      break;
    case BOSS3_SWEEP_CHARGE:
      if (animEnded != 0) {
        SetAnimation(BOSS3_SWEEPING, kLoopFlags);
        sweepOn = 1;
        sweepPoint[0] = sweepStartX;
        sweepDir = rider->X() < sweepStartX ? 0 : 1;
        bossTimer = 0;
      }
      break;
    case BOSS3_SWEEPING:
      StepSweeping(*rider);
      break;
    case BOSS3_CHARGE_PREPARE:
      if (++bossTimer > kChargeSetFrames) {
        SetAnimation(BOSS3_CHARGING, kLoopFlags);
        bossTimer = 0;
        speedX = x < rider->Home()[0] ? kChargeSpeed : -kChargeSpeed;
      }
      break;
    case BOSS3_SCRIPTED_FIRST:
      if (animEnded != 0) SetAnimation(BOSS3_SCRIPTED_SECOND, kLoopFlags);
      break;
    case BOSS3_SCRIPTED_SECOND:
      if (animEnded != 0) SetAnimation(BOSS3_SCRIPTED_WAIT, kLoopFlags);
      break;
    case BOSS3_SCRIPTED_WAIT:
      ++bossTimer;
      if (health < 1) {
        SetAnimation(BOSS3_DYING, kLoopFlags);
      } else if (bossTimer > kScriptedWaitFrames) {
        bossTimer = 0;
        SetAnimation(BOSS3_SCRIPTED_IDLE, kLoopFlags);
      }
      break;
    default:
      break;
  }
  if (orbsReach) TakeOrbHits();
  x += speedX;
  return 0;
}

void CActorBoss3::Render(CRasterizer* renderer) {
  const build::Settings& settings = build::Current();
  if (settings.ridingBossRenderPrinted) std::fputs("CActorBoss3::Render\n", stdout);
  // Nothing once it has left play, also while the riding scroll counts it
  // in range again.
  if (renderer == nullptr || (flags & kObjectActive) == 0 || (flags & kObjectDead) != 0) return;
  for (CActorBoss3Boom* bomb : bombs) {
    if (bomb == nullptr) continue;
    Mat34* top = renderer->matrices.Push();
    MatTranslate(*top, bomb->X(), bomb->Y(), bomb->Z());
    MatRotateZ(*top, heading);
    MatScaleUniform(*top, kBombScale);
    // The fade level's high byte: 31 opaque, less shows through.
    const uint32_t see = 31u - ((static_cast<uint32_t>(bomb->FadeLevel()) >> 8) & 31u);
    for (int32_t i = 0; i < bomb->MeshPartCount(); ++i) {
      if (bomb->MeshParts()[i] != nullptr)
        bomb->MeshParts()[i]->Render(renderer, kDrawCullBack + (see << 12), 1,
                                     settings.ridingShotsUnlit ? 1 : 0);
    }
    renderer->matrices.Pop();
  }
  heading += kBoss37DrawTurn;
  CActor::Render(renderer);
  heading -= kBoss37DrawTurn;
  if (sweepOn != 0) RenderBeam(renderer);
}

void CActorBoss3::RenderBeam(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  CRenderScene* scene = CurrentRenderScene();
  CTextureLibrary* textures = scene != nullptr ? scene->Textures() : nullptr;
  ProjVertex corners[3];
  const int32_t at[3][3] = {{sweepPoint[0], sweepPoint[1], sweepPoint[2] + kBeamTop},
                            {sweepPoint[0], sweepPoint[1], sweepPoint[2] - kBeamBottom},
                            {x, y - kBeamHandBack, z + kBeamHandUp}};
  const uint16_t uv[3][2] = {{0, 1023}, {1023, 1023}, {511, 0}};
  Mat34* top = renderer->matrices.Push();
  if (top == nullptr) return;
  MatScaleUniform(*top, 256);
  RenderPolygon beam;
  for (int c = 0; c < 3; ++c) {
    corners[c].modelX = at[c][0];
    corners[c].modelY = at[c][1];
    corners[c].modelZ = at[c][2];
    renderer->TransformVertex(corners[c]);
    beam.corners[c].vertex = &corners[c];
    beam.corners[c].u = uv[c][0];
    beam.corners[c].v = uv[c][1];
  }
  const uint32_t all = corners[0].clipFlags & corners[1].clipFlags & corners[2].clipFlags;
  const uint32_t any = corners[0].clipFlags | corners[1].clipFlags | corners[2].clipFlags;
  if (all == 0 && (any & CLIP_DEPTH_RANGE) == 0 && textures != nullptr) {
    beam.mode = kBeamMode;
    renderer->SetTexture(textures->GetTextureSlot(kBeamTexture));
    renderer->DrawPolygon(beam);
  }
  renderer->matrices.Pop();
}
