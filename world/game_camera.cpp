/*
 * Drives the game's view camera in one of three modes chosen by Step. Mode 0 is a path camera that
 * turns to the controlled character's path heading and trails a lead point. Mode 1 is a follow
 * camera that eases a focus toward the hero and places the eye behind and above it. The remaining
 * mode is a sector camera that orbits a sector centre. The follow mode uses ComputeFocusGoal and
 * then FrameHero, while the sector mode uses FrameHero alone; both start with RunFovRamp, and all
 * three end with EndUpdate, which counts the field-of-view ramp down and clears the framing flag.
 * View settings live in the game context when one exists and in ownView otherwise, UpdateFinisher
 * runs a separate circling view during a leap, and Save and Load move the core state in a fixed
 * order.
 */
#include "world/game_camera.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "actors/enemies/bosses/boss35.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "world/collision/collision_world.h"
#include "world/game_context.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// The constructor copies these into ownView; they are the settings used whenever no game context
// supplies its own.
constexpr int32_t kDefaultView[VIEW_WORDS] = {30,  300, 2600, 1000, 1200, 100, -100,
                                              100, 150, -400, -400, 200,  0};
// Animation ids that run the finisher view. Their frame counts also set how many steps the
// finisher has, and the wind-up id below restarts it.
constexpr int32_t kLeapAnimations[3] = {394, 39, 386};
constexpr int32_t kLeapWindUp = 439;

bool OneOf(int32_t v, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// Moves v toward goal by at most step, never past it.
int32_t Approach(int32_t v, int32_t goal, int32_t step) {
  // Widened to 64 bits so v + step cannot overflow. For example, Approach(10, 25, 8) gives 18,
  // then 25, then stays at 25.
  if (v < goal) return static_cast<int32_t>(std::min<int64_t>(int64_t{v} + step, goal));
  if (v > goal) return static_cast<int32_t>(std::max<int64_t>(int64_t{v} - step, goal));
  return v;
}

// A fifth of the way toward the goal.
int32_t Smooth(int32_t v, int32_t goal) {
  // 819/4096 is about 0.2, and the product truncates toward zero. From 0 toward 100 the first step
  // gives 19, and once the gap is 5 or less the step is 0, so v stays short of goal.
  return static_cast<int32_t>(v + (int64_t{goal} - v) * 819 / 4096);
}

void Copy3(int32_t* to, const int32_t* from) {
  std::memcpy(to, from, 3 * sizeof(int32_t));
}

// The triangle wave of the path camera's lead: 0 at 0, 100 at 1024, 0 at
// 2048, -100 at 3072.
int32_t LeadWave(int32_t a) {
  // Worked values: 512 gives 50, 2560 gives -50, and 3584 folds d = 1536 to 512 and also gives
  // -50.
  a &= 4095;
  if (a <= 1024) return 100 * a / 1024;
  if (a <= 2048) return 100 * (2048 - a) / 1024;
  int32_t d = a - 2048;
  if (d > 1024) d = 2048 - d;
  return -100 * d / 1024;
}

// Copies a world pair into the context when it differs and may be applied.
void ApplyPair(int32_t* view, int32_t word, int32_t first, int32_t second, uint8_t apply) {
  // With apply 0 the view keeps its current pair untouched.
  if (apply == 0) return;
  if (view[word] != first || view[word + 1] != second) {
    view[word] = first;
    view[word + 1] = second;
  }
}

// Each vector goes out as three 32-bit words in x, y, z order; ReadVec reads them back in the same
// order and reinterprets the bits as signed.
void WriteVec(CMemStream* s, const int32_t* v) {
  for (int i = 0; i < 3; ++i) s->WriteU32(static_cast<uint32_t>(v[i]));
}
void ReadVec(CMemStream* s, int32_t* v) {
  for (int i = 0; i < 3; ++i) v[i] = static_cast<int32_t>(s->ReadU32());
}

}  // namespace

CGameCamera::CGameCamera(CWorld* w) : world(w) {
  std::memcpy(ownView, kDefaultView, sizeof ownView);
}

// When a context exists, the returned array belongs to it, not to the camera, so every write here
// persists in the context's settings.
int32_t* CGameCamera::View() {
  CWorldGame* game = world != nullptr ? world->game : nullptr;
  if (game != nullptr && game->Context() != nullptr) return game->Context()->viewSettings;
  return ownView;
}

// With snap 0 only the goals move, and the per-update easing carries the camera there; a nonzero
// snap also sets the current eye, target and fov at once.
void CGameCamera::SetGoal(const int32_t* eyeAt, const int32_t* targetAt, int32_t fieldOfView, int32_t snap) {
  Copy3(eyeGoal, eyeAt);
  Copy3(targetGoal, targetAt);
  fovGoal = fieldOfView;
  if (snap != 0) {
    Copy3(eye, eyeAt);
    Copy3(target, targetAt);
    fov = fieldOfView;
  }
}

void CGameCamera::PlaceAt(const int32_t* point) {
  // Every position and goal collapses to the point, so no easing runs from the old place.
  for (int32_t* v : {eye, target, focus, eyeGoal, targetGoal, focusGoal}) Copy3(v, point);
  fov = fovGoal = View()[VIEW_FOV];
  if (CViewCamera* view = world != nullptr ? world->camera : nullptr) {
    view->SetX(point[0], CAMERA_SNAP, 0);
    view->SetY(point[1], CAMERA_SNAP, 0);
    view->SetZ(point[2], CAMERA_SNAP, 0);
  }
  // A follow-mode update runs at once with speed 1, so the view camera is framed straight away.
  Update(1);
}

