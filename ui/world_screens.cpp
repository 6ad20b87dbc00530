// The front end's screens that the world puts on the stack when a level ends.
#include "ui/menus/yes_no_dialog.h"
#include "world/update_seams.h"

CScreen* NewRetryDialog() {
  return new CRetryDialog;
}

// The level results screen comes with the front end's results; until then
// there is nothing to show (the game shows its fallback screen).
CScreen* NewResultsScreen() {
  return nullptr;
}

// The game-complete screen comes with the front end's video screens.
CScreen* NewGameCompleteScreen() {
  return nullptr;
}

// The video screen comes with the front end's video screens.
CScreen* NewVideoState(const char*, int32_t, int32_t) {
  return nullptr;
}
