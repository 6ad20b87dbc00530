// The giant of the hall fought by sight, as the hall's loading text and its
// messages teach: run along the road until the stone table stops the hero,
// and climb it; when the giant is thrown back, reeling from its blow, or
// stands stunned (the game's prompt shows over it), leap onto its shoulders
// (turned toward it first when it stands on his other side) and tap the
// sword to wrestle it. When the banner names the Lady and asks for its tap,
// tap it and play her turn as her message says: down lands her, the shield
// aims and the sword casts the stone into the trap. When the banner names
// the hero again, tap it and go to the giant; strike it once each time it
// stands stunned, after its reel (at any other time it turns the blow aside
// and throws him back), until its bar is gone; then on along the road, up over
// the second table, to the hall's exit.
//
// What it reads of each frame (tests/pilot/fight_eyes.h): the hero's red
// and the giant's magenta (how far apart, in metres by the hero's own
// height, and how the giant leans: thrown back away from the hero as it
// reels), the prompt over the giant, the banner's "tap to go on", the
// band of the Lady's message, and the giant's bar. What it remembers: how
// many banners it has answered (the first after the wrestle names the Lady,
// the next the hero).
#include <algorithm>
#include <cmath>
#include <deque>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

namespace {

// The run along the road to the table, which stops the hero, however far
// the giant stands: long enough from his start, and the table stops him.
constexpr long long kToTableMs = 2000;
// A tap of a button or of the pad's arm, and a tap after a lift.
constexpr long long kTapMs = 160;
// The prompt over the giant: so many of its white pixels.
constexpr int kPromptPixels = 30;
// The giant reels: the top of its figure lies away from the hero by this
// share of its height or more (upright it leans by none, bent into its
// strike toward him).
constexpr double kReelLean = 0.08;
// Its reel lasts about 0.75 s and a blow in it is turned aside: a blow that
// answers the reel waits this much longer than one that answers the stun's
// prompt, so that it comes in the stun.
constexpr long long kAfterReelMs = 600;
// Seen on its shoulders, the sword is tapped this many times, and no more:
// the banner that names the Lady follows the wrestle, and a tap once it
// asks would answer it unread.
constexpr int kWrestleTaps = 3;
// He stands on the table this long after the climb's press has lifted.
constexpr long long kClimbMs = 700;
// Within this of the giant's middle, his feet above its own, he stands on
// its shoulders.
constexpr double kOnItMetres = 1.5;
// The banner: lost once its "tap to go on" (which blinks) has not shown
// for this long.
constexpr long long kBannerLostMs = 1200;
// The Lady's turn, once her message shows, from her banner's tap at the
// soonest: down held to land her, then the shield (her aim) and the sword
// (her cast), each a while after the last.
constexpr long long kLandFromMs = 500, kLandMs = 1000, kAimAfterMs = 1000, kCastAfterMs = 800;
// How long after her banner's tap her message may take to show.
constexpr long long kMessageWaitMs = 3000;
// Within this the hero's blows reach the giant; a run toward it stops this
// far short of it; the hero's pace once running, and what starting costs.
constexpr double kReachMetres = 3.0;
constexpr double kStopMetres = 1.5;
constexpr double kRunMetresPerSecond = 4.5;
constexpr long long kStartMs = 300;
// Once it has fallen: along the road, with a tap of up now and then to
// climb the table on the way (a leap along the road where there is none),
// and how many looks without the hero say the level's end has closed the
// view (two seconds; a quarter of them without the bar say it has fallen).
constexpr long long kOnwardMs[] = {1500, 1200, 1200, 3000};
constexpr int kEndLooks = 16;

class GiantRules : public FoeRules {
 public:
  GiantRules(const FightSetup& setup, Hand& hand, Cues& cues, std::ostream& report)
      : setup_(setup), hand_(hand), cues_(cues), report_(report) {}