void CGameCamera::Reset() {
  static constexpr int32_t kOrigin[3] = {};
  // When riding with a rider object, only the target moves onto the rider. Otherwise the hero, if
  // any, gets a full PlaceAt, which runs Update itself. With neither, the camera snaps to the
  // origin.
  const CGameObject* rider = world != nullptr && world->riding ? world->ObjectAt(LIST_RIDER, 0) : nullptr;
  if (rider != nullptr) {
    target[0] = rider->X();
    target[1] = rider->Y();
    target[2] = rider->Z();
  } else if (world != nullptr && world->hero != nullptr) {
    const int32_t at[3] = {world->hero->X(), world->hero->Y(), world->hero->Z()};
    PlaceAt(at);
  } else {
    SetGoal(kOrigin, kOrigin, View()[VIEW_FOV], 1);
    Copy3(focusGoal, kOrigin);
  }
  // These clears run after PlaceAt's Update, so that update still used the old offsets, shake and
  // finisher counters.
  for (int32_t* v : {offset, offsetGoal, followSpeed}) Copy3(v, kOrigin);
  finisherTime = finisherFrames = finisherStep = 0;
  heading = roll = offsetSpeed = 0;
  offsetOnTarget = fixedSide = 0;
  shakeAmplitude = shakeOffset = 0;
  shakeSustain = 0;
  clearanceOn = 1;
}

void CGameCamera::Shake(int32_t amplitude, int32_t sustain) {
  // The amplitude's sign is dropped: Shake(-6, 0) and Shake(6, 0) both start a decaying shake of
  // 6.
  const int32_t size = amplitude < 0 ? -amplitude : amplitude;
  shakeAmplitude = shakeOffset = size;
  // A sustained shake keeps its amplitude until Shake is called again; only UpdatePath applies
  // shakes or lets them decay.
  shakeSustain = sustain != 0 ? 1 : 0;
}

void CGameCamera::RunFovRamp() {
  if (world == nullptr) return;
  CameraParameters& p = world->cameraParams;
  int32_t* view = View();
  // With no ramp, the current fov is recorded as the ramp's end value. During a ramp, fovStep is
  // added each update, and the last frame (fovFramesLeft 1) lands exactly on fovTarget, whatever
  // the steps summed to.
  if (p.fovRamp == 0) {
    p.fovTarget = view[VIEW_FOV];
  } else {
    view[VIEW_FOV] += p.fovStep;
    if (p.fovFramesLeft == 1) view[VIEW_FOV] = p.fovTarget;
  }
}

void CGameCamera::EndUpdate() {
  if (world == nullptr) return;
  CameraParameters& p = world->cameraParams;
  // Framing pairs posted for this update are dropped here, so ApplyPair copies a posting only
  // until the current update ends.
  p.framingApply = 0;
  // The finisher's values wait for the finisher view, which applies them.
  // (Clearing them at every update would lose values set outside a leap.)
  if (p.fovFramesLeft > 0) --p.fovFramesLeft;
  // The countdown runs after RunFovRamp has used it, so a ramp of n frames adds fovStep on n
  // updates and snaps to the target on the last. UpdatePath also ends here without running the
  // ramp, so updates spent in path mode still count down.
  if (p.fovFramesLeft == 0) p.fovRamp = 0;
}

// Needs a non-null hero; both callers check for one first.
void CGameCamera::ComputeFocusGoal(bool combat, int32_t front, int32_t side) {
  CActorPlayer* hero = world->hero;
  const int32_t s = hero->State();
  const bool standing = StateIn(s, {PlayerState::STAND, PlayerState::COMBAT_STANCE, PlayerState::ITEM_AIM}) &&
                        !hero->IsOnPlatform();
  const bool engaged = hero->HasMoveInput() || hero->IsCombatState(s) != 0 || hero->FloorKind() == 1;
  int32_t* view = View();
  const CameraParameters& p = world->cameraParams;
  // While the focus has settled (focusMoving 0) and the hero stands on the ground with no input,
  // no combat state and no floor kind 1, the goal is held at the current focus.
  if (focusMoving == 0 && !engaged && hero->IsOnGround() && standing) {
    Copy3(focusGoal, focus);
  } else {
    // In combat the lead is removed unless the hero runs or sprints.
    if (combat && !StateIn(s, {PlayerState::SPRINT, PlayerState::RUN, PlayerState::COMBAT_SPRINT,
                               PlayerState::COMBAT_RUN}))
      front = side = 0;
    if (side != 0 && hero->IsWallAhead() != 0) side = 0;
    int32_t lx = 0, ly = 0;
    // Adding 256 and masking with 0xE00 rounds the desired heading to the nearest of eight
    // 512-unit octants; 1000 becomes 1256, which masks to 1024. The two octants along x use front,
    // and the others use side.
    switch ((hero->DesiredHeading() + 256) & 0xE00) {
      case kHeadingMinusY:
        ly = -side;
        break;
      case kHeadingPlusXMinusY:
        lx = side, ly = -side;
        break;
      case kHeadingPlusX:
        lx = front;
        break;
      case kHeadingPlusXPlusY:
        lx = side, ly = side;
        break;
      case kHeadingPlusY:
        ly = side;
        break;
      case kHeadingMinusXPlusY:
        lx = -side, ly = side;
        break;
      case kHeadingMinusX:
        lx = -front;
        break;
      default:  // kHeadingMinusXMinusY
        lx = -side, ly = -side;
        break;
    }
    focusGoal[0] = hero->X() + lx;
    focusGoal[1] = hero->Y() + ly;
  }
  ApplyPair(view, VIEW_FOCUS_BASE, p.focusBase, p.focusTop, p.framingApply);
  const int32_t z = hero->Z();
  // This replaces any z copied by the held branch. In combat the focus sits a fixed 100 above the
  // hero; otherwise its height grows with |z|, so with base 100 and top 150 at z = 1600 the goal
  // is 1600 + 100 + 50*1600/3200 = 1725.
  if (combat) {
    focusGoal[2] = z + 100;
  } else {
    const int64_t reach = int64_t{view[VIEW_FOCUS_TOP]} - view[VIEW_FOCUS_BASE];
    focusGoal[2] = Clamp64(int64_t{z} + view[VIEW_FOCUS_BASE] + reach * std::llabs(z) / 3200);
  }
}

