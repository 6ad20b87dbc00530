// Whether the hero (or the rider) stays in view through the moments where
// players lost sight of him. A whole run takes a shot of the screen every
// three frames (188 ms) through each such moment, named
// `view_WHO_MOMENT_MS.ppm` (WHO `hero`, `rider` or `lady`, MOMENT a word, MS the
// run's clock; in_view_shots, tests/support/headless_run.cmake). He wears
// the only red of the levels (the rider too, on his mount): the fighter's
// eyes find him as a patch of it of some size, at least its own height
// above the 3D view's foot (nearer, the rest of him, his legs or his
// mount, is cut off there: out of the picture but for his head and
// shoulders), and the Lady, on her turns, as a patch of her violet. A view
// faded to black (the closing bars, the fade as control passes) is no
// look; a look that shows him with most of his red under a message's words
// misses him. A shot may miss him for a moment (a foe or a post passing
// between him and the eye, a hurt
// rider's blink, which leaves him out of every other frame: the shots, an
// odd number of frames apart, fall on its drawn and its undrawn frames by
// turns), but never two shots of one moment in a row (about half a second).
// On the rides a beast's crimson over the rider or against him (a pouncer
// risen straddling him, over his shoulder) misses him as much as a foe in
// front of him would: a beast must rise clear of him.
#pragma once

#include <string>
#include <vector>

#include "tests/pilot/screen.h"

namespace pilot {

// A shot of a moment: the run's clock and the picture.
struct MomentLook {
  long ms = 0;
  Picture screen;
};

// What the looks of one moment show: a line for each look that missed him,
// and whether he was hidden from two looks in a row (or from all of them).
struct MomentSight {
  std::vector<std::string> missed;
  bool hidden = false;
};
MomentSight SeeThroughMoment(const std::string& moment, std::vector<MomentLook> looks, const Build& build);

// Reads the shots of every moment in `folder` and sees through each; the
// report names every miss, and false where a moment hid him (or the folder
// holds no such shots, or one cannot be read).
bool SeeThroughMoments(const std::string& folder, const Build& build, std::string* report);

}  // namespace pilot
