// What the running level, its scripts and the hero's launches do to the
// Lady: placing her, her path heading, standing her still and the throw
// that starts one of her states. The level calls these rather than writing
// her fields.
#include "actors/lady/actor_lady.h"
#include "actors/playable.h"
#include "render/anim_instance.h"
#include "world/objects/game_object.h"

void CActorLady::LaunchedByHero(int32_t ladyState, int32_t animation, int32_t h, const int32_t* v,
                                const int32_t* a, CGameObject* prop, const int32_t* position) {
  state = ladyState;
  heading = h & 4095;
  SetAnimation(animation, kLoopFlags);
  for (int i = 0; i < 3; ++i) {
    if (v != nullptr) velocity[i] = v[i];
    if (a != nullptr) acceleration[i] = a[i];
    if (position != nullptr) physPos[i] = position[i];
  }
  interactionProp = prop;
}

void CActorLady::PlaceAt(int32_t px, int32_t py, int32_t pz) {
  PlacePlayable(*this, physPos, px, py, pz);
}

void CActorLady::MatchPhysicsToPosition() {
  PlacePlayable(*this, physPos, x, y, z);
}

void CActorLady::EnableInput(uint8_t on) {
  inputEnabled = on;
}

void CActorLady::TakePathHeading(int32_t h) {
  pathHeading = h;
}

void CActorLady::TurnPath(int32_t delta) {
  pathHeading += delta;
}

void CActorLady::HoldStartLine(int32_t lockX) {
  axisLockX = lockX;
  axisLockY = y;
}

void CActorLady::LeaveUndrawn() {
  flags &= ~kObjectConstructed;
}

void CActorLady::StandStill() {
  SetState(LadyState::STAND);
  moveVelocity[0] = moveVelocity[1] = 0;
}

void CActorLady::StopForSwitch() {
  SetState(LadyState::STAND);
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  moveVelocity[0] = moveVelocity[1] = 0;
}

void CActorLady::RefillHealth(int32_t amount) {
  health = 0;
  AddHealth(amount);
}
