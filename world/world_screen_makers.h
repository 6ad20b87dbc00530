// The screens the world's frame shows, made by the front end.
#pragma once

#include <cstdint>

class CEnemy;
class CScreen;
class CWorldGame;

// The front end's makers of the screens the world shows, which the front end
// hands down on the game (CWorldGame::UseScreenMakers).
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

// The screens through the makers the game was handed; null without a game,
// without makers or without memory.
namespace world_screens {
CScreen* RetryDialog(const CWorldGame* game);
CScreen* ResultsScreen(const CWorldGame* game);
CScreen* GameCompleteScreen(const CWorldGame* game);
CScreen* VideoState(const CWorldGame* game, const char* text, int32_t value1, int32_t value2);
CScreen* ChestOpenedScreen(const CWorldGame* game, int32_t angle);
CScreen* CombatEventScreen(const CWorldGame* game, CEnemy* enemy);
}  // namespace world_screens
