// Two short in-game screens that freeze the world for a moment: the combat
// event after certain enemy defeats (the hero takes the enemy's appearance)
// and the chest-opened screen that turns the found item in front of the
// camera for one cycle of its animation.
#pragma once

#include "ui/screen.h"

class CEnemy;

class CCombatEventScreen : public CScreen {
 public:
  // Draws one frozen play frame at once.
  explicit CCombatEventScreen(CEnemy* enemy);
  // 16 ticks down, the hand-over, 16 ticks up, then the screen leaves.
  void Update() override;
  void Render() override;

  int32_t counter = 0;
  int32_t phase = 0;
  CEnemy* actor;

 private:
  void HandOver();
};

class CChestOpenedScreen : public CScreen {
 public:
  // Shows the close-up node and draws one frozen play frame at once.
  explicit CChestOpenedScreen(int32_t angle);
  void Update() override;
  void Render() override;

  int32_t phase = 0;
  int32_t angle;
};
