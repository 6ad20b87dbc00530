// The in-view check on small pictures: a grey view with the hero's red
// (a patch of 10 x 10), the same patch too near the view's foot for the
// rest of him (8 rows below it: cut off), without it, or faded to black.
#include "tests/pilot/in_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pilot/test_pictures.h"

namespace {

using pilot_test::Colour;

enum class Shows { kHero, kCutOff, kNothing, kBlack };

pilot::MomentLook Look(long ms, Shows shows) {
  pilot::MomentLook look;
  look.ms = ms;
  look.screen =
      pilot_test::PlainPicture(120, 80, shows == Shows::kBlack ? Colour{0, 0, 0} : Colour{90, 100, 110});
  if (shows == Shows::kHero) pilot_test::Paint(look.screen, 50, 30, 60, 40, Colour{200, 30, 30});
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

}  // namespace