// Needs a non-null hero. Picks the eye's back and up distances and commits them, with the lateral
// offset, only in some states. When send holds, it eases eye, target and fov toward goals built on
// focus; the renderer's fov is set either way.
bool CGameCamera::FrameHero(bool combat, bool sector, int32_t left, int32_t right) {
  CActorPlayer* hero = world->hero;
  int32_t* view = View();
  const CameraParameters& p = world->cameraParams;
  const int32_t s = hero->State();
  const bool standing = StateIn(s, {PlayerState::STAND, PlayerState::COMBAT_STANCE, PlayerState::ITEM_AIM}) &&
                        !hero->IsOnPlatform();
  const bool raised = (hero->HeroFlags() & 2) != 0 && !hero->IsInFloorTrap();

  // Distances.
  ApplyPair(view, VIEW_BACK_BASE, p.backBase, p.backTop, p.framingApply);
  ApplyPair(view, VIEW_UP_BASE, p.upBase, p.upTop, p.framingApply);
  const int64_t z = hero->Z();
  int64_t heightRange = int64_t{view[VIEW_UP_TOP]} - view[VIEW_UP_BASE];
  const int64_t depthRange = int64_t{view[VIEW_BACK_TOP]} - view[VIEW_BACK_BASE];
  // Below z -200 the height range runs from the base to 500 instead of to the top.
  if (z < -200) heightRange = 500 - int64_t{view[VIEW_UP_BASE]};
  int64_t upBy = 0, backBy = 0;
  // Sector mode uses the base distances as they are, and combat uses fixed ones. Otherwise, above
  // 200 the distances grow by z/3200 of each range, and below -200 (when not raised) by -z/3200:
  // with an up base of 100, z = -400 gives 100 + 400*400/3200 = 150. Between those heights the
  // base values hold, and a raised hero keeps 400 up and 1000 back at or below 200.
  if (sector) {
    backBy = view[VIEW_BACK_BASE];
    upBy = view[VIEW_UP_BASE];
  } else if (combat) {
    upBy = 250;
    backBy = 900;
  } else {
    upBy = raised ? 400 : 200;
    backBy = raised ? 1000 : 550;
    if (z >= 201) {
      backBy = view[VIEW_BACK_BASE] + z * depthRange / 3200;
      upBy = view[VIEW_UP_BASE] + z * heightRange / 3200;
    } else if (!raised) {
      if (z < -200) {
        backBy = view[VIEW_BACK_BASE] - z * depthRange / 3200;
        upBy = view[VIEW_UP_BASE] - z * heightRange / 3200;
      } else {
        backBy = view[VIEW_BACK_BASE];
        upBy = view[VIEW_UP_BASE];
      }
    }
  }

  // Sideways, from the hero's heading.
  const int32_t h = hero->Heading() & 4095;
  // The side offset is scaled by how close the heading is to the axis on its side. Up to
  // kHeadingPlusY it is right times (1024 - distance from kHeadingPlusX)/1024; above that it is
  // left times the same measure taken from kHeadingMinusX.
  int32_t side = h <= kHeadingPlusY
                     ? static_cast<int32_t>((1024 - int64_t{std::abs(kHeadingPlusX - h)}) * right / 1024)
                     : static_cast<int32_t>((1024 - int64_t{std::abs(kHeadingMinusX - h)}) * left / 1024);
  // An offset between zero and half the extent is replaced by half of left or of right, chosen
  // from the sign of the stored lateral.
  if (side > 0 && side < right / 2) {
    side = lateral >= 0 ? left / 2 : right / 2;
  } else if (side <= 0 && side > left / 2) {
    side = lateral < 1 ? right / 2 : left / 2;
  }
  // The new lateral, back and up are committed only when the hero is grounded and not standing,
  // his state is unchanged, the floor kind is not 1, or he is in combat outside the stance;
  // otherwise the previous values carry over. back is negated, so the eye goal lies toward -y of
  // the focus.
  if ((hero->IsOnGround() && !standing) || s == hero->PreviousState() || hero->FloorKind() != 1 ||
      (combat && s != +PlayerState::COMBAT_STANCE)) {
    lateral = -side;
    back = Clamp64(-backBy);
    up = Clamp64(upBy);
  }

  // Eye and target move only when send holds; the caller passes the same flag on to SendEye.
  const bool send = !standing || s == hero->PreviousState() || hero->FloorKind() == 1;
  if (send) {
    if (combat && !sector) focus[2] = hero->Z() + 100;
    eyeGoal[0] = focus[0] + lateral;
    eyeGoal[1] = focus[1] + back;
    eyeGoal[2] = focus[2] + up;
    targetGoal[0] = focus[0];
    // The target goal sits 1 unit along +y from the focus.
    targetGoal[1] = focus[1] + 1;
    targetGoal[2] = focus[2];
    // Sector mode replaces both heights with fixed offsets from sectorHeights above the hero.
    if (sector) {
      eyeGoal[2] = hero->Z() + world->sectorHeights[1];
      targetGoal[2] = hero->Z() + world->sectorHeights[0];
    }
    fovGoal = view[VIEW_FOV];
    for (int i = 0; i < 3; ++i) eye[i] = Smooth(eye[i], eyeGoal[i]);
    // In sector mode only the target's height is eased here; UpdateSector sets its x and y from
    // the hero.
    for (int i = sector ? 2 : 0; i < 3; ++i) target[i] = Smooth(target[i], targetGoal[i]);
    fov = Smooth(fov, fovGoal);
  }
  if (world->renderer != nullptr) world->renderer->SetFieldOfView(view[VIEW_FOV], 1);
  return send;
}

