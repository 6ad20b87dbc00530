// Which side of the hero his foe is drawn on, against where the run log puts
// the two on the road. Through a fight the camera stands on the road's near
// side, so a foe farther along the road (+x) than the hero is drawn to his
// right and one behind him to his left, whichever of them has gone past the
// other: the pad's right arm leads toward the right of the picture all
// through. A camera that went round to the road's far side as they passed
// would draw the foe on the wrong side of him, and the check fails there.
#pragma once

#include <string>
#include <vector>

#include "tests/pilot/screen.h"

namespace pilot {

// Where the run log last put the hero and the foe before a moment: the hero's
// line "MS hero STATE X Y Z" and the boss's "MS boss 0 STATE HEALTH X Y Z
// KILLS", each written as its state changes.
struct RoadPlaces {
  bool heroKnown = false, foeKnown = false;
  int heroState = 0;
  long heroX = 0, foeX = 0;
};
RoadPlaces PlacesAt(const std::vector<std::string>& log, long ms);

// One shot judged: the side of the hero (+1 right, -1 left) the log gives the
// foe and the side he is drawn on; unjudged where the two stand too near
// together to tell, the hero may be on his way between two lines of the log,
// or the shot shows either of them not at all, or draws them over each other.
struct SideLook {
  long ms = 0;
  bool judged = false;
  int onRoad = 0, drawn = 0;
};
// FOE names the foe's colour (captain, champion or giant).
SideLook JudgeSide(const Picture& shot, long ms, const std::vector<std::string>& log, const std::string& foe,
                   const Build& build);

// Judges every shot in FOLDER named PREFIX_MS.ppm against the run log LOG:
// true when each judged shot draws the foe on the side the log gives and
// the foe was judged on each side of the hero at least twice (he went past
// it while the shots looked). The report names every shot's judgement.
bool FoeKeepsItsSide(const std::string& folder, const std::string& prefix, const std::string& logPath,
                     const std::string& foe, const Build& build, std::string* report);

}  // namespace pilot
