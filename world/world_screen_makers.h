// The screens the world's frame shows, made by the front end.
#pragma once

#include <cstdint>

class CEnemy;
class CScreen;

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
