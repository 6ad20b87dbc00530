// The duelling ground's duellist fought by sight, as its loading text
// teaches: onto his ground along the road, where he walks up to the hero;
// the sword left be while he stands or walks (he parries it and strikes
// back); when he draws his yellow blade back over his shoulder and leans
// back, a wait, and the sword tapped once the blade has come to point at
// the hero: the tap answers the draw-back, a set time after it was first
// seen, into the middle of the blade's pointing. Three exchanges won end
// the level.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the duellist's yellow blade (how far apart, in metres by the hero's
// own height, and how the blade stands: its top away from the hero, drawn
// back; level, pointing). What it remembers: whether it has answered the
// draw-back it sees.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// Beyond this he may be out of his reach (3 m, 1 m of it across the road;
// the eyes' measure, by his hand, may fall a third short): the hero steps toward him, a
// touch of the pad at a time, each looked at before the next. Nearer than
// this the hero stands before him rather than beside him (he stands 1 m
// beyond the road's middle), where the camera would see his blade end on:
// a step back. A step is a short touch (the shake may lengthen it by half
// a second), and the next waits until the last has been seen.
constexpr double kFarMetres = 1.7, kNearMetres = 0.8;
constexpr long long kStepSeenMs = 1400;
// A tap of the sword.
constexpr long long kTapMs = 160;
// From the first look that sees his blade drawn back to the tap: the blade
// points at the hero from about 1.3 s after he draws it until about 2.4 s
// after (the game slowed); the look sees a shot half a second after it was
// drawn (and up to a look's time after the draw-back), and the shake moves
// the tap a quarter second either way, so the tap aims 1.3 s after the look
// for the middle of what is left.
constexpr long long kAnswerMs = 1310;
// The draw-back is a new one once no blade drawn back has been seen so
// long (each lasts about a second; exchanges come seconds apart).
constexpr long long kForgetMs = 2500;
// The blade drawn back: its top third lies away from the hero by a fifth
// of its height or more (at least 3 pixels), and it stands taller than
// wide.
constexpr int kLeastTilt = 3;
// The blade stands upright so far from the hero's middle, at least, when
// it tells which side of him the duellist stands.
constexpr double kSideMetres = 0.3;
// Looks without the hero that say the level's end has closed the view
// (two seconds), once it has answered as many draw-backs as the level asks
// exchanges won.
constexpr int kEndLooks = 16, kExchangesToWin = 3;

class DuelRules : public FoeRules {
 public:
  DuelRules(const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    if (!hero.seen) {
      // Once he has been beaten three times the level's end closes the view.
      return ++heroUnseen_ < kEndLooks || answered_ < kExchangesToWin;
    }
    heroUnseen_ = 0;
    yardstick_.See(hero.Height());
    const double perMetre = yardstick_.PerMetre(setup_.tunicMetres);
    const FoeSight blade = SeeFoe(view, setup_.build, BladeYellow);
    if (!blade.figure.seen || perMetre <= 0) return true;
    const double dx = (blade.place - hero.Centre()) / perMetre;
    const double distance = std::fabs(dx);
    const int width = blade.figure.right - blade.figure.left + 1, height = blade.figure.Height();
    // His side of the hero, from his blade held upright away from the hero
    // (pointing or hanging, it may reach across him).
    if (3 * width <= height && distance >= kSideMetres) side_ = dx < 0 ? -1 : 1;
    const int toward = side_;
    const bool drawnBack = height > width / 2 && blade.lean * toward > 0 &&
                           std::abs(blade.lean) >= std::max(kLeastTilt, height / 5);
    if (setup_.trace)
      report_ << at << " sees the blade " << Metres(dx) << " (" << width << "x" << height << ") lean "
              << blade.lean << (drawnBack ? " drawn back" : "") << "\n";

    if (drawnBack) {
      lastDrawn_ = at;
      const Cues::Cue& drawn = cues_.See("drawn", at, "his blade drawn back, " + Metres(distance));
      if (!answering_) {
        answering_ = true;
        ++answered_;
        hand_.Hold(drawn.since + kAnswerMs, "A", kTapMs, drawn.id);
      }
      return true;
    }
    if (answering_ && at - lastDrawn_ >= kForgetMs) {
      answering_ = false;
      cues_.Lose("drawn");
    }
    if (answering_ || hand_.PressesWaiting() || at < steppedAt_ + kStepSeenMs) return true;
    // Too far apart for him to come at the hero, or too near in front of
    // him: a step along the road.
    // Only while he stands, his blade upright, does its place say where he
    // stands.
    const bool upright = 3 * width <= height;
    const bool far = upright && distance > kFarMetres, near = upright && distance < kNearMetres;
    if (far || near) {
      const Cues::Cue& step = cues_.See(far ? "far" : "near", at, "the duellist " + Metres(distance));
      const int way = far ? toward : -toward;
      const long long from = std::max(step.since + kReactMs, hand_.FreeFrom());
      steppedAt_ = hand_.Hold(from, way < 0 ? "L" : "R", kTapMs, step.id);
      cues_.Lose(far ? "far" : "near");
    }
    return true;
  }

 private:
  // His blade's yellow, lit and shaded: red and green alike, blue under a
  // third of them (the buttons' gold and the hero's belt have far less green
  // than red, the grass far more green than red, the figures' greys as much
  // blue).
  static bool BladeYellow(int r, int g, int b) { return g >= 70 && std::abs(r - g) <= 12 && 3 * b <= g; }

  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  Yardstick yardstick_;
  bool answering_ = false;  // a draw-back in sight is answered
  long long lastDrawn_ = 0;
  long long steppedAt_ = 0;  // the lift of the last step decided
  int side_ = 1;             // the duellist's side of the hero: +1 right (his start), -1 left
  int answered_ = 0;
  int heroUnseen_ = 0;
};

}  // namespace

std::unique_ptr<FoeRules> MakeDuelRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                        std::ostream& report) {
  return std::make_unique<DuelRules>(setup, hand, cues, report);
}

}  // namespace pilot
