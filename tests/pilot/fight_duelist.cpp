// The duellist fought by sight, as its ground's loading text teaches: the
// hero waits for it (it comes to him); when it flings its yellow blade back
// behind it (its wind-up), the shield, toward it, through its cut; once the
// blade has come down ahead of it (it stands spent, its blade lowered), one
// blow with the sword; then the shield again at its next wind-up, until it
// has fallen (it is gone), which ends the level. He never strikes but in
// answer to its cut, and never grabs.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red,
// the duellist's violet coat on his road (where it stands, how far from him
// in metres by his own height, and whether it still stands) and its yellow
// blade: where
// the blade's patch lies from its middle, along the road, behind it or
// ahead of it toward the hero. What it remembers: which way the hero faces
// (the way it last ran him), and what it has answered.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// The duellist's blade under its ground's dusk: yellow, its red and green
// alike and its blue far under both (the grass is greener than red, the
// hero's belt redder than green).
bool BladeYellow(int r, int g, int b) {
  return r >= 70 && g >= 70 && std::abs(r - g) <= 16 && 2 * b < r;
}
// The least patch taken for the blade, and how far from the duellist's
// middle it may lie (metres along the road; its blade is 1.1 m long).
constexpr int kLeastBlade = 4;
constexpr double kBladeFarMetres = 2.6;
// Where the blade's middle lies from the duellist's (metres, toward the
// hero positive): drawn back behind it (its wind-up and hold), or down
// ahead of it (its cut's end, and its spent stand after).
constexpr double kDrawnBackMetres = -0.3;
constexpr double kDownAheadMetres = 0.45;
// The shield held from the wind-up's answer through its cut (the cut lands
// 1.6 to 2 s after the blade is flung back), and a blow's touch.
constexpr long long kGuardMs = 1800;
constexpr long long kTouchMs = 160;
// Its cut cannot come down sooner than this after its wind-up shows: a
// blade ahead seen sooner is not the cut's.
constexpr long long kCutAfterMs = 700;
// The least patch of its coat taken for it.
constexpr int kLeastMail = 25;
// How long after the wind-up it shows it is given to cut before the pilot
// looks for the next wind-up, and how long it is left after the blow.
constexpr long long kCutWithinMs = 4000;
constexpr long long kAfterBlowMs = 1200;
// It is gone from its ground so many looks running: it has fallen. Then
// how many looks without the hero say the level's end has closed the view
// (two seconds).
constexpr int kGoneLooks = 3;
constexpr int kEndLooks = 16;

class DuelistRules : public FoeRules {
 public:
  DuelistRules(const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    if (fallen_) {
      heroUnseen_ = hero.seen ? 0 : heroUnseen_ + 1;
      return heroUnseen_ < kEndLooks;
    }
    if (!hero.seen) return true;
    const FoeSight foe = SeeDuellist(view, hero);
    yardstick_.See(hero.Height());
    const double perMetre = yardstick_.PerMetre(setup_.tunicMetres);

    // Gone from its ground once seen (its fall over, it leaves play): it
    // has fallen.
    unseen_ = !foe.figure.seen && everSeen_ ? unseen_ + 1 : 0;
    if (unseen_ >= kGoneLooks) {
      fallen_ = true;
      hand_.TakeBackUnstarted();
      cues_.See("fallen", at, "the duellist is gone");
      return true;
    }
    if (!foe.figure.seen || perMetre <= 0) return true;
    everSeen_ = true;

    const double dx = (foe.place - hero.Centre()) / perMetre;
    const int toward = dx < 0 ? -1 : 1;  // from the hero to it
    const double blade = BladeAhead(view, foe, hero, perMetre, -toward);
    if (setup_.trace)
      report_ << at << " sees the duellist " << Metres(dx) << " blade " << Metres(blade) << " (hero "
              << hero.left << "-" << hero.right << "x" << hero.top << "-" << hero.bottom << ", it "
              << foe.figure.left << "-" << foe.figure.right << "x" << foe.figure.top << "-"
              << foe.figure.bottom << ")\n";
    const bool drawnBack = blade != kNoBlade && blade <= kDrawnBackMetres;
    const bool downAhead = blade != kNoBlade && blade >= kDownAheadMetres;

    switch (phase_) {
      case kWatching:
        if (!drawnBack || hand_.PressesWaiting()) return true;
        Guard(at, toward);
        return true;
      case kGuarding:
        if (at > windUpAt_ + kCutWithinMs) {
          phase_ = kWatching;
          cues_.Lose("windup");
          return true;
        }
        if (!downAhead || at < windUpAt_ + kCutAfterMs) return true;
        {
          // Its cut has come down on the shield: it stands spent. One blow.
          const Cues::Cue& spent =
              cues_.See("spent", at, "the duellist's blade down ahead of it: it is open");
          blowLift_ = hand_.Hold(spent.since + kReactMs, "A", kTouchMs, spent.id);
          phase_ = kStruck;
        }
        return true;
      case kStruck:
        if (at < blowLift_ + kAfterBlowMs) return true;
        phase_ = kWatching;
        cues_.Lose("windup");
        cues_.Lose("spent");
        return true;
    }
    return true;
  }

 private:
  enum Phase { kWatching, kGuarding, kStruck };
  static constexpr double kNoBlade = -1000;

