// A foe fought by sight with the grab alone (fight_rules.h, GrabFoe): the
// hero goes to it, and once it stands within his reach, up on the pad takes
// hold of it, again and again, until it has fallen (it lies, then is gone);
// then, where its fall opens a way on, on along the road to its far end.
// He never strikes.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the foe's colour (how far apart, in metres by the hero's own height,
// and whether the foe stands or lies). What it remembers: which way the
// hero faces (the way it last ran him).
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// Within this the hero's grab reaches it (2 m from his middle to its; its
// body keeps him 0.9 m off, or more).
constexpr double kReachMetres = 1.8;
// Where a run to it stops short of it.
constexpr double kStopMetres = 1.3;
// How long the hand holds on past the reckoned stop of a run (its body
// stops him; the shake may cut a touch short).
constexpr long long kOvershootMs = 150;
// A touch of the pad: a grab (up), or a turn on the spot (a side).
constexpr long long kTouchMs = 160;
// It lies: its colour half again as wide as it is high, so many looks
// running; or it is gone from the ground as long.
constexpr int kFallenLooks = 3;
// Once it has fallen: the pad's right arm held long enough to take the hero
// from anywhere on the ground into an exit at its far end, and how many
// looks without the hero say the level's end has closed the view (two
// seconds).
constexpr long long kToTheExitMs = 9000;
constexpr int kEndLooks = 16;

class GrabRules : public FoeRules {
 public:
  GrabRules(const GrabFoe& foe, const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : foe_(foe), setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    const FoeSight foe = SeeFoe(view, setup_.build, foe_.colour);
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
      const Cues::Cue& fallen = cues_.See("fallen", at, Named(lying ? " lies felled" : " is gone"));
      if (foe_.runOn) hand_.Hold(fallen.since + kReactMs, "R", kToTheExitMs, fallen.id);
      return true;
    }
    if (!foe.figure.seen || lying) return true;
    everSeen_ = true;

    const double dx = (foe.place - hero.Centre()) / perMetre;
    const int toward = dx < 0 ? -1 : 1;
    const double distance = std::fabs(dx);
    if (setup_.trace)
      report_ << at << " sees " << Named(" ") << Metres(dx) << " (" << foe.figure.count << " px, "
              << foe.figure.right - foe.figure.left + 1 << "x" << foe.figure.Height() << ") lean " << foe.lean
              << "\n";
    if (hand_.PressesWaiting()) return true;
    if (distance <= kReachMetres) {
      cues_.Lose("far");
      const Cues::Cue& near = cues_.See("near", at, Named(" within reach, ") + Metres(distance));
      long long from = near.since + kReactMs;
      if (facing_ != toward) {
        // A touch of the pad toward it turns the hero on the spot.
        from = hand_.Hold(from, toward < 0 ? "L" : "R", kTouchMs, near.id);
        facing_ = toward;
      }
      hand_.Hold(from, "U", kTouchMs, near.id);
      return true;
    }
    cues_.Lose("near");
    const Cues::Cue& far =
        cues_.See("far", at, Named(" ") + Metres(distance) + (toward < 0 ? " left" : " right"));
    const long long runMs = RunMs(distance - kStopMetres, facing_ != toward) + kOvershootMs;
    hand_.Hold(far.since + kReactMs, toward < 0 ? "L" : "R", std::max(runMs, kTouchMs), far.id);
    facing_ = toward;
    return true;
  }

 private:
  std::string Named(const char* what) const { return std::string("the ") + foe_.name + what; }

  const GrabFoe foe_;
  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  Yardstick yardstick_;
  bool everSeen_ = false;
  int down_ = 0;
  bool fallen_ = false;
  int heroUnseen_ = 0;
  // The way the hero faces along the road: +1 right (his start), -1 left.
  int facing_ = 1;
};

}  // namespace

std::unique_ptr<FoeRules> MakeGrabRules(const GrabFoe& foe, const FightSetup& setup, Hand& hand, Cues& cues,
                                        std::ostream& report) {
  return std::make_unique<GrabRules>(foe, setup, hand, cues, report);
}

}  // namespace pilot
