// The guard post's captain fought by sight, as his yard's loading text
// teaches: never strike him as he stands, calls his stone or winds up (he
// turns the blow aside and strikes back); when his stone shows over the
// hero, run from under it to him, and strike once he bends over to get his
// breath after it (two blows, and he throws his halberd and is gone); when
// he winds up to charge, hold the shield toward him, and leave him be while
// he staggers from it (he grabs whoever strikes him then) until he throws
// and is gone; when he shows again, go to within a few metres of him and
// wait for his stone or his wind-up. Once his bar is gone, on along the
// road through his gate.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the captain's purple (how far apart, in metres by the hero's own
// height, and how the captain leans: back in his wind-up, forward over his
// breath), the sandstone of his stone over the hero, and the captain's bar.
// What it remembers: which way the hero faces (the way it last ran him, or
// toward the captain once it has struck), and when it last saw his stone.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// Where a run to him stops short of him: the push of his body stops the
// hero at 1.5 m.
constexpr double kStopMetres = 1.6;
// Where the hero waits for him: a few metres off, out of his reach, so that
// his stone is called over the hero and the run to him takes the hero from
// under it. Farther than kKeepMetres the hero goes to kWaitMetres from him.
constexpr double kWaitMetres = 3.2, kKeepMetres = 4.2;
// How long the hand holds on past the reckoned stop of a run (the
// captain's body stops him; the shake may cut a touch short).
constexpr long long kOvershootMs = 350;
// A blow: the sword touched this long, and how many in a row over his
// breath (the first may only draw the sword; two land, then he throws).
constexpr long long kStrikeMs = 160;
// A touch of the pad that turns the hero about.
constexpr long long kTurnMs = 400;
constexpr int kStrikes = 5;
// The shield held against his charge, and how long he is left be after it
// (he staggers, stands open, then throws).
constexpr long long kGuardMs = 2600, kLeaveMs = 3000;
// His wind-up: the top of his purple leans away from the hero by a quarter
// of its height (at least 3 pixels), two looks running, with no stone in
// sight and not while he reels from a blow. His breath: the same lean
// toward the hero, within a while of his stone's first look (his call and
// his breath after it).
constexpr int kLeanLooks = 2;
constexpr long long kReelMs = 1500;
constexpr long long kBreathAfterStoneMs = 4500;
// From his stone's first look to the first blow: his call of it lasts 1.9 s
// (the blow must come after it, and the shake may bring it a quarter second
// sooner), his breath after it as long again.
constexpr long long kCallMs = 2300;
// Once he has fallen: the pad's right arm held long enough to take the hero
// from anywhere in the yard through the gate at its far end, and how many
// looks without the hero say the level's end has closed the view (two
// seconds; a quarter of them without the bar say he has fallen).
constexpr long long kToTheGateMs = 7000;
constexpr int kEndLooks = 16;

class CaptainRules : public FoeRules {
 public:
  CaptainRules(const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    const FoeSight foe = SeeFoe(view, setup_.build, CaptainPurple);
    const Figure stone = SeeStone(view, setup_.build);
    WatchBar(at, SeeBar(view, setup_.barTop, setup_.barBottom));
    // Once he has fallen: on along the road to the gate, until the level's
    // end closes the view.
    if (fallen_) {
      heroUnseen_ = hero.seen ? 0 : heroUnseen_ + 1;
      return heroUnseen_ < kEndLooks;
    }
    if (barGone_ >= kEndLooks / 4 && !foe.figure.seen) {
      fallen_ = true;
      hand_.TakeBackUnstarted();
      const Cues::Cue& fallen = cues_.See("fallen", at, "the captain's bar is gone: he has fallen");
      hand_.Hold(fallen.since + kReactMs, "R", kToTheGateMs, fallen.id);
      return true;
    }
    if (!hero.seen) return true;
    // His tunic's height, the measure of a metre: the most seen lately (the
    // stone, or the captain before him, may hide part of it).
    yardstick_.See(hero.Height());
    const double perMetre = yardstick_.PerMetre(setup_.tunicMetres);

    if (Over(stone, hero)) {
      const Cues::Cue& seen = cues_.See("stone", at, "his stone over the hero");
      if (seen.since != stoneSince_) {
        stoneSince_ = seen.since;
        stoneNew_ = true;
      }
    } else {
      cues_.Lose("stone");
    }
    stoneSeen_ = stone.seen;

    // Whether the captain is in sight: gone after two looks without him.
    if (!foe.figure.seen) {
      if (++unseen_ >= 2 && visible_) {
        visible_ = false;
        cues_.See("gone", at, "the captain is gone");
        cues_.Lose("near");
        cues_.Lose("far");
        cues_.Lose("windup");
        cues_.Lose("breath");
        // What was planned for him there hits nothing now; he has thrown,
        // and is no longer to be left be.
        if (phase_ != kGuarding) {
          hand_.TakeBackUnstarted();
          phase_ = kFree;
        }
      }
      return true;
    }
    unseen_ = 0;
    if (!visible_) {
      visible_ = true;
      cues_.Lose("gone");
    }
    const double dx = (foe.place - hero.Centre()) / perMetre;
    if (setup_.trace)
      report_ << at << " sees the captain " << Metres(dx) << " (" << foe.figure.count << " px) lean "
              << foe.lean << " bar " << bar_ << "\n";
    const int toward = dx < 0 ? -1 : 1;
    const double distance = std::fabs(dx);
    WatchLeans(at, foe, toward);

    switch (phase_) {
      case kGuarding:
        if (at < guardUntil_) return true;
        phase_ = kLeaving;
        leaveFrom_ = at;
        return true;
      case kLeaving:
        // He staggers from the shield, then throws: he is left be until he
        // is gone (and back), his stone shows, or a while.
        if (at < leaveFrom_ + kLeaveMs && !stoneNew_) return true;
        phase_ = kFree;
        break;
      case kStriking:
        if (at < strikeUntil_) return true;
        phase_ = kFree;
        break;
      default:
        break;
    }

    // His wind-up: the shield, toward him.
    const Cues::Cue* windUp = cues_.Seen("windup");
    if (windUp != nullptr) {
      hand_.TakeBackUnstarted();
      long long from = windUp->since + kReactMs;
      if (facing_ != toward) {
        // A touch of the pad toward him turns the hero (a step toward him).
        from = hand_.Hold(from, toward < 0 ? "L" : "R", kTurnMs, windUp->id);
        facing_ = toward;
      }
      guardUntil_ = hand_.Hold(from, "G", kGuardMs, windUp->id);
      phase_ = kGuarding;
      return true;
    }

    // His stone over the hero: from under it, to him.
    if (stoneNew_) {
      stoneNew_ = false;
      hand_.TakeBackUnstarted();
      const Cues::Cue* seen = cues_.Seen("stone");
      if (seen == nullptr) return true;
      if (distance > kStopMetres) {
        const long long runMs = RunMs(distance - kStopMetres, facing_ != toward) + kOvershootMs;
        hand_.Hold(seen->since + kReactMs, toward < 0 ? "L" : "R", runMs, seen->id);
        facing_ = toward;
      }
      // His call lasts a while; then he bends over for his breath, and the
      // blows land.
      struckBreath_ = seen->since;
      strikeUntil_ = Strikes(std::max(seen->since + kCallMs, hand_.FreeFrom()), seen->id, toward);
      phase_ = kStriking;
      return true;
    }

    if (hand_.PressesWaiting()) return true;
    if (distance <= kKeepMetres) {
      cues_.Lose("far");
      return true;
    }
    // Far from him: to within a few metres, and wait.
    const Cues::Cue& far =
        cues_.See("far", at, "the captain " + Metres(distance) + (toward < 0 ? " left" : " right"));
    const long long runMs = RunMs(distance - kWaitMetres, facing_ != toward);
    hand_.Hold(far.since + kReactMs, toward < 0 ? "L" : "R", runMs, far.id);
    facing_ = toward;
    phase_ = kClosing;
    return true;
  }

