#include "tools/demo/demo_riding_pass.h"

#include "tools/demo/demo_data.h"

namespace tools {

namespace {

// The track: three segments of geometry nodes (0-8, 9-16, 17-29), drawing
// the first riding level's roads of 15, 15 and 30 m.
constexpr FoesTrackSegment kPassSegments[3] = {{2, 9}, {3, 8}, {1, 13}};

}  // namespace

Bytes BuildRidingPassLevel() {
  return BuildFoesTrackLevel(kPassSegments, kRidingPassFoes, kRidingPassCourse, kRidingPassExit,
                             kRidingPassExitTarget);
}

Bytes BuildRidingPassSave(int language) {
  return BuildSaveAt(language, kRidingPassChapter, kRidingPassLevel);
}

}  // namespace tools
