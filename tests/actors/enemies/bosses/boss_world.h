// A world for the boss base's tests: the melee tests' world with the real
// hero, a floor that may lie at one height ahead of the boss (y below 0) and
// at another behind it, a character under control that may be someone else,
// and a record of the prompt, the mash gauge, the effects, the kills and the
// foe the camera frames.
#pragma once

#include <memory>
#include <vector>

#include "actors/enemies/bosses/boss.h"
#include "tests/actors/enemies/fight_world.h"
#include "tests/support/object_test_access.h"

namespace boss_test {

// The hero's health in the bosses' fights, a full gauge.
constexpr int32_t kHeroHealth = 100;

class BossWorld : public fight_test::FightWorld {
 public:
  // The floor under (px, py) (16.16): frontZ where y < 0, backZ elsewhere.
  int32_t GetFloorHeight(int32_t px, int32_t py, int32_t pz) override {
    if (collision != nullptr) return FightWorld::GetFloorHeight(px, py, pz);
    return Fixed(FixedToLevel(py) < 0 ? frontZ : backZ);
  }
  // Level units to 16.16 so that the way back gives the same height: up
  // for heights above 0, toward zero below.
  static int32_t Fixed(int32_t v) {
    return static_cast<int32_t>(v >= 0 ? (int64_t{v} * 65536 + 99) / 100 : int64_t{v} * 65536 / 100);
  }
  int32_t GetFloorHeightAt(int32_t, int32_t py, int32_t) override { return py < 0 ? frontZ : backZ; }
  CGameObject* ControlledCharacter() override { return controlled != nullptr ? controlled : player; }
  bool IsMessageHolding() override { return message; }
  void ShowPrompt(int32_t px, int32_t py, int32_t kind, int32_t frameIndex) override {
    prompt = {px, py, kind, frameIndex};
  }
  void SetPromptMashValue(int32_t value) override { mash = value; }
  bool ScreenPoint(const int32_t* at, int32_t* sx, int32_t* sy) override {
    asked = {at[0], at[1], at[2]};
    *sx = 270;
    *sy = 160;
    return true;
  }
  void ShowFxObject(int32_t slot, int32_t on) override {
    if (on != 0) shownFx.push_back(slot);
  }
  void PlaceFxObject(int32_t slot, int32_t px, int32_t py, int32_t pz, int32_t h) override {
    placedFx = {slot, px, py, pz, h};
  }
  void CountBossKill() override { ++kills; }
  CGameObject* CameraSubject() override { return subject; }
  void SetCameraSubject(CGameObject* framed) override { subject = framed; }

  // A boss of the kind at the point, facing -y, full health 80.
  template <class Boss = CActorBoss>
  Boss* AddBoss(int32_t px, int32_t py, int32_t pz, uint32_t kindBits = ENEMY_KIND_BOSS_35) {
    Boss* boss = AddHuman<Boss>(px, py, pz, kindBits);
    Inside(*boss).flags |= kObjectActive;
    Inside(*boss).heading = 0;
    return boss;
  }

  int32_t frontZ = 0, backZ = 0;
  CGameObject* controlled = nullptr;
  bool message = false;
  std::vector<int32_t> prompt;
  std::vector<int32_t> asked;  // the last point put on the screen
  int32_t mash = -1;
  // The foe the camera frames with the hero.
  CGameObject* subject = nullptr;
  std::vector<int32_t> shownFx;
  std::vector<int32_t> placedFx;
  int32_t kills = 0;
};

}  // namespace boss_test
