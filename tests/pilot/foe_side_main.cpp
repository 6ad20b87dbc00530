// foe_side FOLDER PREFIX LOG FOE [upright]: whether the shots FOLDER/PREFIX_MS.ppm
// draw the foe FOE (captain, champion or giant) on the side of the hero
// where the run log LOG puts him on the road, through a fight in which he
// went past the hero (tests/pilot/foe_side.h); "upright" for the portrait
// build's frame. Prints each shot's judgement; exits 1 where one drew him on
// the wrong side, or he was not judged on both sides.
#include <cstdio>
#include <string>

#include "tests/pilot/foe_side.h"

int main(int argc, char** argv) {
  const bool upright = argc == 6 && std::string(argv[5]) == "upright";
  if (argc != 5 && !upright) {
    std::fprintf(stderr, "usage: foe_side FOLDER PREFIX LOG FOE [upright]\n");
    return 2;
  }
  // The portrait build's frame stands as the screen does, its 3D view the
  // top three quarters; the others lie turned on it, all view.
  const pilot::Build build = upright ? pilot::Build{false, 0.75} : pilot::Build{};
  std::string report;
  const bool kept = pilot::FoeKeepsItsSide(argv[1], argv[2], argv[3], argv[4], build, &report);
  std::printf("%s", report.c_str());
  return kept ? 0 : 1;
}
