// The captain's fold for his breath stands out in every build: the shots of
// his yard's run (tests/runs/captain_fold_road.cmake) read by a player's
// eyes. The run sets KARVESSA_FOLD_SHOTS to the shots' folder (fold-MS.ppm,
// every 125 ms while the hero stands and the captain fights him),
// KARVESSA_FOLD_LOG to its log and KARVESSA_FOLD_BUILD to plain, wide or
// portrait; skipped without them.
//
// Bent over for his breath (his state 2, from 0.3 s in, once he has bent to
// it) he keeps at least 0.6 of the height he shows as he calls his stone
// just before (state 1, on the same spot under the same camera: his tallest
// shot of it), where folded flat over the ground he kept under half of it;
// and he leans at least twice as far as he ever does in his charge (state
// 14), so the two never read as one pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/screen.h"

namespace {

// The spans of the log's boss states: from the line naming one to the next
// line naming the boss.
struct Span {
  int state;
  long long from, to;
};

std::vector<Span> BossSpans(const std::string& path) {
  std::vector<Span> spans;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    long long at = 0;
    std::string what;
    int index = 0, state = 0;
    if (!(words >> at >> what >> index >> state) || what != "boss") continue;
    if (!spans.empty()) spans.back().to = at;
    spans.push_back({state, at, at});
  }
  if (!spans.empty()) spans.back().to = spans.back().from + 1000000;
  return spans;
}

// What one shot shows of the captain: the height of his purple, from his
// hose to his plume (every patch of it near the largest, as the arm hanging
// before him or his halberd may part his tabard from his hose), in pixels
// (0 where unseen), and his lean (the largest patch's top third from its
// bottom third, either way) by that patch's height.
struct Look {
  int height = 0;
  double lean = 0;
};

Look Seen(const std::string& path, const pilot::Build& build) {
  pilot::Picture picture;
  EXPECT_TRUE(pilot::ReadPpm(path, &picture)) << path;
  const pilot::View view(picture, build);
  const pilot::FoeSight captain = pilot::SeeFoe(view, build, pilot::CaptainPurple);
  Look seen;
  if (!captain.figure.seen) return seen;
  seen.lean = std::abs(static_cast<double>(captain.lean)) / captain.figure.Height();
  int top = captain.figure.top, bottom = captain.figure.bottom;
  const int reach = captain.figure.Height();
  const auto purple = [](int r, int g, int b) { return pilot::CaptainPurple(r, g, b); };
  for (const pilot::Blob& blob : pilot::Blobs(view, pilot::FightRegion(view, build), purple)) {
    if (blob.count < 2 || std::abs((blob.left + blob.right) / 2 - captain.figure.Centre()) > reach) continue;
    if (blob.bottom < captain.figure.top - reach || blob.top > captain.figure.bottom + reach) continue;
    top = std::min(top, blob.top);
    bottom = std::max(bottom, blob.bottom);
  }
  seen.height = bottom - top + 1;
  return seen;
}

// The shots of each span of `state` that ends before the shots do, from
// `settleMs` into it: the captain's
// heights (where seen) and the hero's tallest, his measure in that span
// (nobody moves through a call and a breath, and the hero stands in most
// shots of a charge).
struct Phase {
  std::vector<int> heights;
  std::vector<double> leans;
};

std::vector<Phase> Phases(const std::vector<Span>& spans, int state, long long settleMs,
                          const std::vector<pilot::NamedShot>& shots, const pilot::Build& build) {
  std::vector<Phase> phases;
  long long last = 0;
  for (const pilot::NamedShot& shot : shots) last = std::max(last, shot.ms);
  for (const Span& span : spans) {
    if (span.state != state || span.to > last) continue;
    Phase phase;
    for (const pilot::NamedShot& shot : shots) {
      if (shot.ms < span.from + settleMs || shot.ms >= span.to) continue;
      const Look seen = Seen(shot.path, build);
      if (seen.height > 0) {
        phase.heights.push_back(seen.height);
        phase.leans.push_back(seen.lean);
      }
    }
    if (!phase.heights.empty()) phases.push_back(phase);
  }
  return phases;
}

TEST(FoldShots, TheCaptainsFoldKeepsHisHeightAndLeansUnlikeHisCharge) {
  pilot::RunShots run;
  if (!pilot::RunShotsGiven("FOLD", &run)) GTEST_SKIP() << "no run's shots given";
  const pilot::Build& build = run.build;
  const std::vector<pilot::NamedShot> shots = pilot::ShotsNamed(run.folder, "fold");
  const std::vector<Span> spans = BossSpans(run.log);
  constexpr int kCall = 1, kBreath = 2, kCharge = 14;
  const std::vector<Phase> calls = Phases(spans, kCall, 0, shots, build);
  const std::vector<Phase> breaths = Phases(spans, kBreath, 300, shots, build);
  const std::vector<Phase> charges = Phases(spans, kCharge, 0, shots, build);
  ASSERT_GE(calls.size(), 2u) << "too few shots of his call (moved by the run?)";
  ASSERT_EQ(breaths.size(), calls.size()) << "a breath after his call without shots";
  ASSERT_GE(charges.size(), 1u) << "no shot of his charge";
  // His charge: the most it leans.
  double charge = 0;
  for (const Phase& phase : charges)
    charge = std::max(charge, *std::max_element(phase.leans.begin(), phase.leans.end()));
  for (size_t k = 0; k < calls.size(); ++k) {
    const int standing = *std::max_element(calls[k].heights.begin(), calls[k].heights.end());
    const int lowest = *std::min_element(breaths[k].heights.begin(), breaths[k].heights.end());
    const double bent = *std::min_element(breaths[k].leans.begin(), breaths[k].leans.end());
    std::printf(
        "%s breath %zu: standing %d px, bent over %d px at the least (%.2f of standing); leaning %.2f of "
        "his height at the least, in his charge %.2f at most\n",
        run.buildName.c_str(), k, standing, lowest, static_cast<double>(lowest) / standing, bent, charge);
    EXPECT_GE(breaths[k].heights.size(), 5u) << "breath " << k << ": too few shots";
    EXPECT_GE(lowest, 0.6 * standing) << "breath " << k << ": he folds too low to read (" << lowest
                                      << " px of " << standing << " standing)";
    EXPECT_GE(bent, 2 * charge) << "breath " << k << ": he leans no further than in his charge (" << bent
                                << " of his height against " << charge << ")";
  }
}

}  // namespace