// With sideways false only the eye height is sent, leaving the view camera's x and y where they
// were; x follows xFlags and xRate, while y and z snap.
void CGameCamera::SendEye(bool sideways, int32_t xFlags, int32_t xRate) {
  CViewCamera* camera = world->camera;
  if (camera == nullptr) return;
  if (sideways) {
    camera->SetX(eye[0], xFlags, xRate);
    camera->SetY(eye[1], CAMERA_SNAP, 0);
  }
  camera->SetZ(eye[2], CAMERA_SNAP, 0);
  camera->LookAt(target[0], target[1], target[2], CAMERA_SNAP, 0);
  camera->Update();
}

void CGameCamera::Update(int32_t speed) {
  if (world == nullptr) return;
  // The fov ramp runs before framing, so FrameHero reads this update's fov.
  RunFovRamp();
  CActorPlayer* hero = world->hero;
  // Without a hero, only the ramp countdown runs.
  if (hero == nullptr) {
    EndUpdate();
    return;
  }
  // The follow camera does not turn the controls.
  hero->TurnControlsWithCamera(0);
  int32_t* view = View();
  const CameraParameters& p = world->cameraParams;
  const int32_t s = hero->State();
  const int32_t animation = GetObjectAnimation(hero);
  // Combat framing needs a drawn weapon or the guard idle animation. It is off while sprinting or
  // running in combat, and in the range of states from wall hold to the alternate timed hang.
  const bool combat = (hero->IsWeaponDrawn() != 0 || animation == +HeroAnim::GUARD_IDLE) &&
                      s != +PlayerState::COMBAT_SPRINT && s != +PlayerState::COMBAT_RUN &&
                      !(s >= +PlayerState::WALL_HOLD && s <= +PlayerState::TIMED_HANG_ALT);
  int32_t left = 0, right = 0;
  // Combat uses a tight ±10 lateral band unless the hero runs or sprints; otherwise it uses the
  // view's lateral pair, refreshed from the world when one is posted.
  if (combat && !StateIn(s, {PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT, PlayerState::SPRINT,
                             PlayerState::RUN})) {
    left = -10;
    right = 10;
  } else {
    ApplyPair(view, VIEW_LATERAL_LEFT, p.lateralLeft, p.lateralRight, p.framingApply);
    left = view[VIEW_LATERAL_LEFT];
    right = view[VIEW_LATERAL_RIGHT];
  }

  const bool raised = (hero->HeroFlags() & 2) != 0 && !hero->IsInFloorTrap();
  ComputeFocusGoal(combat, raised ? 150 : 200, raised ? 140 : 200);
  // Each focus axis moves at most 80 level units per unit of speed, so at speed 1 a goal 200 away
  // is reached on the third update.
  const int64_t step = int64_t{80} * speed;
  for (int i = 0; i < 3; ++i) focus[i] = Approach(focus[i], focusGoal[i], Clamp64(step));
  // focusMoving feeds the next ComputeFocusGoal, which holds the goal only once the focus has
  // caught up.
  focusMoving = focus[0] != focusGoal[0] || focus[1] != focusGoal[1] || focus[2] != focusGoal[2] ? 1 : 0;

  const bool send = FrameHero(combat, false, left, right);
  if (send) SendEye(true, CAMERA_LINEAR, 128);
  EndUpdate();
}

