// Every foe the results count is seen to fall: the shots of a whole-demo
// run around each fall (tests/support/fall_shots.cmake) read by a player's
// eyes. The run sets KARVESSA_FALL_SHOTS to the shots' folder (NAME-MS.ppm),
// KARVESSA_FALL_LOG to its log and KARVESSA_FALL_BUILD to plain, wide or
// portrait; skipped without them.
//
// The moment of each fall is the log's: the first line after its level's
// start that names the foe felled (its health gone, or its falling state).
// From then, for a second and a half and more, every shot shows the felled
// foe in its own colour in the 3D view: the keeper's sea green, the riding
// beasts' crimson, the captain's purple, the champion's lime, the giant's
// magenta. A felled boss
// on foot goes down onto its back: from a second after its fall every shot
// that shows it clear of a message shows it lying (wider than it is high),
// and it still lies there in some such shot later than that, until the
// level's results. A felled boss stays in view where it lies, in every shot
// from its fall until the hero leaves the level (the log's "level time"
// line): the camera keeps it in the picture beside him all that while.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/screen.h"

namespace {

bool KeeperSeaGreen(int r, int g, int b) {
  // The keeper's hide, lit or shaded: blue a little above green, hardly any
  // red (the stone walls are grey, the night sky has as much red as green,
  // the shield button's teal far more red).
  return g >= 30 && b >= g && b <= 2 * g && 4 * r <= g;
}

bool BeastCrimson(int r, int g, int b) {
  // The riding beasts' hide: red with some blue and next to no green (the
  // rider's red has more green than blue, his mount's violet as much blue
  // as red).
  return r >= 25 && b > g && 8 * g <= r && 2 * b < r && 6 * b >= r;
}

bool GiantShade(int r, int g, int b) {
  // The giant's magenta as it shows lit and, lying on its back, shaded:
  // red and blue well above green, blue under red (the Lady's violet has
  // more blue than red, the hero's red hardly any blue, the tables' brown
  // far more green).
  return r >= 30 && 5 * g <= 2 * r && 20 * b >= 9 * r && 10 * b <= 9 * r;
}

struct Fall {
  const char* name;    // its shots' names
  const char* level;   // the log's line as its level starts
  const char* felled;  // a piece of the log's line as it is felled
  bool (*colour)(int, int, int);
  bool liesDown;
  // How long after its fall it must show (ms): a pouncer that the rider's
  // slash strikes beside him keeps his pace at the picture's edge, where the
  // touch pad or the track's side takes it from view sooner.
  long long seenMs = 1500;
};

// The foes the results count, as the demo brings them: the riding track's
// leaper, the captain (from his falling state, once the blow that fells him
// has made him reel), the keeper, the wild track's four beasts, the
// champion, the narrow pass's three beasts and the giant.
const Fall kFalls[] = {
    {"track", " level 3 0 0", " boss 1 8 ", BeastCrimson, false},
    {"captain", " level 2 1 0", " boss 0 17 0 ", pilot::CaptainPurple, true},
    {"keeper", " level 3 1 0", " boss 0 0 0 ", KeeperSeaGreen, false},
    {"runner", " level 5 0 0", " boss 0 8 ", BeastCrimson, false},
    {"leaper", " level 5 0 0", " boss 1 8 ", BeastCrimson, false},
    {"pouncer", " level 5 0 0", " boss 2 15 ", BeastCrimson, false, 1200},
    {"pouncer2", " level 5 0 0", " boss 3 15 ", BeastCrimson, false, 1200},
    {"champion", " level 4 1 0", " boss 0 15 0 ", pilot::ChampionLime, true},
    {"passleaper", " level 5 1 0", " boss 0 8 ", BeastCrimson, false},
    {"passpouncer", " level 5 1 0", " boss 1 15 ", BeastCrimson, false, 1200},
    {"passpouncer2", " level 5 1 0", " boss 2 15 ", BeastCrimson, false, 1200},
    {"giant", " level 6 0 0", " boss 0 7 ", GiantShade, true},
};

// The least patch that is a felled foe seen: twice the figures' own least
// (the narrow pass's leaper, felled 20 m ahead under a dark sky, shows some
// 60 pixels below the rider in its first second, 300 and more as the track
// brings it nearer).
constexpr int kLeastSeen = 50;
// From when a boss lies on its back.
constexpr long long kDownMs = 1000;
// The shots that prove a fall seen: those from a tenth of a second after it
// to a little past its seenMs, at least one for each 400 ms (the run shoots
// every 400 ms).
constexpr long long kFirstShotMs = 100, kPastSeenMs = 200, kShotEveryMs = 400;

long long MsOf(const std::string& line) {
  return std::strtoll(line.c_str(), nullptr, 10);
}

struct Moments {
  long long fall = -1, end = -1, results = -1;
};

Moments FindFall(const std::vector<std::string>& lines, const Fall& fall) {
  Moments m;
  bool inLevel = false;
  for (const std::string& line : lines) {
    const std::string level = fall.level;
    if (line.size() >= level.size() && line.compare(line.size() - level.size(), level.size(), level) == 0) {
      inLevel = true;
    } else if (inLevel && m.fall < 0 && line.find(fall.felled) != std::string::npos) {
      m.fall = MsOf(line);
    } else if (m.fall >= 0 && m.end < 0 && line.find(" level time ") != std::string::npos) {
      m.end = MsOf(line);
    } else if (m.fall >= 0 && line.find(" screen 0 CResultsScreen") != std::string::npos) {
      m.results = MsOf(line);
      break;
    }
  }
  return m;
}

using Shot = pilot::NamedShot;

bool Lying(const pilot::Figure& f) {
  return 2 * (f.right - f.left + 1) >= 3 * f.Height();
}

// The run the environment names: its shots' folder, its log's lines and its
// build; false where it names none.
struct GivenRun {
  std::string folder;
  std::vector<std::string> lines;
  pilot::Build build;
};
bool ReadGivenRun(GivenRun* run) {
  const char* folder = std::getenv("KARVESSA_FALL_SHOTS");
  const char* log = std::getenv("KARVESSA_FALL_LOG");
  const char* buildName = std::getenv("KARVESSA_FALL_BUILD");
  if (folder == nullptr || log == nullptr || buildName == nullptr) return false;
  run->folder = folder;
  run->build = pilot::BuildNamed(buildName);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) run->lines.push_back(line);
  return true;
}

