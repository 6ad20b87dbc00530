// A player who fights a boss by sight: the game program runs headless with
// its script fed through a named pipe, and this program looks at every
// other frame it shows, half a second after it was drawn (a shot; the run of
// sight_run.h shows it no sooner), reads where the hero and his foe stand
// and the tells a player sees (tests/pilot/fight_eyes.h), and answers on the
// build's pad, sword and shield as a hand does (tests/pilot/sight_run.h):
// each press decided no sooner than kReactMs after the look that first saw
// the cue it answers, each touch held a while, the finger lifted a while
// before the next; the run moves every press and lift by the run's seeded
// shake as it hands them to the game. The foe's rules are its own
// (tests/pilot/fight_rules.h: the captain's in fight_captain.cpp, the
// duelling ground's in fight_duel.cpp, the champion's and the duellist's in
// fight_champion.cpp and fight_duelist.cpp, the giant's in fight_giant.cpp). The report names each cue with
// the look that first saw it ("AT cue NAME#N WHAT") and each press with the cue it answers ("AT hold POINT MS
// ms answers NAME#N"), for people: the runs' checks hold the run's own record of the looks (sight_run.h)
// against what the game received.
//
// fight_by_sight --foe captain|champion|duel|duellist|giant --program P --folder DIR
//   --log FILE --until MS --frame-ms N --first-ms MS --look-until MS --opening FILE --closing FILE
//   --seed N --shake-from MS --cmake PATH --shaker FILE
//   --point NAME X,Y (R, L, U: the pad's right, left and up arms; A the
//   sword, G the shield; window pixels) --bar-rows TOP,BOTTOM (the view's rows of
//   the boss bar) --tunic-metres M (the road's metres the hero's tunic's
//   height stands for) [--upright] [--view-height SHARE] --report FILE
//   [--capture MS:FILE.png ...] [--trace 1 (each look's reading reported)]
// fight_by_sight --see FILE.ppm [--upright] [--view-height SHARE]
//   [--bar-rows TOP,BOTTOM] prints what the eyes see in a shot.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"
#include "tests/pilot/sight_run.h"

namespace pilot {

const Cues::Cue& Cues::See(const std::string& name, long long at, const std::string& what) {
  auto it = seen_.find(name);
  if (it != seen_.end()) return it->second;
  Cue cue{name + "#" + std::to_string(++count_), at, what};
  report_ << at << " cue " << cue.id << " " << what << "\n";
  return seen_.emplace(name, cue).first->second;
}

void Cues::Lose(const std::string& name) {
  seen_.erase(name);
}

const Cues::Cue* Cues::Seen(const std::string& name) const {
  auto it = seen_.find(name);
  return it == seen_.end() ? nullptr : &it->second;
}

void Yardstick::See(int height) {
  heights_.push_back(height);
  if (heights_.size() > 16) heights_.pop_front();
}

double Yardstick::PerMetre(double tunicMetres) const {
  if (heights_.empty()) return 0;
  return *std::max_element(heights_.begin(), heights_.end()) / tunicMetres;
}

std::string Metres(double m) {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed << m << " m";
  return text.str();
}

long long RunMs(double metres, bool turning) {
  constexpr double kMetresPerSecond = 4.5;
  constexpr long long kStartMs = 200, kTurnMs = 550;
  return static_cast<long long>(metres / kMetresPerSecond * 1000) + kStartMs + (turning ? kTurnMs : 0);
}

std::unique_ptr<FoeRules> MakeFoeRules(const std::string& foe, const FightSetup& setup, Hand& hand,
                                       Cues& cues, std::ostream& report) {
  if (foe == "captain") return MakeCaptainRules(setup, hand, cues, report);
  if (foe == "champion") return MakeChampionRules(setup, hand, cues, report);
  if (foe == "duel") return MakeDuelRules(setup, hand, cues, report);
  if (foe == "duellist") return MakeDuelistRules(setup, hand, cues, report);
  if (foe == "giant") return MakeGiantRules(setup, hand, cues, report);
  return nullptr;
}

}  // namespace pilot

