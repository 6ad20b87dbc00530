// in_view FOLDER [upright]: whether the hero (or the rider) stays in view
// in the shots a whole run took into FOLDER through its moments
// (tests/pilot/in_view.h); "upright" for the portrait build's frame, which
// stands as the screen does, its 3D view the top three quarters. Prints
// each miss and each moment; exits 1 where one hid him.
#include <cstdio>
#include <string>

#include "tests/pilot/in_view.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: in_view FOLDER [upright]\n");
    return 2;
  }
  pilot::Build build;
  if (argc == 3 && std::string(argv[2]) == "upright") build = {false, 0.75};
  std::string report;
  const bool seen = pilot::SeeThroughMoments(argv[1], build, &report);
  std::fputs(report.c_str(), stdout);
  return seen ? 0 : 1;
}
