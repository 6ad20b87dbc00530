#include "world/world_screen_makers.h"

namespace {
const CWorldScreenMakers* g_screenMakers = nullptr;
}  // namespace

void SetWorldScreenMakers(const CWorldScreenMakers* makers) {
  g_screenMakers = makers;
}
const CWorldScreenMakers* WorldScreenMakers() {
  return g_screenMakers;
}

namespace world_screens {
CScreen* RetryDialog() {
  return g_screenMakers != nullptr ? g_screenMakers->retryDialog() : nullptr;
}
CScreen* ResultsScreen() {
  return g_screenMakers != nullptr ? g_screenMakers->resultsScreen() : nullptr;
}
CScreen* GameCompleteScreen() {
  return g_screenMakers != nullptr ? g_screenMakers->gameCompleteScreen() : nullptr;
}
CScreen* VideoState(const char* text, int32_t value1, int32_t value2) {
  return g_screenMakers != nullptr ? g_screenMakers->videoState(text, value1, value2) : nullptr;
}
CScreen* ChestOpenedScreen(int32_t angle) {
  return g_screenMakers != nullptr ? g_screenMakers->chestOpenedScreen(angle) : nullptr;
}
CScreen* CombatEventScreen(CEnemy* enemy) {
  return g_screenMakers != nullptr ? g_screenMakers->combatEventScreen(enemy) : nullptr;
}
}  // namespace world_screens
