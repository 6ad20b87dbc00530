// What a fight pilot (tests/pilot/fight_by_sight_main.cpp) knows of a foe:
// its rules, which look at each frame and decide the hero's presses, and
// the cues they answer. A foe's rules are made by name in a file of their
// own (tests/pilot/fight_captain.cpp, fight_champion.cpp, fight_duel.cpp,
// fight_duelist.cpp, fight_giant.cpp); they share the run, the hand and the
// eyes (sight_run.h, fight_eyes.h) with every other foe's.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "tests/pilot/screen.h"
#include "tests/pilot/sight_run.h"

namespace pilot {

// The cues a pilot answers: what it has seen, each named with the moment of
// the look that first saw it ("AT cue NAME#N WHAT" in the report; the look
// sees the screen half a second late). A press names the cue it answers
// ("AT hold POINT MS ms answers NAME#N"), for people reading the report:
// the runs' checks hold the run's own record of the looks against what the
// game received, not these names.
class Cues {
 public:
  explicit Cues(std::ostream& report) : report_(report) {}
  struct Cue {
    std::string id;       // NAME#N
    long long since = 0;  // the look that first saw it
    std::string what;
  };
  // The cue `name` seen at `at`: the first look that sees it (after it was
  // lost) names it anew.
  const Cue& See(const std::string& name, long long at, const std::string& what);
  // The cue is no longer seen.
  void Lose(const std::string& name);
  // The cue, while it is seen (null otherwise).
  const Cue* Seen(const std::string& name) const;

 private:
  std::ostream& report_;
  std::map<std::string, Cue> seen_;
  int count_ = 0;
};

// The shortest time from the look that first saw a cue to the press that
// answers it, as the hand decides it: the hand's lead over the look (the
// quarter second by which the shake may bring the press earlier, and a
// frame). The look itself sees the screen half a second late
// (SightRun::kSightMs), so the game gets the press more than half a second
// after the cue was shown.
constexpr long long kReactMs = Hand::kLeadMs;

// The build's controls the fight presses, by their names on the command
// line: the pad's right, left and up arms (R, L, U), the sword (A) and the
// shield (G).
struct FightSetup {
  Build build;
  int barTop = 0, barBottom = 0;  // the view's rows where the boss bar shows
  bool trace = false;             // each look's reading in the report (--trace 1)
  // How many metres along the road the height of the hero's tunic and
  // sleeves (66 cm, tools/demo/demo_looks.cpp) stands for on the screen:
  // the eyes' measure of the road at the fighters' distance, which the
  // build's projection (its frame's shape) sets (--tunic-metres).
  double tunicMetres = 0.8;
  // The view's rows where the banner that names whom the player leads asks
  // for its tap (--prompt-rows TOP,BOTTOM).
  int promptTop = 0, promptBottom = 0;
};

// How far apart the hero and his foe stand, measured by the hero's own
// tunic: its height on the screen stands for `tunicMetres` of the road
// (FightSetup). The most seen lately is the measure (a foe or a stone
// before him may hide part of it).
class Yardstick {
 public:
  // The hero's tunic seen this high (pixels) in a look.
  void See(int height);
  // Pixels to the metre (0 before any look).
  double PerMetre(double tunicMetres) const;

 private:
  std::deque<int> heights_;
};

// "N.N m", for the report.
std::string Metres(double m);

// The hero's run along the road: how long the pad's arm is held to run
// `metres` (his pace once running, 4.5 m/s, and what starting costs), with
// what a turn on the spot costs when he first faces the other way.
long long RunMs(double metres, bool turning);

// A foe's rules: each look at the frame shown at `at`; false once the
// fight is over and the hero's road out of it taken (nothing more to see).
class FoeRules {
 public:
  virtual ~FoeRules() = default;
  virtual bool Look(long long at, const View& view) = 0;
};

// The rules for the foe named on the command line (--foe): captain,
// champion, duel (the duelling ground's duellist), duellist, giant. Null
// for a name no rules answer.
std::unique_ptr<FoeRules> MakeFoeRules(const std::string& foe, const FightSetup& setup, Hand& hand,
                                       Cues& cues, std::ostream& report);
std::unique_ptr<FoeRules> MakeCaptainRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report);
std::unique_ptr<FoeRules> MakeChampionRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                            std::ostream& report);
std::unique_ptr<FoeRules> MakeDuelRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                        std::ostream& report);
std::unique_ptr<FoeRules> MakeDuelistRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report);

std::unique_ptr<FoeRules> MakeGiantRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                         std::ostream& report);

}  // namespace pilot
