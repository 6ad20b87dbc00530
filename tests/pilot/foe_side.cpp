#include "tests/pilot/foe_side.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/pilot/fight_eyes.h"

namespace pilot {

namespace {

// Nearer than half a metre along the road the two overlap in the picture.
constexpr long kTooNear = 50;

// The hero's states in which he stays where his line put him: standing (0),
// his combat stance (48) and a blow (54).
bool StaysOnHisLine(int state) {
  return state == 0 || state == 48 || state == 54;
}

int SideOf(long v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

RoadPlaces PlacesAt(const std::vector<std::string>& log, long ms) {
  RoadPlaces places;
  for (const std::string& line : log) {
    std::istringstream words(line);
    long at = 0;
    std::string what;
    if (!(words >> at >> what) || at > ms) continue;
    if (what == "hero") {
      int state = 0;
      long x = 0;
      if (words >> state >> x) places = {true, places.foeKnown, state, x, places.foeX};
    } else if (what == "boss") {
      int index = -1, state = 0, health = 0;
      long x = 0;
      if (words >> index >> state >> health >> x && index == 0) {
        places.foeKnown = true;
        places.foeX = x;
      }
    }
  }
  return places;
}

SideLook JudgeSide(const Picture& shot, long ms, const std::vector<std::string>& log, const std::string& foe,
                   const Build& build) {
  SideLook look;
  look.ms = ms;
  const RoadPlaces places = PlacesAt(log, ms);
  if (!places.heroKnown || !places.foeKnown || !StaysOnHisLine(places.heroState)) return look;
  if (std::labs(places.foeX - places.heroX) < kTooNear) return look;
  bool (*colour)(int, int, int) = foe == "captain"    ? CaptainPurple
                                  : foe == "champion" ? ChampionLime
                                                      : GiantMagenta;
  const View view(shot, build);
  const Figure hero = SeeHero(view, build);
  const FoeSight sight = SeeFoe(view, build, colour);
  if (!hero.seen || !sight.figure.seen) return look;
  // Drawn over or against each other (a foe bending into his blow over the
  // hero, the hero half hidden behind him) the picture tells no side: a side
  // is told across a gap at least as wide as the hero's figure.
  const Figure& them = sight.figure;
  const int width = hero.right - hero.left + 1;
  if (them.left - hero.right <= width && hero.left - them.right <= width) return look;
  look.judged = true;
  look.onRoad = SideOf(places.foeX - places.heroX);
  look.drawn = them.left > hero.right ? 1 : -1;
  return look;
}

bool FoeKeepsItsSide(const std::string& folder, const std::string& prefix, const std::string& logPath,
                     const std::string& foe, const Build& build, std::string* report) {
  std::vector<std::string> log;
  {
    std::ifstream in(logPath);
    for (std::string line; std::getline(in, line);) log.push_back(line);
  }
  if (log.empty()) {
    *report += "no run log at " + logPath + "\n";
    return false;
  }
  std::map<long, std::string> shots;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".ppm") continue;
    shots[std::atol(name.c_str() + name.rfind('_') + 1)] = entry.path().string();
  }
  bool kept = true;
  int right = 0, left = 0;
  for (const auto& [ms, path] : shots) {
    Picture shot;
    if (!ReadPpm(path, &shot)) {
      *report += "cannot read " + path + "\n";
      return false;
    }
    const SideLook look = JudgeSide(shot, ms, log, foe, build);
    if (!look.judged) continue;
    const char* road = look.onRoad > 0 ? "right" : "left";
    const char* drawn = look.drawn > 0 ? "right" : "left";
    *report += std::to_string(ms) + " ms: the " + foe + " stands to the hero's " + road + ", drawn to his " +
               drawn + (look.onRoad == look.drawn ? "\n" : " WRONG SIDE\n");
    kept = kept && look.onRoad == look.drawn;
    (look.onRoad > 0 ? right : left) += 1;
  }
  *report += std::to_string(right) + " looks with the " + foe + " to his right, " + std::to_string(left) +
             " to his left\n";
  return kept && right >= 2 && left >= 2;
}

}  // namespace pilot
