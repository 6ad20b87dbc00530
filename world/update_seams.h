// What the world's frame (its update and its render) reaches of the enemies
// still to come, and of the front end's screens. The world calls the enemies'
// parts through CWorldSeams; the defaults do nothing until the enemies land.
// Tests put their own seams in the world to watch the frame.
#pragma once

#include <cstdint>

class CEnemy;
class CScreen;
class CWorld;

class CWorldSeams {
 public:
  virtual ~CWorldSeams() = default;

  // Waits for the enemies' AI controllers: every zone controller of the zone
  // record takes the command value.
  virtual void ZoneCommand(CWorld&, int32_t record, int32_t value) {}
  // Waits for the enemies' AI controllers: every active controller of the
  // kind thinks.
  virtual void ThinkBrains(CWorld&, int32_t kind) {}
};

// The seams every world starts with.
CWorldSeams* DefaultWorldSeams();

// The front end's makers of the screens the world shows. The game object
// installs the front end's; until then each maker below answers null.
struct CWorldScreenMakers {
  CScreen* (*retryDialog)();
  CScreen* (*resultsScreen)();
  CScreen* (*gameCompleteScreen)();
  CScreen* (*videoState)(const char* text, int32_t value1, int32_t value2);
  // The screen a chest shows when it has opened, turned by the chest's heading.
  CScreen* (*chestOpenedScreen)(int32_t angle);
  // The screen of an enemy that dies in a combat event.
  CScreen* (*combatEventScreen)(CEnemy* enemy);
};
// Null takes the makers out again.
void SetWorldScreenMakers(const CWorldScreenMakers* makers);
const CWorldScreenMakers* WorldScreenMakers();

// The screens through the installed makers; null without makers or memory.
namespace world_screens {
CScreen* RetryDialog();
CScreen* ResultsScreen();
CScreen* GameCompleteScreen();
CScreen* VideoState(const char* text, int32_t value1, int32_t value2);
CScreen* ChestOpenedScreen(int32_t angle);
CScreen* CombatEventScreen(CEnemy* enemy);
}  // namespace world_screens