// Looks at each shot of `fall` from a tenth of a second after it up to its
// level's results: `look(after, view, path)`, `after` the milliseconds since
// the fall.
template <typename Look>
void LookAtFall(const GivenRun& run, const Fall& fall, Look look) {
  const Moments at = FindFall(run.lines, fall);
  ASSERT_GE(at.fall, 0) << "no fall in the log";
  for (const Shot& shot : pilot::ShotsNamed(run.folder, fall.name)) {
    const long long after = shot.ms - at.fall;
    if (after < kFirstShotMs || (at.results >= 0 && shot.ms >= at.results)) continue;
    pilot::Picture picture;
    ASSERT_TRUE(pilot::ReadPpm(shot.path, &picture)) << shot.path;
    look(after, pilot::View(picture, run.build), shot.path);
  }
}

TEST(FallShots, EveryCountedFoeIsSeenToFallAndABossStaysDown) {
  GivenRun run;
  if (!ReadGivenRun(&run)) GTEST_SKIP() << "no run's shots given";
  ASSERT_FALSE(run.lines.empty()) << "an empty log";
  for (const Fall& fall : kFalls) {
    SCOPED_TRACE(fall.name);
    int seenShots = 0, lyingLater = 0;
    // A boss lies in view until the level ends; the last shot so judged.
    const Moments at = FindFall(run.lines, fall);
    const long long endAfter = fall.liesDown && at.end >= 0 ? at.end - at.fall : -1;
    long long lastJudged = -1;
    LookAtFall(run, fall, [&](long long after, const pilot::View& view, const std::string& path) {
      const pilot::FoeSight foe = pilot::SeeFoe(view, run.build, fall.colour);
      if (after <= fall.seenMs + kPastSeenMs) ++seenShots;
      if (after <= fall.seenMs + kPastSeenMs || after < endAfter) {
        lastJudged = std::max(lastJudged, after);
        EXPECT_TRUE(foe.figure.seen && foe.figure.count >= kLeastSeen)
            << path << ": not in view " << after << " ms after its fall (" << foe.figure.count << " pixels)";
      }
      // Lying is judged where no message's band lies over the view.
      if (!fall.liesDown || after < kDownMs || !foe.figure.seen || pilot::MessageShows(view)) return;
      EXPECT_TRUE(Lying(foe.figure)) << path << ": standing " << after << " ms after its fall ("
                                     << foe.figure.right - foe.figure.left + 1 << " wide, "
                                     << foe.figure.Height() << " high)";
      if (after > fall.seenMs) ++lyingLater;
    });
    EXPECT_GE(seenShots, fall.seenMs / kShotEveryMs)
        << "too few shots in the first " << fall.seenMs << " ms of its fall (moved by the timetable?)";
    if (fall.liesDown) EXPECT_GE(lyingLater, 1) << "not seen lying later than " << fall.seenMs << " ms";
    if (fall.liesDown) {
      EXPECT_GE(endAfter, 0) << "the level does not end after its fall";
      EXPECT_GE(lastJudged, endAfter - kShotEveryMs) << "the shots stop " << endAfter - lastJudged
                                                     << " ms before the level ends (moved by the timetable?)";
    }
  }
}

