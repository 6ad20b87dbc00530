/*
 * Swings a pendulum blade each frame and strikes whatever its tip passes. Init places the pivot
 * and turns the rod's segment count into a 16.16 length. Update first runs any ramp a script
 * started, then Swing steps the angle theta and its speed omega, and Sweep tests the tip against
 * the actors and the hero. TipPosition serves both Sweep and the shadow in Render. Save writes
 * only the flags, the active word and the ramp, and Load checks the whole record before it changes
 * anything.
 */
#include "world/objects/pendulum_blade.h"

#include <climits>
#include <initializer_list>

#include "core/save_data.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/scene_node.h"
#include "sound/sound_ids.h"
#include "world/objects/prop.h"

namespace {

constexpr int32_t kSegmentLength = 20971;  // 0.32 of a metre
constexpr int32_t kBladeModel = 51;
constexpr int32_t kLethalBladeModel = 69;
constexpr int32_t kSoundSwing = -179;
constexpr int32_t kDamageBlade = 12;
constexpr Harm kBladeKill{1000};
constexpr int32_t kAirborneAI = 11;
constexpr int32_t kHeroImmuneState = 22;
constexpr int32_t kKnockDistance = 100;
constexpr int32_t kRodHalfWidth = 4;
constexpr int32_t kRodSection = 32;
constexpr int32_t kShadowScale = 512;
constexpr int32_t kShadowLift = 8;

// |v|, with the one value that has none kept at the largest.
int32_t Magnitude(int32_t v) {
  // Negating INT32_MIN would overflow, so it maps to INT32_MAX.
  return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v);
}

// Degrees as an angle in the upper 16 bits.
int32_t DegreesToAngle(int32_t degrees) {
  return static_cast<int32_t>(static_cast<uint32_t>(DegreesToHeading(degrees)) << 16);
}

// The blade's knock box around a character's feet.
bool InSweep(const int32_t* tip, const CGameObject& who) {
  const int64_t dx = static_cast<int64_t>(tip[0]) - who.X();
  const int64_t dy = static_cast<int64_t>(tip[1]) - who.Y();
  // The hit box runs from 60 below to 240 above the character's z, with both ends open, and within
  // 60 either way in x and y: dx < 61 and -dx < 61 mean |dx| <= 60.
  return tip[2] > who.Z() - 60 && tip[2] < who.Z() + 240 && dx < 61 && -dx < 61 && dy < 61 && -dy < 61;
}

}  // namespace

CPendulumBlade::CPendulumBlade(CObjectWorld* world) : CGameObject(world) {}

CPendulumBlade::~CPendulumBlade() = default;

int CPendulumBlade::Init(int32_t px, int32_t py, int32_t pz, int32_t p0, int32_t p1, int32_t p2, int32_t,
                         int32_t p4, int32_t recordId, int32_t variant) {
  x = px;
  y = py;
  z = pz;
  pivot[0] = LevelToFixed(px);
  pivot[1] = LevelToFixed(py);
  pivot[2] = LevelToFixed(pz);
  // Parameter 1 picks the swing plane: any nonzero value turns it a quarter of the 4096 headings
  // that the masks below wrap at.
  plane = p1 != 0 ? 1024 : 0;
  segments = p0;
  length = p0 * kSegmentLength;
  strength = p2;
  theta = DegreesToAngle(p4);
  amplitude = Magnitude(theta);
  omega = 0;
  active = 1;
  heading = (plane + 1024) & 4095;
  lethal = variant != 0 ? 1 : 0;
  // A blade without its model still swings and strikes.
  SetModel(lethal != 0 ? kLethalBladeModel : kBladeModel);
  recordIndex = recordId;
  return 0;
}

void CPendulumBlade::StartRamp(int32_t finalDegrees, int32_t newStrength, int32_t frames) {
  finalAngle = DegreesToAngle(finalDegrees);
  finalStrength = newStrength;
  if (frames <= 0) {
    // No frames to ramp over: the end values at once.
    theta = finalAngle;
    amplitude = Magnitude(finalAngle);
    strength = newStrength;
    omega = 0;
    ramp = 0;
    active = amplitude != 0 || strength != 0 ? 1 : 0;
    return;
  }
  countdown = frames;
  // The steps are whole divisions, and the last frame in Update sets the end values, so truncation
  // never leaves the blade short. Example: strength 10 to 4 over 3 frames gives a step of 2, and
  // the frames run 8, 6, then 4.
  strengthStep = static_cast<int32_t>((static_cast<int64_t>(strength) - newStrength) / frames);
  angleStep = static_cast<int32_t>((static_cast<int64_t>(amplitude) - finalAngle) / frames);
  ramp = 1;
}