void CGameCamera::UpdateSector() {
  if (world == nullptr) return;
  RunFovRamp();
  CActorPlayer* hero = world->hero;
  if (hero == nullptr) {
    EndUpdate();
    return;
  }
  int32_t* view = View();
  const CameraParameters& p = world->cameraParams;
  const int32_t animation = GetObjectAnimation(hero);
  // Sector combat also counts the plain idle animation, and it keeps the ±10 lateral band even
  // while running.
  const bool combat =
      hero->IsWeaponDrawn() != 0 || animation == +HeroAnim::GUARD_IDLE || animation == +HeroAnim::IDLE;
  int32_t left = -10, right = 10;
  if (!combat) {
    ApplyPair(view, VIEW_LATERAL_LEFT, p.lateralLeft, p.lateralRight, p.framingApply);
    left = view[VIEW_LATERAL_LEFT];
    right = view[VIEW_LATERAL_RIGHT];
  }
  const bool send = FrameHero(combat, true, left, right);

  // During the wall-hold animations, neither target nor eye moves sideways, and only the eye
  // height is sent.
  const bool hanging = animation >= +HeroAnim::WALL_HOLD_STEP_A && animation <= +HeroAnim::WALL_HOLD_UP_B;
  if (!hanging) {
    target[0] = hero->X();
    target[1] = hero->Y();
  }
  // u is the hero's angle around the sector centre and q its quadrant, 0..3. The quadrant's
  // sectorBounds pair maps u onto the quadrant's 1024 units: below lo gives the quadrant's start,
  // above hi the next quadrant's start, and between them a linear blend. For example, q 1, lo
  // 1100, hi 1900 and u 1500 give 1024 + 400*1024/800 = 1536.
  const int32_t u = Atan2(Clamp64(int64_t{hero->Y()} - world->sectorCentre[1]),
                          Clamp64(int64_t{hero->X()} - world->sectorCentre[0])) &
                    4095;
  const int32_t q = u >> 10;
  const int32_t lo = world->sectorBounds[2 * q];
  const int32_t hi = world->sectorBounds[2 * q + 1];
  int32_t v = q * 1024;
  if (hi <= lo) {
    // A quadrant without a proper pair keeps its first angle.
  } else if (u >= hi) {
    v = (q + 1) * 1024;
  } else if (u >= lo) {
    v = static_cast<int32_t>(q * 1024 + (int64_t{u} - lo) * 1024 / (int64_t{hi} - lo));
  }
  v &= 4095;
  // The controls turn by the opposite of v: v 1536 gives 4096 - 3584 = 512.
  hero->TurnControlsWithCamera(4096 - ((v + 2048) & 4095));
  if (!hanging) {
    // The eye stands sectorHeights[2] from the hero along (Sin u, Cos u)/4096, using the raw angle
    // u rather than the mapped v.
    const int64_t distance = world->sectorHeights[2];
    eye[0] = Clamp64(hero->X() + Sin(u) * distance / 4096);
    eye[1] = Clamp64(hero->Y() + Cos(u) * distance / 4096);
  }
  if (send) SendEye(!hanging, CAMERA_SNAP, 0);
  EndUpdate();
}

int CGameCamera::TestClearance(int32_t facing) {
  // Disabled clearance reports room.
  if (clearanceOn == 0) return 1;
  const int32_t gx = focusGoal[0], gy = focusGoal[1], gz = focusGoal[2];
  // Converts level units to 16.16: 250 becomes 250*65536/100 = 163840.
  auto fixed = [](int64_t level) { return Clamp64(level * 65536 / 100); };
  // For the four axis headings the probe runs 100 units from the focus goal along the facing and
  // is 4 units wide. Any other facing keeps the x and y bounds from the previous call and
  // refreshes only the height band.
  switch (facing) {
    case kHeadingPlusX:
      clearanceBox[0] = fixed(gx), clearanceBox[1] = fixed(int64_t{gx} + 100);
      clearanceBox[2] = fixed(int64_t{gy} - 2), clearanceBox[3] = fixed(int64_t{gy} + 2);
      break;
    case kHeadingMinusX:
      clearanceBox[0] = fixed(int64_t{gx} - 100), clearanceBox[1] = fixed(gx);
      clearanceBox[2] = fixed(int64_t{gy} - 2), clearanceBox[3] = fixed(int64_t{gy} + 2);
      break;
    case kHeadingPlusY:
      clearanceBox[0] = fixed(int64_t{gx} - 2), clearanceBox[1] = fixed(int64_t{gx} + 2);
      clearanceBox[2] = fixed(gy), clearanceBox[3] = fixed(int64_t{gy} + 100);
      break;
    case kHeadingMinusY:
      clearanceBox[0] = fixed(int64_t{gx} - 2), clearanceBox[1] = fixed(int64_t{gx} + 2);
      clearanceBox[2] = fixed(int64_t{gy} - 100), clearanceBox[3] = fixed(gy);
      break;
    default:
      break;
  }
  // The probe is a thin band from 131 to 135 above the goal's height.
  clearanceBox[4] = fixed(int64_t{gz} + 131);
  clearanceBox[5] = fixed(int64_t{gz} + 135);
  CCollisionWorld* collision = world != nullptr ? world->collision : nullptr;
  if (collision == nullptr) return 1;
  // 1 means room (no hit, or no collision world) and 0 a hit; PathGoal then reads the collision
  // world's last hit to find the box.
  return collision->TestBox(clearanceBox) == 0 ? 1 : 0;
}

const CGameObject* CGameCamera::FramedSubject() {
  CGameObject* subject = world->cameraSubject;
  if (subject == nullptr) return nullptr;
  // An inactive subject is also cleared on the world, so later calls find none.
  if ((subject->Flags() & kObjectActive) == 0) {
    world->cameraSubject = nullptr;
    return nullptr;
  }
  // For the boss kind, a hidden boss with its weapon in flight hands framing over to the weapon
  // object. If the object is not a CActorBoss1, the cast yields null and the subject itself is
  // framed.
  if ((subject->Kind() & ENEMY_KIND_BOSS_35) != 0) {
    const auto* captain = dynamic_cast<const CActorBoss1*>(subject);
    if (captain != nullptr && captain->State35() == Boss35State::HIDDEN && captain->weapon.inFlight != 0 &&
        captain->weapon.object != nullptr)
      return captain->weapon.object;
  }
  return subject;
}

