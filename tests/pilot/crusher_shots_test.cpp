// The crusher on the second level is seen coming down on the hero it
// crushes: the shots of a run in which he stands on its yellow patch until
// it falls (tests/runs/crusher_sight_road.cmake), read by a player's eyes.
// The run sets KARVESSA_CRUSHER_SHOTS to the shots' folder (crusher-MS.ppm),
// KARVESSA_CRUSHER_LOG to its log and KARVESSA_CRUSHER_BUILD to plain, wide
// or portrait; skipped without them.
//
// The moment of the crush is the log's: his health gone. Through the half
// second before it every shot shows the crusher's dark brown block in the
// 3D view, over the hero: wherever his red tunic shows, its middle lies
// within the block's width, so that the block he sees falling is the one
// that strikes him, not one beside him; coming down in front of him, the
// block may hide him, but not in every shot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/screen.h"

namespace {

// The crusher's dark brown, lit or shaded: red about twice the green, blue
// about the green (the blocks' pinkish grey has far more green, the pit's
// earth less blue, the hero's red hardly any green).
bool CrusherBrown(int r, int g, int b) {
  return r >= 40 && 10 * r >= 16 * g && 10 * r <= 26 * g && 5 * b >= 4 * g && 5 * b <= 6 * g;
}

constexpr long long kBlockSeenBeforeMs = 500;
constexpr int kLeastBlockSeen = 100;  // pixels of the block

pilot::Figure SeeCrusher(const pilot::View& view, const pilot::Build& build) {
  pilot::Figure f;
  for (const pilot::Blob& blob : pilot::Blobs(view, pilot::FightRegion(view, build),
                                              [](int r, int g, int b) { return CrusherBrown(r, g, b); })) {
    if (blob.count <= f.count) continue;
    f = {true, blob.left, blob.top, blob.right, blob.bottom, blob.count};
  }
  f.seen = f.count >= kLeastBlockSeen;
  return f;
}

// The hero: the largest patch of his red that fills a good part of its
// extent and is not a long thin line (the rope over the pit, as red, is
// one, slanting across the view or upright beside him).
pilot::Figure SeeHeroBesideTheRope(const pilot::View& view, const pilot::Build& build) {
  pilot::Figure f;
  for (const pilot::Blob& blob : pilot::Blobs(view, pilot::FightRegion(view, build),
                                              [](int r, int g, int b) { return pilot::HeroRed(r, g, b); })) {
    const int w = blob.right - blob.left + 1, h = blob.bottom - blob.top + 1;
    if (blob.count <= f.count || 10 * blob.count < 3 * w * h || h > 4 * w || w > 4 * h) continue;
    f = {true, blob.left, blob.top, blob.right, blob.bottom, blob.count};
  }
  f.seen = f.count >= 20;
  return f;
}

TEST(CrusherShots, TheBlockSeenFallingIsTheOneThatCrushesHim) {
  pilot::RunShots run;
  if (!pilot::RunShotsGiven("CRUSHER", &run)) GTEST_SKIP() << "no run's shots given";
  const pilot::Build& build = run.build;
  const std::string& log = run.log;
  long long crush = -1;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" health 0") != std::string::npos && line.size() >= 9 &&
        line.compare(line.size() - 9, 9, " health 0") == 0) {
      crush = std::strtoll(line.c_str(), nullptr, 10);
      break;
    }
  }
  ASSERT_GE(crush, 0) << "he was never crushed: " << log;
  int before = 0, at = 0, heroSeen = 0;
  for (const pilot::NamedShot& shot : pilot::ShotsNamed(run.folder, "crusher")) {
    const long long to = crush - shot.ms;
    if (to > kBlockSeenBeforeMs || to < -125) continue;
    pilot::Picture picture;
    ASSERT_TRUE(pilot::ReadPpm(shot.path, &picture)) << shot.path;
    const pilot::View view(picture, build);
    const pilot::Figure block = SeeCrusher(view, build);
    const pilot::Figure hero = SeeHeroBesideTheRope(view, build);
    EXPECT_TRUE(block.seen) << shot.path << ": the crusher not in view " << to << " ms before it strikes ("
                            << block.count << " pixels)";
    ++(to > 0 ? before : at);
    // Where he shows, he shows under the block; coming down in front of
    // him, it may hide him.
    if (!hero.seen) continue;
    ++heroSeen;
    EXPECT_TRUE(hero.Centre() >= block.left && hero.Centre() <= block.right)
        << shot.path << ": the block (" << block.left << " to " << block.right << ") beside the hero ("
        << hero.Centre() << ") " << to << " ms before it strikes";
  }
  EXPECT_GE(before, 7) << "too few shots before the crush";
  EXPECT_GE(at, 1) << "no shot of the crush";
  EXPECT_GE(heroSeen, 2) << "the hero hardly in view as the crusher fell";
}

}  // namespace