namespace {

pilot::FightSetup SetupOf(const pilot::Options& options) {
  pilot::FightSetup setup;
  setup.build.frameTurned = !options.upright;
  const std::string share = options.Get("view-height");
  if (!share.empty()) setup.build.viewHeight = std::atof(share.c_str());
  const std::string rows = options.Get("bar-rows");
  if (!rows.empty()) {
    setup.barTop = std::atoi(rows.c_str());
    const size_t comma = rows.find(',');
    setup.barBottom = comma == std::string::npos ? setup.barTop : std::atoi(rows.c_str() + comma + 1);
  }
  setup.trace = options.Get("trace") == "1";
  const std::string prompt = options.Get("prompt-rows");
  if (!prompt.empty()) {
    setup.promptTop = std::atoi(prompt.c_str());
    const size_t comma = prompt.find(',');
    setup.promptBottom = comma == std::string::npos ? setup.promptTop : std::atoi(prompt.c_str() + comma + 1);
  }
  const std::string tunic = options.Get("tunic-metres");
  if (!tunic.empty()) setup.tunicMetres = std::atof(tunic.c_str());
  return setup;
}

// What the eyes see in one shot, for a person tuning them.
int See(const pilot::Options& options) {
  const pilot::FightSetup setup = SetupOf(options);
  pilot::Picture screen;
  if (!pilot::ReadPpm(options.Get("see"), &screen)) {
    std::fprintf(stderr, "fight_by_sight: %s is no shot\n", options.Get("see").c_str());
    return 2;
  }
  const pilot::View view(screen, setup.build);
  const auto show = [](const char* name, const pilot::Figure& f) {
    std::printf("%s", name);
    if (f.seen) {
      std::printf(" %d..%d x %d..%d (%d px)\n", f.left, f.right, f.top, f.bottom, f.count);
    } else {
      std::printf(" none\n");
    }
  };
  const pilot::Figure hero = pilot::SeeHero(view, setup.build);
  show("hero", hero);
  const pilot::FoeSight captain = pilot::SeeFoe(view, setup.build, pilot::CaptainPurple);
  show("captain", captain.figure);
  std::printf("captain's lean %d px\n", captain.lean);
  const pilot::FoeSight champion = pilot::SeeFoe(view, setup.build, pilot::ChampionLime);
  show("champion", champion.figure);
  std::printf("champion's lean %d px\n", champion.lean);
  const pilot::Figure stone = pilot::SeeStone(view, setup.build);
  show("stone", stone);
  std::printf("stone over the hero: %s\n", pilot::Over(stone, hero) ? "yes" : "no");
  std::printf("bar %d px\n", pilot::SeeBar(view, setup.barTop, setup.barBottom));
  const pilot::FoeSight giant = pilot::SeeFoe(view, setup.build, pilot::GiantMagenta);
  show("giant", giant.figure);
  std::printf("prompt over the giant %d px\n", pilot::PromptOver(view, giant.figure));
  std::printf("banner asks: %s\n",
              pilot::BannerAsks(view, setup.promptTop, setup.promptBottom) ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  pilot::Options options;
  std::string why;
  if (!options.Parse(argc, argv, &why)) {
    std::fprintf(stderr, "fight_by_sight: %s\n", why.c_str());
    return 2;
  }
  if (!options.Get("see").empty()) return See(options);
  for (const char* name : {"R", "L", "A", "G"}) {
    if (options.points.count(name) == 0) {
      std::fprintf(stderr, "fight_by_sight: --point %s X,Y is missing\n", name);
      return 2;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  const pilot::FightSetup setup = SetupOf(options);
  std::ofstream report(options.Get("report"));
  pilot::Hand hand(options, report);
  pilot::Cues cues(report);
  std::unique_ptr<pilot::FoeRules> rules = pilot::MakeFoeRules(options.Get("foe"), setup, hand, cues, report);
  if (rules == nullptr) {
    std::fprintf(stderr, "fight_by_sight: no rules for the foe '%s'\n", options.Get("foe").c_str());
    return 2;
  }
  pilot::SightRun run(options, report, hand);
  return run.Play([&](long long at, const pilot::Picture& screen) {
    return rules->Look(at, pilot::View(screen, setup.build));
  });
}
