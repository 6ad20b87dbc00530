// The front end's screens that the world puts on the stack when a level ends.
#include "ui/world_screens.h"

#include "ui/event_screens.h"
#include "ui/menus/results_screen.h"
#include "ui/menus/video_state.h"
#include "ui/menus/yes_no_dialog.h"

namespace {

// Each maker returns a newly allocated screen on every call.
CScreen* NewRetryDialog() {
  return new CRetryDialog;
}

CScreen* NewResultsScreen() {
  return new CResultsScreen;
}

CScreen* NewGameCompleteScreen() {
  return new CGameCompleteScreen;
}

// Passes the text and both values unchanged to the video screen.
CScreen* NewVideoState(const char* text, int32_t value1, int32_t value2) {
  return new CVideoState(text, value1, value2);
}

// The angle goes unchanged into the chest screen.
CScreen* NewChestOpenedScreen(int32_t angle) {
  return new CChestOpenedScreen(angle);
}

CScreen* NewCombatEventScreen(CEnemy* enemy) {
  return new CCombatEventScreen(enemy);
}

}  // namespace

// Aggregate initialisation is positional, so this order must match the field order of
// CWorldScreenMakers.
const CWorldScreenMakers kFrontEndWorldScreens = {NewRetryDialog, NewResultsScreen,     NewGameCompleteScreen,
                                                  NewVideoState,  NewChestOpenedScreen, NewCombatEventScreen};