  // Its blade flung back: the shield, toward it, at once and through its cut.
  void Guard(long long at, int toward) {
    const Cues::Cue& windUp = cues_.See("windup", at, "the duellist flings its blade back");
    long long from = windUp.since + kReactMs;
    if (facing_ != toward) {
      // A touch of the pad toward it turns the hero on the spot.
      from = hand_.Hold(from, toward < 0 ? "L" : "R", kTouchMs, windUp.id);
      facing_ = toward;
    }
    hand_.Hold(from, "G", kGuardMs, windUp.id);
    windUpAt_ = windUp.since;
    phase_ = kGuarding;
  }

  // The duellist: the patch of its violet coat on the hero's road (its rows
  // by his) of a figure's size nearest where it stood (the buttons that the
  // guard greys make other patches), and where it stands (the middle of the
  // patch's bottom third).
  FoeSight SeeDuellist(const View& view, const Figure& hero) {
    FoeSight sight;
    const std::vector<Blob> blobs = Blobs(view, FightRegion(view, setup_.build),
                                          [](int r, int g, int b) { return DuellistViolet(r, g, b); });
    const int top = hero.top - hero.Height(), bottom = hero.bottom + hero.Height() / 2;
    const Blob* best = nullptr;
    // The patch nearest where it stood at the last look (at first, the
    // hero: it comes at him).
    const int last = lastPlace_ >= 0 ? lastPlace_ : hero.Centre();
    const auto off = [last](const Blob& blob) {
      return std::abs(static_cast<int>(blob.sumX / blob.count) - last);
    };
    for (const Blob& blob : blobs) {
      if (blob.count < kLeastMail || blob.bottom < top || blob.top > bottom) continue;
      // No wider than a figure lying, nor taller than one standing; and not
      // the hero's own steel (his sword, his shield), within his figure:
      // its body keeps the duellist out of his.
      if (blob.bottom - blob.top > 2 * hero.Height() || blob.right - blob.left > 4 * hero.Height()) continue;
      const int middle = static_cast<int>(blob.sumX / blob.count);
      if (middle >= hero.left && middle <= hero.right) continue;
      // Its hat is a patch of its own over its coat: of two patches of one
      // figure (within half the hero's height of each other along the
      // view), the larger is its coat.
      const int same = hero.Height() / 2;
      if (best == nullptr || off(blob) + same < off(*best) ||
          (std::abs(off(blob) - off(*best)) <= same && blob.count > best->count))
        best = &blob;
    }
    if (best == nullptr) return sight;
    Figure& f = sight.figure;
    f.seen = true;
    f.left = best->left, f.top = best->top, f.right = best->right, f.bottom = best->bottom;
    f.count = best->count;
    const int third = std::max(1, f.Height() / 3);
    long long sum = 0, count = 0;
    for (int y = f.bottom - third + 1; y <= f.bottom; ++y) {
      for (int x = f.left; x <= f.right; ++x) {
        int r, g, b;
        view.At(x, y, &r, &g, &b);
        if (!DuellistViolet(r, g, b)) continue;
        sum += x;
        ++count;
      }
    }
    sight.place = count > 0 ? static_cast<int>(sum / count) : f.Centre();
    lastPlace_ = sight.place;
    return sight;
  }

  // Where the middle of its blade's patch lies from its own middle, in
  // metres along the road, positive toward the hero (`heroSide` the sign of
  // the view's x from it to him); kNoBlade when no blade shows by it. The
  // hero's own patch (his belt) is left out.
  double BladeAhead(const View& view, const FoeSight& foe, const Figure& hero, double perMetre,
                    int heroSide) const {
    const Region region = FightRegion(view, setup_.build);
    const std::vector<Blob> blobs =
        Blobs(view, region, [](int r, int g, int b) { return BladeYellow(r, g, b); });
    const int top = foe.figure.top - foe.figure.Height(), bottom = foe.figure.bottom + foe.figure.Height();
    const Blob* best = nullptr;
    for (const Blob& blob : blobs) {
      if (blob.count < kLeastBlade || blob.bottom < top || blob.top > bottom) continue;
      const double middle = static_cast<double>(blob.sumX) / blob.count;
      if (std::fabs(middle - foe.place) > kBladeFarMetres * perMetre) continue;
      if (middle >= hero.left && middle <= hero.right && blob.top >= hero.top && blob.bottom <= hero.bottom)
        continue;
      if (best == nullptr || blob.count > best->count) best = &blob;
    }
    if (best == nullptr) return kNoBlade;
    const double middle = static_cast<double>(best->sumX) / best->count;
    return (middle - foe.place) * heroSide / perMetre;
  }

  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  Yardstick yardstick_;
  Phase phase_ = kWatching;
  int lastPlace_ = -1;  // where it stood at the last look (view pixels)
  long long windUpAt_ = 0;
  long long blowLift_ = 0;
  bool everSeen_ = false;
  int unseen_ = 0;
  bool fallen_ = false;
  int heroUnseen_ = 0;
  // The way the hero faces along the road: +1 right (his start), -1 left.
  int facing_ = 1;
};

}  // namespace

std::unique_ptr<FoeRules> MakeDuelistRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report) {
  return std::make_unique<DuelistRules>(setup, hand, cues, report);
}

}  // namespace pilot