void CGameCamera::PathGoal(const CGameObject* character, const CGameObject* subject, int32_t* side) {
  const CActorPlayer* hero = world->hero;
  const CActorLady* lady = world->companion;
  // The lead follows the hero's desired heading or the Lady's target heading, and otherwise the
  // character's current heading.
  int32_t aim = character->Heading();
  if (hero != nullptr && character == hero) {
    aim = hero->DesiredHeading();
  } else if (lady != nullptr && character == lady) {
    aim = lady->TargetHeading();
  }
  // The default eye offset is 1400 units to the side of the camera heading, from Sin and Cos in
  // 1/4096.
  side[0] = static_cast<int32_t>(int64_t{Sin(heading)} * 1400 / 4096);
  side[1] = static_cast<int32_t>(-int64_t{Cos(heading)} * 1400 / 4096);
  if (subject == nullptr) {
    // The goal leads the character by up to 100 in the aim's direction: aim 1024 gives +100 x and
    // 0 y, and aim 2048 gives 0 x and +100 y.
    focusGoal[0] = character->X() + LeadWave(aim);
    focusGoal[1] = character->Y() + LeadWave(aim - 1024);
    focusGoal[2] = character->Z();
  } else {
    focusGoal[0] = Clamp64((int64_t{character->X()} + subject->X()) / 2);
    focusGoal[1] = Clamp64((int64_t{character->Y()} + subject->Y()) / 2);
    focusGoal[2] = Clamp64((int64_t{character->Z()} + subject->Z()) / 2);
    // With a subject, the goal is the midpoint. For an axis-aligned camera heading, the eye backs
    // off in proportion to the spread across that axis, never below 1400, so a spread of 1400
    // gives 2800; the goal then stays on the character along the camera axis.
    const int64_t dx = std::llabs(int64_t{subject->X()} - character->X());
    const int64_t dy = std::llabs(int64_t{subject->Y()} - character->Y());
    if (heading == kHeadingMinusY || heading == kHeadingPlusY) {
      side[0] = 0;
      side[1] = Clamp64((heading == kHeadingMinusY ? -1400 : 1400) * std::max<int64_t>(dx, 700) / 700);
      focusGoal[1] = character->Y();
    } else if (heading == kHeadingPlusX || heading == kHeadingMinusX) {
      side[0] = Clamp64((heading == kHeadingPlusX ? 1400 : -1400) * std::max<int64_t>(dy, 700) / 700);
      side[1] = 0;
      focusGoal[0] = character->X();
    }
  }
  // A barrier that bounds the hero holds the goal 4 m on his side of it
  // (below an upper bound, above a lower one); the x bound comes first.
  if (hero != nullptr && character == hero) {
    const int32_t inside = hero->LimitSide() != 0 ? -400 : 400;
    if (hero->LimitX() != kNoLimit) {
      focusGoal[0] = hero->LimitX() + inside;
    } else if (hero->LimitY() != kNoLimit) {
      focusGoal[1] = hero->LimitY() + inside;
    }
  }
  // Clearance: the goal stays 100 in front of a box the probe runs into.
  if (TestClearance(aim) == 0 && world->collision != nullptr && world->collision->lastHitKind == kHitBox &&
      world->collision->lastBox != nullptr) {
    const CollisionBox* box = world->collision->lastBox;
    switch (aim) {
      case kHeadingPlusX:
        // Comparisons stay in 16.16 against the probe's bounds; only the new goal is converted
        // back to level units.
        if (box->minX < clearanceBox[1]) focusGoal[0] = FixedToLevel(box->minX) - 100;
        break;
      case kHeadingMinusX:
        if (clearanceBox[0] < box->maxX) focusGoal[0] = FixedToLevel(box->maxX) + 100;
        break;
      case kHeadingPlusY:
        if (box->minY < clearanceBox[3]) focusGoal[1] = FixedToLevel(box->minY) - 100;
        break;
      case kHeadingMinusY:
        if (clearanceBox[2] < box->maxY) focusGoal[1] = FixedToLevel(box->maxY) + 100;
        break;
      default:
        break;
    }
  }
}

void CGameCamera::PathFollow(const CGameObject* character, const CGameObject* subject, const int32_t* side) {
  const CActorPlayer* hero = world->hero;
  const bool fighting = hero != nullptr && hero->IsCombatState(hero->State()) != 0 && subject == nullptr;
  // The hero's input direction on the level (path heading plus input), or -1
  // while no direction is held.
  const int32_t input = hero != nullptr && hero->HasMoveInput() ? hero->DesiredHeading() & 4095 : -1;
  // suppressed records that an axis was held for input against its motion; when set, it also stops
  // the height from following.
  bool suppressed = false;
  // holdXY freezes x and y entirely, including the clamp to the character.
  if (holdXY == 0) {
    for (int i = 0; i < 2; ++i) {
      // The follow speed ramps up by 10 per update, to at most 80, while the target is off its
      // goal, and drops to 0 on arrival; it reaches 80 on the eighth update.
      followSpeed[i] = target[i] == focusGoal[i] ? 0 : std::min(followSpeed[i] + 10, 80);
      const bool towardLarger = focusGoal[i] > target[i];
      const int32_t against = i == 0 ? (towardLarger ? kHeadingMinusX : kHeadingPlusX)
                                     : (towardLarger ? kHeadingMinusY : kHeadingPlusY);
      // In a fight with no subject, pressing exactly against the axis's motion holds that axis
      // still.
      if (fighting && target[i] != focusGoal[i] && input == against) {
        suppressed = true;
      } else {
        target[i] = Approach(target[i], focusGoal[i], followSpeed[i]);
      }
      // Held by a barrier on this axis the goal stays at the barrier, not
      // within reach of the hero.
      const bool bounded =
          hero != nullptr && character == hero && (i == 0 ? hero->LimitX() : hero->LimitY()) != kNoLimit;
      // Without a subject or a barrier, the target never strays more than 200 from the character
      // on that axis, even mid-approach.
      if (subject == nullptr && !bounded) {
        const int32_t at = i == 0 ? character->X() : character->Y();
        target[i] = Clamp64(std::clamp<int64_t>(target[i], int64_t{at} - 200, int64_t{at} + 200));
      }
    }
  }
  // fixedSide or holdZ leave the height alone. Otherwise the height follows with its own speed
  // ramp, stays put in combat once x and y have arrived, and is clamped within 250 of the
  // character's z.
  if (fixedSide == 0 && holdZ == 0) {
    followSpeed[2] = target[2] == focusGoal[2] ? 0 : std::min(followSpeed[2] + 10, 80);
    const bool settled = target[0] == focusGoal[0] && target[1] == focusGoal[1];
    const bool inCombat = hero != nullptr && hero->IsCombatState(hero->State()) != 0;
    if (!suppressed && !(inCombat && settled)) target[2] = Approach(target[2], focusGoal[2], followSpeed[2]);
    target[2] =
        Clamp64(std::clamp<int64_t>(target[2], int64_t{character->Z()} - 250, int64_t{character->Z()} + 250));
  }
  (void)side;
}

