// What the level set-up takes from the enemies still to come: the AI
// controllers that zone records bind. Each answers "nothing" until the
// enemies land.
#pragma once

#include <cstdint>

class CWorld;
class CAIBrain;
struct LevelRecord;

namespace level_seams {

// Waits for the enemies' AI controllers: a controller of a kind bound to a
// zone record, or null when there is none to take.
CAIBrain* TakeZoneBrain(CWorld* world, int32_t kind, LevelRecord* record);
// Waits for the enemies' AI controllers: frees the pooled controllers of
// every kind.
void FreeAllBrains(CWorld* world);

}  // namespace level_seams
