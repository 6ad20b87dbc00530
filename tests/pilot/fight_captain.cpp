// The guard post's captain fought by sight, as his yard's loading text
// teaches: go to him and strike, as he stands, as he winds up within reach,
// and when his stone shows over you, from under it to him while he catches
// his breath; when he winds up to charge from afar, hold the shield toward
// him, and leave him be while he reels from it (he grabs whoever strikes
// him then) until he throws his halberd and is gone; when he shows again,
// go to him. Once his bar is gone, on along the road through his gate.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the captain's purple (how far apart, in metres by the hero's own
// height, and how the captain leans), the sandstone of his stone over the
// hero, and the captain's bar. What it remembers: which way the hero faces
// (the way it last ran him, or toward the captain once it has struck).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// Within this the hero's blows reach him (he cannot come nearer than 1.5 m).
constexpr double kReachMetres = 2.4;
// Where a run to him stops short of him: the push of his body stops the
// hero at 1.5 m.
constexpr double kStopMetres = 1.6;
// The hero's run: his pace once running, what starting and a turn on the
// spot cost, and how long the hand holds on past the reckoned stop (the
// captain's body stops him; the shake may cut a touch short).
constexpr double kRunMetresPerSecond = 4.5;
constexpr long long kStartMs = 200, kTurnMs = 550, kOvershootMs = 350;
// A blow: the sword touched this long, and how many in a row.
constexpr long long kStrikeMs = 160;
constexpr int kStrikes = 6;
// The shield held against a charge from afar, and how long he is left be
// after it (he reels, then throws).
constexpr long long kGuardMs = 2600, kLeaveMs = 3000;
// His wind-up: the top of his purple leans away from the hero by a quarter
// of its height (at least 3 pixels), two looks running, with no stone in
// sight and not while he reels from a blow.
constexpr int kWindUpLooks = 2;
constexpr long long kReelMs = 1500;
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
    heights_.push_back(hero.Height());
    if (heights_.size() > 16) heights_.pop_front();
    const double perMetre = *std::max_element(heights_.begin(), heights_.end()) / setup_.tunicMetres;

    if (Over(stone, hero)) {
      cues_.See("stone", at, "his stone over the hero");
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
        // What was planned for him there hits nothing now.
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
    const bool inReach = distance <= kReachMetres;
    WatchWindUp(at, foe, toward);

    switch (phase_) {
      case kGuarding:
        if (at < guardUntil_) return true;
        phase_ = kLeaving;
        leaveFrom_ = at;
        return true;
      case kLeaving:
        // He reels from the shield, then throws: he is left be until he is
        // gone, or a while.
        if (at < leaveFrom_ + kLeaveMs) return true;
        phase_ = kFree;
        break;
      default:
        break;
    }

    // His wind-up while the hero is out of his reach: the shield, toward him.
    const Cues::Cue* windUp = cues_.Seen("windup");
    if (windUp != nullptr && !inReach) {
      hand_.TakeBackUnstarted();
      long long from = windUp->since + kReactMs;
      if (facing_ != toward) {
        // A touch of the pad toward him turns the hero on the spot.
        from = hand_.Hold(from, toward < 0 ? "L" : "R", kStrikeMs, windUp->id);
        facing_ = toward;
      }
      guardUntil_ = hand_.Hold(from, "G", kGuardMs, windUp->id);
      phase_ = kGuarding;
      return true;
    }

    if (hand_.PressesWaiting()) return true;
    if (inReach) {
      cues_.Lose("far");
      const Cues::Cue& near = cues_.See("near", at, "the captain within reach, " + Metres(distance));
      Strikes(near.since + kReactMs, near.id, toward);
      phase_ = kStriking;
      return true;
    }
    cues_.Lose("near");
    const Cues::Cue& far =
        cues_.See("far", at, "the captain " + Metres(distance) + (toward < 0 ? " left" : " right"));
    // Run to him, then strike.
    long long runMs = static_cast<long long>((distance - kStopMetres) / kRunMetresPerSecond * 1000) +
                      kStartMs + kOvershootMs;
    if (facing_ != toward) runMs += kTurnMs;
    const long long lift = hand_.Hold(far.since + kReactMs, toward < 0 ? "L" : "R", runMs, far.id);
    facing_ = toward;
    Strikes(lift, far.id, toward);
    phase_ = kClosing;
    return true;
  }

 private:
  enum Phase { kFree, kClosing, kStriking, kGuarding, kLeaving };

  void Strikes(long long from, const std::string& cue, int toward) {
    for (int i = 0; i < kStrikes; ++i) from = hand_.Hold(from, "A", kStrikeMs, cue);
    // His blows turn him to the captain.
    facing_ = toward;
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

  void WatchWindUp(long long at, const FoeSight& foe, int toward) {
    // Away from the hero: the lean's top on the far side of him.
    const int away = toward * foe.lean;
    const int least = std::max(3, foe.figure.Height() / 4);
    const bool leaning = away >= least && !stoneSeen_ && at >= reelFrom_ + kReelMs;
    leaning_ = leaning ? leaning_ + 1 : 0;
    if (leaning_ >= kWindUpLooks) {
      cues_.See("windup", at, "the captain winds up");
    } else if (!leaning) {
      cues_.Lose("windup");
    }
  }

  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  std::deque<int> heights_;
  Phase phase_ = kFree;
  bool visible_ = false;
  int unseen_ = 0;
  bool stoneSeen_ = false;
  int leaning_ = 0;
  int bar_ = 0;
  int barGone_ = 0;
  bool fallen_ = false;
  int heroUnseen_ = 0;
  long long reelFrom_ = -100000;
  long long guardUntil_ = 0, leaveFrom_ = 0;
  // The way the hero faces along the road: +1 right (his start), -1 left.
  int facing_ = 1;
};

}  // namespace

std::unique_ptr<FoeRules> MakeCaptainRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report) {
  return std::make_unique<CaptainRules>(setup, hand, cues, report);
}

}  // namespace pilot
