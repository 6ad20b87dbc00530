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
bool InSight(const View& view, const Build& build) {
  const Figure hero = SeeHero(view, build);
  return hero.seen && hero.bottom + hero.Height() < FightRegion(view, build).y1;
}

}  // namespace

MomentSight SeeThroughMoment(const std::string& moment, std::vector<MomentLook> looks, const Build& build) {
  std::sort(looks.begin(), looks.end(), [](const MomentLook& a, const MomentLook& b) { return a.ms < b.ms; });
  // The Lady's moments look for her violet, the others for his red.
  const bool lady = moment.rfind("view_lady_", 0) == 0;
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
    const bool seenThere = lady ? SeeFoe(view, build, colour).figure.seen : InSight(view, build);
    if (seenThere && !underWords) {
      ++seen;
      missedInARow = 0;
      continue;
    }
    ++missedInARow;
    sight.missed.push_back(moment + ": not in view at " + std::to_string(look.ms) + " ms");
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
