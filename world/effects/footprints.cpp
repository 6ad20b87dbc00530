#include "world/effects/footprints.h"

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"

namespace {

// The walk, the run and the trudge leave prints; any other animation does not.
bool LeavesPrints(int32_t animation) {
  return animation == 2 || animation == 3 || animation == 352;
}

constexpr int32_t kLongestLife = 30;
constexpr uint8_t kRising = 1;
constexpr uint8_t kDescending = 2;

}  // namespace

CFootprints::CFootprints(CWorld* world, CActorPlayer* hero) : world(world), hero(hero) {
  Reset();
}

void CFootprints::Reset() {
  budget = 0;
  heightOffset = 0;
  footStates[0] = footStates[1] = kRising;
  for (Footprint& print : prints) print = Footprint{};
}

void CFootprints::SetStyle(int32_t newBudget, int32_t newStyle, int32_t newHeight) {
  budget = static_cast<int8_t>(newBudget);
  style = static_cast<uint8_t>(newStyle);
  heightOffset = static_cast<uint8_t>(newHeight);
}

int32_t CFootprints::PrintCount() const {
  int32_t n = 0;
  for (const Footprint& print : prints) n += print.life >= 1;
  return n;
}

void CFootprints::Update() {
  if (budget == 0 || hero == nullptr) return;
  const int32_t animation = hero->anim != nullptr ? hero->anim->animation : -1;
  int32_t feet[2][3] = {};
  if (LeavesPrints(animation)) {
    const int32_t bones[2] = {kFirstFootBone, kSecondFootBone};
    for (int f = 0; f < 2; ++f) {
      int32_t offset[3] = {};
      hero->GetBonePosition(bones[f], offset);
      RotateVector2D(offset, hero->heading);
      feet[f][0] = hero->x + offset[0];
      feet[f][1] = hero->y + offset[1];
      feet[f][2] = hero->z + offset[2];
    }
  }
  Step(animation, feet, hero->heading);
}

void CFootprints::Step(int32_t animation, const int32_t feet[2][3], int32_t heading) {
  if (budget == 0) return;
  if (!LeavesPrints(animation)) {
    footStates[0] = footStates[1] = kRising;
    return;
  }
  for (int f = 0; f < 2; ++f) {
    const int32_t now = feet[f][2], last = lastFeet[f][2];
    if (footStates[f] == kRising && now < last) {
      footStates[f] = kDescending;
    } else if (footStates[f] == kDescending && now > last) {
      footStates[f] = kRising;
      // The print goes where the foot was lowest: its last position.
      AddPrint(lastFeet[f], heading, f == 0 ? 1 : 0);
    }
  }
  for (int f = 0; f < 2; ++f) {
    for (int a = 0; a < 3; ++a) lastFeet[f][a] = feet[f][a];
  }
}

void CFootprints::AddPrint(const int32_t* at, int32_t heading, uint8_t foot) {
  if (budget > 0) --budget;
  const int32_t life = static_cast<uint8_t>(budget);
  for (Footprint& print : prints) {
    if (print.life >= 1) continue;
    print.x = static_cast<int16_t>(at[0]);
    print.y = static_cast<int16_t>(at[1]);
    print.z = static_cast<int16_t>(at[2] + heightOffset);
    print.heading = static_cast<int16_t>(heading);
    print.foot = foot;
    print.style = style;
    print.life = static_cast<int16_t>(life < kLongestLife ? life : kLongestLife);
    return;
  }
}