int CPendulumBlade::Update() {
  // The swing sound is asked for on every update, before the active test, so an idle blade asks
  // too.
  if (world != nullptr) world->PlaySound(kSoundSwing);
  if (ramp != 0) {
    if (--countdown <= 0) {
      theta = finalAngle;
      amplitude = Magnitude(finalAngle);
      strength = finalStrength;
      ramp = 0;
    } else {
      strength -= strengthStep;
      theta -= angleStep;
    }
    omega = 0;
    if (amplitude == 0 && strength == 0) {
      active = 0;
      return 0;
    }
    active = 1;
  } else if (active == 0) {
    return 0;
  }
  Swing();
  Sweep();
  return 0;
}

void CPendulumBlade::Swing() {
  // The pull back toward theta 0 grows with the sine of the angle and with strength; 64 bits hold
  // the product.
  const int64_t accel = -static_cast<int64_t>(Sin(theta >> 16)) * 16 * strength;
  int64_t next = theta + omega + accel / 2;
  int64_t speed = omega + accel;
  // Damping takes off one 128th of the speed a frame, and only while the next angle is positive.
  if (next > 0) speed = speed * 127 / 128;
  // A half swing ends at the turn or where it would pass the amplitude,
  // whichever comes first, so the blade never swings wider.
  if (swingBack != 0 && (next > theta || next < -static_cast<int64_t>(amplitude))) {
    swingBack = 0;
    next = -static_cast<int64_t>(amplitude);
    // heading records the end the blade last turned at; Sweep knocks the other way.
    heading = (plane + 3072) & 4095;
    speed = 0;
  } else if (swingBack == 0 && (next < theta || next > amplitude)) {
    swingBack = 1;
    next = amplitude;
    heading = (plane + 1024) & 4095;
    speed = 0;
  }
  theta = static_cast<int32_t>(next);
  omega = static_cast<int32_t>(speed);
}

void CPendulumBlade::TipPosition(int32_t* out) const {
  const int32_t angle = theta >> 16;
  // Dropping 12 bits before the product with a sine of scale 4096 leaves d in 16.16, and the
  // 64-bit product cannot overflow.
  const int64_t reach = length >> 12;
  const int64_t d = -static_cast<int64_t>(Sin(angle)) * reach;
  const int64_t tipX = pivot[0] + d * Sin(plane) / 4096;
  const int64_t tipY = pivot[1] - d * Cos(plane) / 4096;
  // Sin(angle + 1024) is the cosine, so at theta 0 the tip hangs the full length straight below
  // the pivot.
  const int64_t tipZ = pivot[2] - static_cast<int64_t>(Sin(angle + 1024)) * reach;
  out[0] = FixedToLevel(static_cast<int32_t>(tipX));
  out[1] = FixedToLevel(static_cast<int32_t>(tipY));
  out[2] = FixedToLevel(static_cast<int32_t>(tipZ));
}

void CPendulumBlade::Sweep() {
  if (world == nullptr) return;
  int32_t tip[3];
  TipPosition(tip);
  const int32_t away = (heading - 2048) & 4095;
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0 || (actor->Flags() & kObjectBroken) != 0)
      continue;
    if (!InSweep(tip, *actor)) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (enemy == nullptr) continue;
    if (lethal != 0) {
      enemy->TakeDamage(kBladeKill, kDamageBlade);
    } else if (enemy->GetAIState() != kAirborneAI) {
      actor->ShiftBy(Sin(away) * kKnockDistance / 4096, -(Cos(away) * kKnockDistance / 4096));
      world->EnemyFall(i);
    }
  }

  CGameObject* heroObject = world->ObjectAt(LIST_HERO, 0);
  CHeroTarget* hero = world->HeroTarget();
  if (heroObject == nullptr || hero == nullptr || !InSweep(tip, *heroObject)) return;
  if (lethal != 0) {
    hero->TakeDamage(kBladeKill, kDamageBlade);
  } else if (hero->State() != kHeroImmuneState) {
    hero->SetPendingKnock(this);
    world->PlaySound(SFX_HURT);
  }
}