void CGameCamera::UpdatePath() {
  if (world == nullptr) return;
  int32_t* view = View();
  // Path mode takes its fov straight from GetCameraFov each update instead of running the ramp.
  view[VIEW_FOV] = GetCameraFov();
  if (world->renderer != nullptr) world->renderer->SetFieldOfView(view[VIEW_FOV], 1);

  int32_t side[3] = {};
  const CGameObject* rider = world->riding ? world->ObjectAt(LIST_RIDER, 0) : nullptr;
  // When riding, the eye sits 2000 toward -y of the target, which follows the rider when there is
  // one, with no vertical offset.
  if (world->riding) {
    side[1] = -2000;
    if (rider != nullptr) {
      target[0] = rider->X();
      target[1] = rider->Y();
    }
    offset[2] = 0;
  } else {
    CActorPlayer* hero = world->hero;
    // The controlled object takes precedence over the hero.
    const CGameObject* character =
        world->controlled != nullptr ? static_cast<const CGameObject*>(world->controlled) : hero;
    if (character != nullptr) {
      // The path heading of whoever is under control: the camera turns to
      // it, with that character's axes free during the turn.
      CActorLady* lady = world->companion;
      const bool heroLeads = hero != nullptr && character == hero;
      const bool ladyLeads = lady != nullptr && character == lady;
      if (heroLeads || ladyLeads) {
        // Angles are unwrapped so the turn takes the short way, and then heading moves 34 per
        // update. From 4000 toward 100, p becomes 4196 and heading goes 4034, then 4068, then
        // wraps to 6.
        int32_t h = heading, p = heroLeads ? hero->PathHeading() : lady->PathHeading();
        if (p - h > 2048) h += 4096;
        if (h - p > 2048) p += 4096;
        if (h != p) {
          h = Approach(h, p, 34);
          if (h == p) {
            heading = p & 4095;
            // A hero who follows a path zone keeps his axes free; the Lady
            // is always held on her line again.
            if (ladyLeads) {
              lady->LockPathAxis();
            } else if (hero->PathFlag() != 0) {
              hero->LockPathAxis();
            }
          } else {
            heading = h & 4095;
            if (ladyLeads) {
              // The axes are unlocked on every update of a turn.
              lady->UnlockPathAxis();
            } else {
              hero->UnlockPathAxis();
            }
          }
        }
      }
      const CGameObject* subject = FramedSubject();
      PathGoal(character, subject, side);
      PathFollow(character, subject, side);
      // A fixed side replaces the eye offset with the plain 1400 to the side, ignoring any subject
      // spread.
      if (fixedSide != 0) {
        side[0] = static_cast<int32_t>(int64_t{Sin(heading)} * 1400 / 4096);
        side[1] = static_cast<int32_t>(-int64_t{Cos(heading)} * 1400 / 4096);
      }
    }
  }

  // Offsets ease toward offsetGoal by offsetSpeed per update.
  for (int i = 0; i < 3; ++i) offset[i] = Approach(offset[i], offsetGoal[i], offsetSpeed);

  // Shake.
  if (shakeSustain == 0 && shakeAmplitude > 0) {
    // An unsustained shake loses 1 amplitude per update, and the offset flips sign each update:
    // Shake(4, 0) gives offsets -3, +2, -1, then 0 with no jitter.
    --shakeAmplitude;
    if (shakeAmplitude < 1) shakeOffset = 0;
  }
  int32_t jx = 0, jy = 0;
  if (shakeAmplitude != 0) {
    shakeOffset = shakeOffset > 0 ? -shakeAmplitude : shakeAmplitude;
    // Horizontal jitter (50 - r)*offset/50 runs from +offset at r 0 to -offset at r 100.
    jx = (50 - world->RandomRange(0, 100)) * shakeOffset / 50;
    jy = (50 - world->RandomRange(0, 100)) * shakeOffset / 50;
  }

  if (CViewCamera* camera = world->camera) {
    // The eye is the target plus the side offset, the camera offset and the jitter, raised 300
    // plus the vertical shake. The look point uses the same jitter and height, and adds the offset
    // only when offsetOnTarget is set.
    camera->SetPosition(jx + offset[0] + target[0] + side[0], jy + offset[1] + target[1] + side[1],
                        shakeOffset + offset[2] + target[2] + 300, CAMERA_SNAP, 0);
    int32_t look[3] = {jx + target[0], jy + target[1], shakeOffset + target[2] + 300};
    if (offsetOnTarget != 0)
      for (int i = 0; i < 3; ++i) look[i] += offset[i];
    camera->LookAt(look[0], look[1], look[2], CAMERA_SNAP, 0);
    camera->SetYaw(heading, CAMERA_SNAP, 0);
    camera->SetRoll(roll, CAMERA_SNAP, 0);
    camera->Update();
  }
  // The hero keeps no count of camera updates (nothing reads one), so none grows here.
  EndUpdate();
}

