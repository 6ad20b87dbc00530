/*
 * Forwards each screen request to the matching function pointer in the makers the game holds, and
 * returns null when there is no game or the game has no makers. Each wrapper fetches the makers
 * through Makers, then calls one pointer with the caller's arguments unchanged.
 */
#include "world/world_screen_makers.h"

#include "world/world_game.h"

namespace {
// A null game gives null makers, so each wrapper below needs only one null test.
const CWorldScreenMakers* Makers(const CWorldGame* game) {
  return game != nullptr ? game->ScreenMakers() : nullptr;
}
}  // namespace

namespace world_screens {
CScreen* RetryDialog(const CWorldGame* game) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->retryDialog() : nullptr;
}
CScreen* ResultsScreen(const CWorldGame* game) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->resultsScreen() : nullptr;
}
CScreen* GameCompleteScreen(const CWorldGame* game) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->gameCompleteScreen() : nullptr;
}
// The text and both values pass through untouched to the front end's maker.
CScreen* VideoState(const CWorldGame* game, const char* text, int32_t value1, int32_t value2) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->videoState(text, value1, value2) : nullptr;
}
CScreen* ChestOpenedScreen(const CWorldGame* game, int32_t angle) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->chestOpenedScreen(angle) : nullptr;
}
CScreen* CombatEventScreen(const CWorldGame* game, CEnemy* enemy) {
  const CWorldScreenMakers* makers = Makers(game);
  return makers != nullptr ? makers->combatEventScreen(enemy) : nullptr;
}
}  // namespace world_screens