  bool Look(long long at, const View& view) override {
    const Figure hero = SeeHero(view, setup_.build);
    const FoeSight giant = SeeFoe(view, setup_.build, GiantMagenta);
    WatchBar(SeeBar(view, setup_.barTop, setup_.barBottom));
    if (phase_ == kOnward) {
      heroUnseen_ = hero.seen ? 0 : heroUnseen_ + 1;
      return heroUnseen_ < kEndLooks;
    }
    // Its bar gone, and the giant gone too or lying on its back (wider than
    // it is high): it has fallen.
    const bool lying =
        giant.figure.seen && 2 * (giant.figure.right - giant.figure.left + 1) >= 3 * giant.figure.Height();
    if (barGone_ >= kEndLooks / 4 && (!giant.figure.seen || lying)) {
      hand_.TakeBackUnstarted();
      const Cues::Cue& fallen = cues_.See("fallen", at, "the giant's bar is gone: it has fallen");
      long long from = fallen.since + kReactMs;
      for (long long ms : kOnwardMs) {
        if (from > fallen.since + kReactMs) from = hand_.Hold(from, "U", kTapMs, fallen.id);
        from = hand_.Hold(from, "R", ms, fallen.id);
      }
      phase_ = kOnward;
      return true;
    }
    if (phase_ == kLadyTurn) LadysTurn(at, view);
    if (WatchBanner(at, view)) return true;
    if (!giant.figure.seen || !hero.seen) return true;
    heights_.push_back(hero.Height());
    if (heights_.size() > 16) heights_.pop_front();
    const double perMetre = *std::max_element(heights_.begin(), heights_.end()) / setup_.tunicMetres;
    const double dx = (giant.place - hero.Centre()) / perMetre;
    const int prompt = PromptOver(view, giant.figure);
    // Its lean away from the hero, as a share of its height.
    const double away = (dx < 0 ? -giant.lean : giant.lean) / static_cast<double>(giant.figure.Height());
    const bool open = prompt >= kPromptPixels || away >= kReelLean;
    if (setup_.trace)
      report_ << at << " sees the giant " << Metres(dx) << " (" << giant.figure.count << " px) prompt "
              << prompt << " lean " << away << " bar " << bar_ << "\n";

    switch (phase_) {
      case kStart: {
        // Along the road until the table stops him, and up onto it.
        const Cues::Cue& far = cues_.See("far", at, "the giant " + Metres(std::fabs(dx)) + " along the road");
        const long long lift = hand_.Hold(far.since + kReactMs, dx < 0 ? "L" : "R", kToTableMs, far.id);
        climbed_ = hand_.Hold(lift, "U", kTapMs, far.id) + kClimbMs;
        phase_ = kOnTable;
        return true;
      }
      case kOnTable: {
        // On its shoulders (his feet above its middle, right over it): the
        // sword wrestles it.
        const bool onIt =
            std::fabs(dx) < kOnItMetres && hero.bottom < giant.figure.top + giant.figure.Height() / 2;
        if (onIt && cues_.Seen("on it") == nullptr) {
          const Cues::Cue& on = cues_.See("on it", at, "the hero on the giant's shoulders");
          long long from = on.since + kReactMs;
          for (int i = 0; i < kWrestleTaps; ++i) from = hand_.Hold(from, "A", kTapMs, on.id);
        } else if (!onIt) {
          cues_.Lose("on it");
        }
        // The giant reeling or stunned: the leap onto its shoulders (turned
        // toward it first when it stands on his left), once he stands on
        // the table.
        if (!open) {
          cues_.Lose("open");
          return true;
        }
        if (cues_.Seen("open") == nullptr && !hand_.PressesWaiting() && !onIt) {
          const Cues::Cue& opened =
              cues_.See("open", at,
                        prompt >= kPromptPixels ? "the giant stands stunned, its prompt over it"
                                                : "the giant reels, thrown back from its blow");
          long long from = std::max(opened.since + kReactMs, climbed_);
          if (dx < 0) from = hand_.Hold(from, "L", kTapMs, opened.id);
          hand_.Hold(from, "U", kTapMs, opened.id);
        }
        return true;
      }
      case kFight:
        Fight(at, dx, open, prompt >= kPromptPixels);
        return true;
      default:
        return true;
    }
  }

 private:
  enum Phase { kStart, kOnTable, kLadyTurn, kFight, kOnward };