// A felled boss's narrator word leaves the fall in view: in every shot of
// the falls (from a tenth of a second after it, up to the level's results)
// in which a message's words show, the hero is not under them (at most a
// quarter of his red in the box round its letters), nor is the felled boss
// wherever it is in view; and some such shot shows each of them beside the
// words, so that the word was seen with the fall.
bool MostlyClear(const pilot::Cover& cover) {
  return 3 * cover.inside <= cover.outside;
}

TEST(FallShots, ABossesWordLeavesHimAndTheHeroInView) {
  GivenRun run;
  if (!ReadGivenRun(&run)) GTEST_SKIP() << "no run's shots given";
  ASSERT_FALSE(run.lines.empty()) << "an empty log";
  // The least of the hero's red that is him seen (the fighter's eyes' own
  // least for a figure).
  constexpr int kLeastHero = 25;
  for (const Fall& fall : kFalls) {
    if (!fall.liesDown) continue;
    SCOPED_TRACE(fall.name);
    int words = 0, heroBeside = 0, bossBeside = 0;
    LookAtFall(run, fall, [&](long long, const pilot::View& view, const std::string& path) {
      const pilot::Region box = pilot::MessageWords(view);
      if (box.x1 <= box.x0) return;
      ++words;
      // (As the level closes its bars take him from view, words and all.)
      const pilot::Cover hero = pilot::CoveredBy(view, run.build, box, pilot::HeroRed);
      EXPECT_TRUE(MostlyClear(hero)) << path << ": the hero under the message's words (" << hero.inside
                                     << " pixels of him under them, " << hero.outside << " beside)";
      if (hero.outside >= kLeastHero && MostlyClear(hero)) ++heroBeside;
      const pilot::Cover boss = pilot::CoveredBy(view, run.build, box, fall.colour);
      if (boss.inside + boss.outside < kLeastSeen) return;
      EXPECT_TRUE(MostlyClear(boss)) << path << ": the felled boss under the message's words (" << boss.inside
                                     << " pixels of it under them, " << boss.outside << " beside)";
      if (boss.outside >= kLeastSeen && MostlyClear(boss)) ++bossBeside;
    });
    EXPECT_GE(words, 1) << "no shot shows the narrator's word (moved by the timetable?)";
    EXPECT_GE(heroBeside, 1) << "no shot shows the hero beside the narrator's word";
    EXPECT_GE(bossBeside, 1) << "no shot shows the felled boss beside the narrator's word";
  }
}