void CPendulumBlade::Render(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  const int32_t rodLength = FixedToLevel(length);
  Mat34* top = renderer->matrices.Push();
  // The rod is drawn from the object's level position, which Init made the pivot. It is turned
  // into the swing plane and then by the swing angle.
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, plane);
  MatRotateY(*top, theta >> 16);
  // The rod: a square tube, one section a segment.
  static const int32_t kSide[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (int32_t s = 0; s < segments; ++s) {
    // Each segment is drawn 32 units further down the local z as a tube 8 wide, and each of its
    // four faces is two triangles.
    const int32_t z0 = -s * kRodSection, z1 = -(s + 1) * kRodSection;
    for (int f = 0; f < 4; ++f) {
      const int32_t ax = kSide[f][0] * kRodHalfWidth, ay = kSide[f][1] * kRodHalfWidth;
      const int32_t bx = kSide[f + 1][0] * kRodHalfWidth, by = kSide[f + 1][1] * kRodHalfWidth;
      ProjVertex a = TransformPoint(renderer, ax, ay, z0), b = TransformPoint(renderer, bx, by, z0),
                 c = TransformPoint(renderer, bx, by, z1);
      renderer->DrawColoredTriangle(&a, &b, &c, 127, 63, 0, 0);
      a = TransformPoint(renderer, ax, ay, z0);
      b = TransformPoint(renderer, bx, by, z1);
      c = TransformPoint(renderer, ax, ay, z1);
      renderer->DrawColoredTriangle(&a, &b, &c, 127, 63, 0, 0);
    }
  }
  MatTranslate(*top, 0, 0, -rodLength);
  for (int32_t i = 0; i < MeshPartCount(); ++i) {
    if (MeshParts()[i] != nullptr) MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();

  CSceneNode* shadow = world != nullptr ? world->ShadowNode() : nullptr;
  if (shadow == nullptr) return;
  int32_t tip[3];
  TipPosition(tip);
  shadow->scale = kShadowScale;
  shadow->flags |= kNodeChanged;
  // The shared shadow node sits under the tip, 8 units above the floor found there.
  shadow->SetPosition(tip[0], tip[1], world->GetFloorHeightAt(tip[0], tip[1], tip[2]) + kShadowLift);
  shadow->Render(renderer, kDrawCullBack, 0, 0);
}

int CPendulumBlade::Save(CMemStream* stream) const {
  stream->WriteU32(flags);
  // The active word goes only with the active flag, so a record runs from 5 to 27 bytes.
  if ((flags & kObjectActive) != 0) stream->WriteU16(static_cast<uint16_t>(active));
  stream->WriteU8(ramp);
  if (ramp != 0) {
    for (int32_t w : {countdown, finalStrength, finalAngle, strengthStep, angleStep})
      stream->WriteU32(static_cast<uint32_t>(w));
  }
  return 1;
}

int CPendulumBlade::Load(CMemStream* stream) {
  const uint32_t newFlags = stream->ReadU32();
  int32_t newActive = active;
  if ((newFlags & kObjectActive) != 0) newActive = stream->ReadU16();
  const uint8_t newRamp = stream->ReadU8();
  int32_t words[5] = {};
  if (newRamp != 0) {
    for (int32_t& w : words) w = static_cast<int32_t>(stream->ReadU32());
  }
  // Everything is read into locals first. An overrun, an active word above 1 or a ramp byte above
  // 1 rejects the record and leaves the blade untouched.
  if (stream->position > stream->capacity || newActive > 1 || newRamp > 1) return 0;
  flags = newFlags;
  active = newActive;
  ramp = newRamp;
  if (ramp == 0) return 1;
  countdown = words[0];
  finalStrength = words[1];
  finalAngle = words[2];
  strengthStep = words[3];
  angleStep = words[4];
  // The ramp goes on from its end values.
  theta = finalAngle;
  amplitude = Magnitude(finalAngle);
  strength = finalStrength;
  return 1;
}