 private:
  enum Phase { kFree, kClosing, kStriking, kGuarding, kLeaving };

  // Blows from `from`: answers the last lift.
  long long Strikes(long long from, const std::string& cue, int toward) {
    for (int i = 0; i < kStrikes; ++i) from = hand_.Hold(from, "A", kStrikeMs, cue);
    // His blows turn him to the captain.
    facing_ = toward;
    return from;
  }

  // A blow landed: the bar shrinks; he reels a while. Gone once it has
  // shown, he has fallen.
  void WatchBar(long long at, int bar) {
    barGone_ = bar == 0 && bar_ > 0 ? barGone_ + 1 : 0;
    if (bar > 0 && bar + 2 < bar_) {
      cues_.See("blow", at, "the captain's bar shrinks to " + std::to_string(bar) + " px");
      reelFrom_ = at;
    } else {
      cues_.Lose("blow");
    }
    if (bar > 0) bar_ = bar;
  }

  // His lean: away from the hero (the top of his purple on the far side)
  // is his wind-up, with no stone in sight; toward him, soon after his
  // stone, his breath.
  void WatchLeans(long long at, const FoeSight& foe, int toward) {
    const int away = toward * foe.lean;
    const int least = std::max(3, foe.figure.Height() / 4);
    const bool calm = at >= reelFrom_ + kReelMs;
    const bool back = away >= least && !stoneSeen_ && calm;
    back_ = back ? back_ + 1 : 0;
    if (back_ >= kLeanLooks) {
      cues_.See("windup", at, "the captain winds up");
    } else if (!back) {
      cues_.Lose("windup");
    }
    const bool afterStone = stoneSince_ >= 0 && at < stoneSince_ + kBreathAfterStoneMs;
    const bool bent = -away >= least && afterStone && calm;
    bent_ = bent ? bent_ + 1 : 0;
    if (bent_ >= kLeanLooks) {
      cues_.See("breath", at, "the captain bends over for his breath");
    } else if (!bent) {
      cues_.Lose("breath");
    }
  }

  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  Yardstick yardstick_;
  Phase phase_ = kFree;
  bool visible_ = false;
  int unseen_ = 0;
  bool stoneSeen_ = false;
  bool stoneNew_ = false;
  long long stoneSince_ = -1;
  long long struckBreath_ = -1;
  int back_ = 0, bent_ = 0;
  int bar_ = 0;
  int barGone_ = 0;
  bool fallen_ = false;
  int heroUnseen_ = 0;
  long long reelFrom_ = -100000;
  long long guardUntil_ = 0, leaveFrom_ = 0, strikeUntil_ = 0;
  // The way the hero faces along the road: +1 right (his start), -1 left.
  int facing_ = 1;
};
}  // namespace

std::unique_ptr<FoeRules> MakeCaptainRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report) {
  return std::make_unique<CaptainRules>(setup, hand, cues, report);
}

}  // namespace pilot