// The captain's stone marks where it will land from his call on: its
// shadow, a black square a little wider than the stone, lies on the floor
// under it while it hangs. In each shot of the first second of a call
// (fall_shots.cmake's shoot_stones: shots 250 ms apart from 250 ms after
// it) that shows the stone, the pure black below it (nothing else in the
// yard is drawn black: the hero's own shadow under his feet is dark grey and
// half the stone's width) spreads at least as wide as the stone, within a
// stone's width either side of it and less than six of its heights below it
// (the floor lies some four below it, the boss bar farther). Later the hero
// runs from under it, and the camera that follows him may take the shadow
// under the touch pad before the stone falls, 3 s after the call.
bool ShadowBlack(int r, int g, int b) {
  return r <= 12 && g <= 12 && b <= 12;
}

TEST(FallShots, TheCaptainsStoneShowsWhereItWillLand) {
  const char* folder = std::getenv("KARVESSA_FALL_SHOTS");
  const char* buildName = std::getenv("KARVESSA_FALL_BUILD");
  if (folder == nullptr || buildName == nullptr) GTEST_SKIP() << "no run's shots given";
  const pilot::Build build = pilot::BuildNamed(buildName);
  std::vector<Shot> shots = pilot::ShotsNamed(folder, "stone");
  std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.ms < b.ms; });
  constexpr long long kCallsApartMs = 1000, kFirstSecondShots = 4;
  int stonesSeen = 0;
  long long ofCall = 0, previous = -kCallsApartMs;
  for (const Shot& shot : shots) {
    ofCall = shot.ms - previous > kCallsApartMs ? 0 : ofCall + 1;
    previous = shot.ms;
    if (ofCall >= kFirstSecondShots) continue;
    pilot::Picture picture;
    ASSERT_TRUE(pilot::ReadPpm(shot.path, &picture)) << shot.path;
    const pilot::View view(picture, build);
    const pilot::Figure stone = pilot::SeeStone(view, build);
    if (!stone.seen) continue;
    ++stonesSeen;
    const int width = stone.right - stone.left + 1;
    const pilot::Region fight = pilot::FightRegion(view, build);
    const pilot::Region under = {std::max(0, stone.left - width), stone.bottom + 1,
                                 std::min(view.width, stone.right + width + 1),
                                 std::min(fight.y1, stone.bottom + 1 + 6 * stone.Height())};
    int count = 0, left = view.width, right = -1;
    for (int y = under.y0; y < under.y1; ++y)
      for (int x = under.x0; x < under.x1; ++x) {
        int r = 0, g = 0, b = 0;
        view.At(x, y, &r, &g, &b);
        if (!ShadowBlack(r, g, b)) continue;
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    EXPECT_GE(right - left + 1, width)
        << shot.path << ": no shadow as wide as the stone under it (" << count << " black pixels, "
        << std::max(0, right - left + 1) << " wide, the stone " << width << ")";
  }
  EXPECT_GE(stonesSeen, 8) << "too few shots show the stone in the first second of its call (moved by the "
                              "timetable?)";
}

// As the Lady's turn in the giant's hall ends, the banner that names the
// hero takes the place of her message (fall_shots.cmake's shoot_hand_back:
// the shots of the 1.8 s before the run answers it): no shot shows the
// banner's band with a message's band in the view's lower part, where the
// banner's "tap to go on" shows, and some shots show the banner.
TEST(FallShots, TheBannerThatHandsBackShowsAlone) {
  const char* folder = std::getenv("KARVESSA_FALL_SHOTS");
  const char* buildName = std::getenv("KARVESSA_FALL_BUILD");
  if (folder == nullptr || buildName == nullptr) GTEST_SKIP() << "no run's shots given";
  const pilot::Build build = pilot::BuildNamed(buildName);
  int banners = 0;
  for (const Shot& shot : pilot::ShotsNamed(folder, "handback")) {
    pilot::Picture picture;
    ASSERT_TRUE(pilot::ReadPpm(shot.path, &picture)) << shot.path;
    const pilot::View view(picture, build);
    if (!pilot::BannerShows(view)) continue;
    ++banners;
    EXPECT_FALSE(pilot::MessageShows(view)) << shot.path << ": a message shows with the banner";
  }
  EXPECT_GE(banners, 3) << "the banner is not seen (moved by the timetable?)";
}

}  // namespace
