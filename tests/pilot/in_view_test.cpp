// The in-view check on small pictures: a grey view with the hero's red
// (a patch of 10 x 10), the same patch too near the view's foot for the
// rest of him (8 rows below it: cut off), without it, or faded to black;
// and, for the rider, a riding beast's crimson (a patch of 30 x 12) across
// him or clear of him at his side.
#include "tests/pilot/in_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pilot/test_pictures.h"

namespace {

using pilot_test::Colour;

enum class Shows { kHero, kCutOff, kNothing, kBlack, kBeastOver, kBeastBeside };

pilot::MomentLook Look(long ms, Shows shows) {
  pilot::MomentLook look;
  look.ms = ms;
  look.screen =
      pilot_test::PlainPicture(120, 80, shows == Shows::kBlack ? Colour{0, 0, 0} : Colour{90, 100, 110});
  if (shows == Shows::kHero || shows == Shows::kBeastOver || shows == Shows::kBeastBeside)
    pilot_test::Paint(look.screen, 50, 30, 60, 40, Colour{200, 30, 30});
  // Behind him, the beast's hide straddles him from his waist to under his
  // mount; beside him it stands a body's width away.
  if (shows == Shows::kBeastOver) {
    pilot_test::Paint(look.screen, 40, 36, 50, 48, Colour{115, 0, 41});
    pilot_test::Paint(look.screen, 60, 36, 70, 48, Colour{115, 0, 41});
    pilot_test::Paint(look.screen, 50, 40, 60, 48, Colour{115, 0, 41});
  }
  if (shows == Shows::kBeastBeside) pilot_test::Paint(look.screen, 70, 36, 100, 48, Colour{115, 0, 41});
  if (shows == Shows::kCutOff) pilot_test::Paint(look.screen, 50, 62, 60, 72, Colour{200, 30, 30});
  return look;
}

struct Case {
  const char* what;
  std::vector<Shows> looks;
  bool hidden;
  size_t missed;
};

TEST(InView, HiddenOnlyFromTwoLooksInARowOrFromAll) {
  using enum Shows;
  const Case cases[] = {
      {"always seen", {kHero, kHero, kHero}, false, 0},
      {"missed for a moment, twice", {kHero, kNothing, kHero, kNothing, kHero}, false, 2},
      {"missed from two in a row", {kHero, kNothing, kNothing, kHero}, true, 2},
      {"a fade to black is no look", {kHero, kBlack, kBlack, kHero, kNothing, kHero}, false, 1},
      {"a miss on each side of a fade", {kHero, kNothing, kBlack, kNothing, kHero}, true, 2},
      {"never seen", {kBlack, kNothing}, true, 1},
      {"cut off by the view's foot for a moment", {kHero, kCutOff, kHero}, false, 1},
      {"cut off by the view's foot two looks in a row", {kHero, kCutOff, kCutOff, kHero}, true, 2},
  };
  const pilot::Build build{false, 1.0};
  for (const Case& c : cases) {
    std::vector<pilot::MomentLook> looks;
    // Handed out of the clock's order: the check puts them in order.
    for (size_t i = c.looks.size(); i-- > 0;)
      looks.push_back(Look(1000 + 188 * static_cast<long>(i), c.looks[i]));
    const pilot::MomentSight sight = pilot::SeeThroughMoment("view_hero_test", looks, build);
    EXPECT_EQ(sight.hidden, c.hidden) << c.what;
    EXPECT_EQ(sight.missed.size(), c.missed) << c.what;
  }
}

// A rider's moment: a beast across him hides him as a post before him
// does, for a moment or, two looks in a row, for good; one that rises
// clear of him at his side hides nothing.
TEST(InView, ABeastAcrossTheRiderCoversHimOneBesideHimDoesNot) {
  using enum Shows;
  const Case cases[] = {
      {"beside him", {kHero, kBeastBeside, kBeastBeside, kHero}, false, 0},
      {"across him for a moment", {kHero, kBeastOver, kHero}, false, 1},
      {"across him two looks in a row", {kHero, kBeastOver, kBeastOver, kHero}, true, 2},
  };
  const pilot::Build build{false, 1.0};
  for (const Case& c : cases) {
    std::vector<pilot::MomentLook> looks;
    for (size_t i = 0; i < c.looks.size(); ++i)
      looks.push_back(Look(1000 + 188 * static_cast<long>(i), c.looks[i]));
    const pilot::MomentSight sight = pilot::SeeThroughMoment("view_rider_test", looks, build);
    EXPECT_EQ(sight.hidden, c.hidden) << c.what;
    EXPECT_EQ(sight.missed.size(), c.missed) << c.what;
    // The hero's moments ask nothing of beasts.
    EXPECT_FALSE(pilot::SeeThroughMoment("view_hero_test", looks, build).hidden) << c.what;
  }
}

}  // namespace
