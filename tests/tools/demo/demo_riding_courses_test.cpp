// The riding levels' courses, gate by gate as the levels place them: a gate
// reads plainly only some 3.5 s before it reaches the rider, time enough for
// a player to react and cross the band once, not to cross it and then climb
// or sink as well. So each gate asks one move (a side or a height) from
// where the one before left him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/support/character_test_access.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/objects/prop.h"

namespace {

struct RidingLevel {
  int32_t chapter, level;
};
void PrintTo(const RidingLevel& l, std::ostream* os) {
  *os << "chapter " << l.chapter << ", level " << l.level;
}

class DemoRidingCourses : public DemoRidingFixture, public ::testing::WithParamInterface<RidingLevel> {};

// Where he comes to rest in his band: its edges, or the middle he starts in.
struct Place {
  int32_t x, z;
};

TEST_P(DemoRidingCourses, EachGateAsksOneMoveFromWhereTheLastLeftHim) {
  LoadRiding(GetParam().chapter, GetParam().level);
  const CActorRider& rider = *Inside(*world).rider;
  // The gates' pieces, row by row along the track.
  std::vector<const CollisionBox*> pieces;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    const auto* prop = static_cast<const CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop != nullptr && prop->Kind() == PROP_STAND_AREA && prop->box != nullptr)
      pieces.push_back(prop->box);
  }
  std::sort(pieces.begin(), pieces.end(), [](const auto* a, const auto* b) { return a->minY < b->minY; });
  const auto clear = [&](const Place& p, size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
      const CollisionBox& b = *pieces[i];
      if (LevelToFixed(p.x + Inside(rider).boxOffsets[0]) <= b.maxX &&
          b.minX <= LevelToFixed(p.x + Inside(rider).boxOffsets[1]) &&
          LevelToFixed(p.z + Inside(rider).boxOffsets[4]) <= b.maxZ &&
          b.minZ <= LevelToFixed(p.z + Inside(rider).boxOffsets[5]))
        return false;
    }
    return true;
  };
  const int32_t hx = Inside(rider).home[0], hz = Inside(rider).home[2];
  Place at{hx, hz};
  int gates = 0;
  for (size_t first = 0; first < pieces.size();) {
    size_t end = first;
    while (end < pieces.size() && pieces[end]->minY == pieces[first]->minY) ++end;
    ++gates;
    SCOPED_TRACE(testing::Message() << "the gate " << ((pieces[first]->minY + 0x8000) >> 16) << " m ahead");
    // The fewest moves that bring him to a place clear of its pieces.
    int fewest = 3;
    Place next = at;
    for (int32_t x : {hx - kRiderBandX, at.x, hx + kRiderBandX}) {
      for (int32_t z : {hz - kRiderBandZ, at.z, hz + kRiderBandZ}) {
        const Place p{x, z};
        const int moves = (x != at.x ? 1 : 0) + (z != at.z ? 1 : 0);
        if (moves < fewest && clear(p, first, end)) {
          fewest = moves;
          next = p;
        }
      }
    }
    EXPECT_EQ(fewest, 1);
    at = next;
    first = end;
  }
  EXPECT_GE(gates, 9);
}

INSTANTIATE_TEST_SUITE_P(TheThreeTracks, DemoRidingCourses,
                         ::testing::Values(RidingLevel{3, 0}, RidingLevel{5, 0}, RidingLevel{5, 1}));

}  // namespace