  // The banner that names whom the player leads: a tap once it asks. The
  // first names the Lady, whose turn follows; the next the hero. Answers
  // whether it shows.
  bool WatchBanner(long long at, const View& view) {
    if (BannerAsks(view, setup_.promptTop, setup_.promptBottom)) {
      bannerSeen_ = at;
    } else if (at - bannerSeen_ > kBannerLostMs) {
      cues_.Lose("banner");
      return false;
    }
    if (cues_.Seen("banner") != nullptr) return true;
    hand_.TakeBackUnstarted();
    const bool lady = phase_ != kLadyTurn;
    const Cues::Cue& banner = cues_.See(
        "banner", at, lady ? "the banner names the Lady and asks" : "the banner names the hero and asks");
    bannerLift_ = hand_.Hold(banner.since + kReactMs, "T", kTapMs, banner.id);
    phase_ = lady ? kLadyTurn : kFight;
    ladyPlayed_ = !lady;
    if (lady) ladyBanner_ = banner;
    return true;
  }

  // The Lady's turn, as her message says once it shows (or, should none
  // show a while after her banner's tap, as the banner that named her
  // says): down lands her, the shield aims, the sword casts the stone.
  void LadysTurn(long long at, const View& view) {
    if (ladyPlayed_) return;
    const Cues::Cue* cue = nullptr;
    if (MessageShows(view)) {
      cue = &cues_.See("message", at, "the Lady's message shows");
    } else if (at > bannerLift_ + kMessageWaitMs) {
      cue = &ladyBanner_;
    }
    if (cue == nullptr) return;
    ladyPlayed_ = true;
    long long from =
        hand_.Hold(std::max(cue->since + kReactMs, bannerLift_ + kLandFromMs), "D", kLandMs, cue->id);
    from = hand_.Hold(from + kAimAfterMs, "G", kTapMs, cue->id);
    hand_.Hold(from + kCastAfterMs, "A", kTapMs, cue->id);
  }

  // The hero's own fight: to the giant, and a blow each time it opens (in
  // its stun, after its reel).
  void Fight(long long at, double dx, bool open, bool stunned) {
    const double distance = std::fabs(dx);
    const char* toward = dx < 0 ? "L" : "R";
    if (!open) cues_.Lose("opening");
    if (distance <= kReachMetres) {
      cues_.Lose("away");
      if (!open || cues_.Seen("opening") != nullptr) return;
      hand_.TakeBackUnstarted();
      const Cues::Cue& opening = cues_.See(
          "opening", at, stunned ? "the giant stands stunned within reach" : "the giant reels within reach");
      hand_.Hold(opening.since + kReactMs + (stunned ? 0 : kAfterReelMs), "A", kTapMs, opening.id);
      return;
    }
    if (hand_.PressesWaiting()) return;
    const Cues::Cue& away = cues_.See("away", at, "the giant " + Metres(distance) + " off");
    const long long runMs =
        static_cast<long long>((distance - kStopMetres) / kRunMetresPerSecond * 1000) + kStartMs;
    hand_.Hold(away.since + kReactMs, toward, std::max(kTapMs, runMs), away.id);
  }

  // Gone once it has shown: the giant has fallen.
  void WatchBar(int bar) {
    barGone_ = bar == 0 && bar_ > 0 ? barGone_ + 1 : 0;
    if (bar > 0) bar_ = bar;
  }

  const FightSetup& setup_;
  Hand& hand_;
  Cues& cues_;
  std::ostream& report_;
  std::deque<int> heights_;
  Phase phase_ = kStart;
  long long bannerSeen_ = -100000;
  long long bannerLift_ = 0;
  long long climbed_ = 0;
  bool ladyPlayed_ = false;
  Cues::Cue ladyBanner_;
  int bar_ = 0;
  int barGone_ = 0;
  int heroUnseen_ = 0;
};

}  // namespace

std::unique_ptr<FoeRules> MakeGiantRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                         std::ostream& report) {
  return std::make_unique<GiantRules>(setup, hand, cues, report);
}

}  // namespace pilot
