#include "world/update_seams.h"

#include "world/world.h"

bool CWorldSeams::SequenceRunning(const CWorld& world) {
  return world.cutScene != 0;
}

CScreen* CWorldSeams::NewRetryDialog() {
  return ::NewRetryDialog();
}
CScreen* CWorldSeams::NewResultsScreen() {
  return ::NewResultsScreen();
}
CScreen* CWorldSeams::NewGameCompleteScreen() {
  return ::NewGameCompleteScreen();
}
CScreen* CWorldSeams::NewVideoState(const char* text, int32_t value1, int32_t value2) {
  return ::NewVideoState(text, value1, value2);
}

CWorldSeams* DefaultWorldSeams() {
  static CWorldSeams seams;
  return &seams;
}
