// The armed champion fought by sight, as its ground's loading text teaches:
// its blade turns the hero's blows aside and they take nothing from it, so
// he does not strike. He goes to it in its lime armour and stands before
// it; he takes hold of it (up on the pad) only once it rears back as it
// winds up: its wind-up lets itself be taken hold of from 0.8 s on to its
// end (1.6 s), and a grab at any other moment it turns against him (it
// throws him off, hurt). The first hold strips its second weapon, the
// second fells it. Once it has fallen (it lies on its back, then is gone),
// on along the road to the ground's exit at its far end.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the champion's lime (how far apart, in metres by the hero's own
// height; whether it stands or lies; how its body leans). What it
// remembers: which way the hero faces (the way it last ran him).
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// Within this the hero's grab reaches it (2 m from his middle to its; its
// body keeps him 1.2 m off, or more).
constexpr double kReachMetres = 1.8;
// Where a run to it stops short of it.
constexpr double kStopMetres = 1.3;
// How long the hand holds on past the reckoned stop of a run (its body
// stops him; the shake may cut a touch short).
constexpr long long kOvershootMs = 150;
// A touch of the pad: a grab (up), or a turn on the spot (a side).
constexpr long long kTouchMs = 160;
// Its rearing back: the top of its lime leans away from the hero by a
// sixth of its height (at least 3 pixels), two looks running, while it
// stands within his reach.
constexpr int kRearLooks = 2;
// From the drawing of the first frame seen to rear back to the grab: its
// wind-up opens 0.8 s after it begins and stays open 0.8 s; that frame is
// drawn within a look or two of its start, so the grab, shaken by a quarter
// second either way, falls inside. (Each look sees the frame drawn half a
// second before it, SightRun::kSightMs.)
constexpr long long kHoldAfterRearMs = 1020;
// After a grab it is let be this long (its hold and its getting up, or
// its throw of the hero), before it is answered again.
constexpr long long kAfterHoldMs = 1800;
// It lies: its colour half again as wide as it is high, so many looks
// running; or it is gone from the ground as long.
constexpr int kFallenLooks = 3;
// Once it has fallen: the pad's right arm held long enough to take the hero
// from anywhere on the ground into the exit at its far end, and how many
// looks without the hero say the level's end has closed the view (two
// seconds).
constexpr long long kToTheExitMs = 9000;
constexpr int kEndLooks = 16;

class ChampionRules : public FoeRules {
 public:
  ChampionRules(const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    const FoeSight foe = SeeFoe(view, setup_.build, ChampionLime);
    if (fallen_) {
      heroUnseen_ = hero.seen ? 0 : heroUnseen_ + 1;
      return heroUnseen_ < kEndLooks;
    }
    if (!hero.seen) return true;
    yardstick_.See(hero.Height());
    const double perMetre = yardstick_.PerMetre(setup_.tunicMetres);

    // Lying on its back, or gone once seen: it has fallen.
    const bool lying =
        foe.figure.seen && 2 * (foe.figure.right - foe.figure.left + 1) >= 3 * foe.figure.Height();
    down_ = (lying || (!foe.figure.seen && everSeen_)) ? down_ + 1 : 0;
    if (down_ >= kFallenLooks) {
      fallen_ = true;
      hand_.TakeBackUnstarted();
      const Cues::Cue& fallen =
          cues_.See("fallen", at, lying ? "the champion lies felled" : "the champion is gone");
      hand_.Hold(fallen.since + kReactMs, "R", kToTheExitMs, fallen.id);
      return true;
    }
    if (!foe.figure.seen || lying) return true;
    everSeen_ = true;

    const double dx = (foe.place - hero.Centre()) / perMetre;
    const int toward = dx < 0 ? -1 : 1;
    const double distance = std::fabs(dx);
    // Away from the hero: the lean's top on the far side of him.
    const int away = toward * foe.lean;
    const int least = std::max(3, foe.figure.Height() / 6);
    if (setup_.trace)
      report_ << at << " sees the champion " << Metres(dx) << " (" << foe.figure.count << " px, "
              << foe.figure.right - foe.figure.left + 1 << "x" << foe.figure.Height() << ") lean " << foe.lean
              << " away " << away << " of " << least << "\n";
    if (distance > kReachMetres) {
      cues_.Lose("near");
      cues_.Lose("rears");
      rearing_ = 0;
      if (hand_.PressesWaiting() || at < letBeUntil_) return true;
      const Cues::Cue& far = cues_.See(
          "far", at, std::string("the champion ") + Metres(distance) + (toward < 0 ? " left" : " right"));
      const long long runMs = RunMs(distance - kStopMetres, facing_ != toward) + kOvershootMs;
      hand_.Hold(far.since + kReactMs, toward < 0 ? "L" : "R", std::max(runMs, kTouchMs), far.id);
      facing_ = toward;
      return true;
    }
    cues_.Lose("far");
    const Cues::Cue& near =
        cues_.See("near", at, std::string("the champion within reach, ") + Metres(distance));
    if (facing_ != toward && !hand_.PressesWaiting()) {
      // A touch of the pad toward it turns the hero on the spot.
      hand_.Hold(near.since + kReactMs, toward < 0 ? "L" : "R", kTouchMs, near.id);
      facing_ = toward;
    }
    // It rears back: its wind-up, which opens to his grab a moment later.
    rearing_ = away >= least ? rearing_ + 1 : 0;
    if (rearing_ < kRearLooks) {
      if (rearing_ == 0) cues_.Lose("rears");
      return true;
    }
    if (cues_.Seen("rears") != nullptr || at < letBeUntil_) return true;
    const Cues::Cue& rears = cues_.See("rears", at, "the champion rears back");
    // The first of its looks that rear back saw the frame it was drawn on.
    const long long drawn = at - (kRearLooks - 1) * lookMs_ - SightRun::kSightMs;
    const long long from = drawn + kHoldAfterRearMs;
    hand_.Hold(std::max(from, rears.since + kReactMs), "U", kTouchMs, rears.id);
    letBeUntil_ = from + kAfterHoldMs;
    return true;
  }

 private:
  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  Yardstick yardstick_;
  bool everSeen_ = false;
  int down_ = 0;
  bool fallen_ = false;
  int heroUnseen_ = 0;
  int rearing_ = 0;
  long long letBeUntil_ = 0;
  // The pilot looks at every other frame of 62 ms.
  long long lookMs_ = 124;
  // The way the hero faces along the road: +1 right (his start), -1 left.
  int facing_ = 1;
};

}  // namespace

std::unique_ptr<FoeRules> MakeChampionRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                            std::ostream& report) {
  return std::make_unique<ChampionRules>(setup, hand, cues, report);
}

}  // namespace pilot