int CGameCamera::UpdateFinisher() {
  if (world == nullptr || world->hero == nullptr) return 0;
  CActorPlayer* hero = world->hero;
  const int32_t animation = GetObjectAnimation(hero);
  // The wind-up resets the finisher counters and returns 0.
  if (animation == kLeapWindUp) {
    finisherTime = finisherStep = finisherFrames = 0;
    return 0;
  }
  if (!OneOf(animation, {kLeapAnimations[0], kLeapAnimations[1], kLeapAnimations[2]})) return 0;

  // For the first 8 frames of each step, 0 is passed as the time scale, and 50 on the eighth
  // frame. A change of step resets finisherFrames, so this repeats for every step.
  if (finisherFrames < 8) {
    ++finisherFrames;
    world->SetTimeScale(finisherFrames == 8 ? 50 : 0, 1);
  }
  CWorldGame* game = world->game;
  // Time accumulates the context's time scale on each update, or 930 without a context.
  finisherTime += game != nullptr && game->Context() != nullptr ? game->Context()->timeScale : 930;

  // total is the sum, over the three leap animations, of frame count minus one, times 1024. n, at
  // most 6, is the number of steps, and step is the elapsed share: frame counts 11, 21 and 11 give
  // total 40960 and n 6, and finisherTime 20480 then gives step 3.
  int64_t total = 0;
  CModel* model = hero->Anim() != nullptr ? hero->Anim()->model : nullptr;
  if (model != nullptr)
    for (int32_t a : kLeapAnimations) total += int64_t{std::max(model->GetFrameCount(a) - 1, 0)} * 1024;
  const int64_t n = std::min<int64_t>(6, total / 1024);
  int32_t step = 0;
  // With fewer than two steps, step stays 0.
  if (n >= 2 && total > 0) step = static_cast<int32_t>(std::min<int64_t>(n - 1, n * finisherTime / total));
  if (step != finisherStep) {
    finisherStep = step;
    finisherFrames = 0;
  }

  // The finisher's framing values and the focus at the hero.
  int32_t* view = View();
  const CameraParameters& p = world->cameraParams;
  // Posted finisher values are copied into the view once and the flag is cleared, so they hold
  // until posted again.
  if (p.finisherApply != 0) std::memcpy(view + VIEW_FINISHER, p.finisher, sizeof p.finisher);
  world->cameraParams.finisherApply = 0;
  const int32_t lead = view[VIEW_FINISHER + 2];
  ComputeFocusGoal(false, lead, lead);

  int32_t around[2] = {0, -240};
  // The eye circles the hero at 240 units: step 0 turns (0, -240) by -1024 and the last step by
  // +1024. With n 6, step 3 turns by 3*2048/5 - 1024 = 204.
  const int32_t turn = n >= 2 ? static_cast<int32_t>(int64_t{step} * 2048 / (n - 1)) - 1024 : -1024;
  RotateVector2D(around, turn);
  const int32_t heroAt[3] = {hero->X(), hero->Y(), hero->Z() + 50};
  if (CViewCamera* camera = world->camera) {
    camera->SetPosition(hero->X() + around[0], hero->Y() + around[1], hero->Z() + 200, CAMERA_SPLINE, 50);
    // On step 0 the target closes a tenth of its gap to a point 50 above the hero each update;
    // later steps look straight at that point.
    if (step == 0) {
      for (int i = 0; i < 3; ++i) target[i] = target[i] + (heroAt[i] - target[i]) / 10;
      camera->LookAt(target[0], target[1], target[2], CAMERA_SNAP, 0);
    } else {
      camera->LookAt(heroAt[0], heroAt[1], heroAt[2], CAMERA_SNAP, 0);
    }
    camera->Update();
  }
  return 1;
}

// Mode 1 runs the follow camera at speed 1; any mode other than 0 and 1 runs the sector camera.
void CGameCamera::Step(int32_t mode) {
  if (mode == 0) {
    UpdatePath();
  } else if (mode == 1) {
    Update(1);
  } else {
    UpdateSector();
  }
}

void CGameCamera::Save(CMemStream* stream) const {
  // The record holds six vectors, then lateral, back and up, then six scalars, then the
  // focusMoving byte. Load reads the same order, so the two must change together. Offsets, shake
  // and the other flags are not stored.
  for (const int32_t* v : {eye, target, focus, focusGoal, eyeGoal, targetGoal}) WriteVec(stream, v);
  const int32_t axes[3] = {lateral, back, up};
  WriteVec(stream, axes);
  for (int32_t v : {fov, fovGoal, finisherTime, finisherFrames, finisherStep, heading})
    stream->WriteU32(static_cast<uint32_t>(v));
  stream->WriteU8(focusMoving);
}

int CGameCamera::Load(CMemStream* stream) {
  // Returns 0 without reading anything when fewer than kRecordBytes remain.
  if (stream->capacity - stream->position < kRecordBytes) return 0;
  for (int32_t* v : {eye, target, focus, focusGoal, eyeGoal, targetGoal}) ReadVec(stream, v);
  int32_t axes[3];
  ReadVec(stream, axes);
  lateral = axes[0], back = axes[1], up = axes[2];
  for (int32_t* v : {&fov, &fovGoal, &finisherTime, &finisherFrames, &finisherStep, &heading})
    *v = static_cast<int32_t>(stream->ReadU32());
  // Any nonzero byte loads as 1.
  focusMoving = stream->ReadU8() != 0 ? 1 : 0;
  return 1;
}
