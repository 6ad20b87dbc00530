#include "tests/pilot/in_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/pilot/fight_eyes.h"

namespace pilot {

namespace {

// Whether nine in ten pixels of the 3D view are nearly black.
bool Dark(const View& view, const Build& build) {
  const Region region = FightRegion(view, build);
  long dark = 0, all = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      dark += r + g + b < 24 ? 1 : 0;
      ++all;
    }
  return 10 * dark >= 9 * all;
}

// Whether he shows whole in the 3D view: his red seen, with room below it
// for the rest of him (his legs, the rider's mount) of at least its own
// height above the view's foot, where the frame (or, upright, the panel
// below the view) cuts him off: a rider lowered out of the picture shows
// no more than his head and shoulders there.
bool InSight(const View& view, const Build& build, const Figure& hero) {
  return hero.seen && hero.bottom + hero.Height() < FightRegion(view, build).y1;
}

// Whether a riding beast covers the rider: its crimson over him or against
// him (in the box of his red widened by half its width either side, from
// its top down to its own height below it, where his mount is) of at least
// half as many pixels as his red. A beast that rises clear of him, even
// within his slash's reach, leaves that box to him.
bool Covered(const View& view, const Build& build, const Figure& rider) {
  const Region view3d = FightRegion(view, build);
  const int wide = (rider.right - rider.left + 1) / 2;
  const int x0 = std::max(view3d.x0, rider.left - wide), x1 = std::min(view3d.x1, rider.right + wide + 1);
  const int y0 = std::max(view3d.y0, rider.top), y1 = std::min(view3d.y1, rider.bottom + rider.Height() + 1);
  int crimson = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      crimson += RidingBeastCrimson(r, g, b) ? 1 : 0;
    }
  return 2 * crimson >= rider.count;
}

}  // namespace

MomentSight SeeThroughMoment(const std::string& moment, std::vector<MomentLook> looks, const Build& build) {
  std::sort(looks.begin(), looks.end(), [](const MomentLook& a, const MomentLook& b) { return a.ms < b.ms; });
  // The Lady's moments look for her violet, the others for his red; the
  // rider's, for his red uncovered by a beast.
  const bool lady = moment.rfind("view_lady_", 0) == 0;
  const bool rider = moment.rfind("view_rider_", 0) == 0;
  bool (*colour)(int, int, int) = lady ? LadyViolet : HeroRed;
  MomentSight sight;
  int missedInARow = 0, seen = 0;
  for (const MomentLook& look : looks) {
    const View view(look.screen, build);
    if (Dark(view, build)) continue;
    // A message's words over him (or her) hide him as a foe passing before him does.
    const Region words = MessageWords(view);
    const bool underWords = words.x1 > words.x0 && [&] {
      const Cover cover = CoveredBy(view, build, words, colour);
      return 3 * cover.inside > cover.outside;
    }();
    bool seenThere = false, covered = false;
    if (lady) {
      seenThere = SeeFoe(view, build, colour).figure.seen;
    } else if (rider) {
      const Figure him = SeeRider(view, build);
      seenThere = InSight(view, build, him);
      covered = seenThere && Covered(view, build, him);
    } else {
      seenThere = InSight(view, build, SeeHero(view, build));
    }
    if (seenThere && !underWords && !covered) {
      ++seen;
      missedInARow = 0;
      continue;
    }
    ++missedInARow;
    sight.missed.push_back(moment + (covered ? ": covered by a beast at " : ": not in view at ") +
                           std::to_string(look.ms) + " ms");
    if (missedInARow >= 2) sight.hidden = true;
  }
  if (seen == 0) sight.hidden = true;
  return sight;
}

bool SeeThroughMoments(const std::string& folder, const Build& build, std::string* report) {
  std::map<std::string, std::vector<MomentLook>> moments;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("view_", 0) != 0 || entry.path().extension() != ".ppm") continue;
    const size_t last = name.rfind('_');
    MomentLook look;
    look.ms = std::atol(name.c_str() + last + 1);
    if (!ReadPpm(entry.path().string(), &look.screen)) {
      *report += "cannot read " + entry.path().string() + "\n";
      return false;
    }
    moments[name.substr(0, last)].push_back(std::move(look));
  }
  if (moments.empty()) {
    *report += "no shots named view_WHO_MOMENT_MS.ppm in " + folder + "\n";
    return false;
  }
  bool allSeen = true;
  for (auto& [moment, looks] : moments) {
    const size_t count = looks.size();
    const MomentSight sight = SeeThroughMoment(moment, std::move(looks), build);
    for (const std::string& line : sight.missed) *report += line + "\n";
    *report +=
        moment + ": " + std::to_string(count) + " looks, " + (sight.hidden ? "HIDDEN" : "in view") + "\n";
    allSeen = allSeen && !sight.hidden;
  }
  return allSeen;
}

}  // namespace pilot
