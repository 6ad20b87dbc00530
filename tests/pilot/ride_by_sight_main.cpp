// A player who rides a riding track by sight: the game program runs headless
// with its script fed through a named pipe, and this program looks at every
// other frame it shows, half a second after it was drawn (a shot; the run of
// sight_run.h shows it no sooner), reads each gate as it comes into sight,
// and answers on the touch pad as a hand does: each decision a while after
// the gate first shows, each press held a good while; the run moves every
// press and lift by the run's seeded shake (that of
// tests/support/shaken_inputs.cmake) as it hands them to the game, in time
// order. A beast that rises beside the rider gets a slash, once he is at its
// side. It knows nothing of the level but what the screen shows and what it
// has decided.
//
// ride_by_sight --program P --folder DIR --log FILE --until MS --frame-ms N
//   --first-ms MS --look-until MS --opening FILE --closing FILE
//   --seed N --shake-from MS --cmake PATH --shaker FILE
//   --point NAME X,Y (R, L, U, D: the pad's arms; S the slash button;
//   window pixels) [--upright] [--view-height SHARE] --report FILE
//   [--reaction-ms MS] [--capture MS:FILE.png ...] [--captures DIR]
// --reaction-ms puts a gate's first press no sooner than MS after the frame
// that first showed the gate was drawn (a player's slower hand, 1500 say; by
// default the press follows the look that read it by the hand's lead, and
// that look saw the screen half a second late).
// --capture takes a shot at a moment; --captures DIR keeps, the first time
// each shows, the rider holding the pad's right arm (DIR/right.png, half
// way through the hold) and at the band's top and bottom (DIR/top.png,
// DIR/bottom.png, a moment after a hold has taken him there).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "tests/pilot/sight_run.h"
#include "tests/pilot/track_eyes.h"

namespace {

class Pilot {
 public:
  explicit Pilot(const pilot::Options& options)
      : o_(options), report_(options.Get("report")), hand_(options, report_), run_(options, report_, hand_) {
    build_.frameTurned = !o_.upright;
    const std::string share = o_.Get("view-height");
    if (!share.empty()) build_.viewHeight = std::atof(share.c_str());
  }

  int Run() {
    return run_.Play([this](long long at, const pilot::Picture& screen) {
      const pilot::View view(screen, build_);
      WatchGates(at, hand_.Drawn(), pilot::SeeFarGate(view, build_));
      WatchBeasts(at, pilot::SeeBeastBeside(view, build_));
      return true;
    });
  }

 private:
  // --- gates ----------------------------------------------------------------
  // The look at `at` sees the frame drawn at `drawn`.
  void WatchGates(long long at, long long drawn, const pilot::GateSight& sight) {
    const int width = sight.right - sight.left + 1;
    // A new gate: one far off after none, or one smaller than the last seen
    // (the last has grown past sight and this one has come in behind it).
    if (sight.seen && (!watching_ || width < lastWidth_ * 7 / 10)) {
      watching_ = true;
      handled_ = false;
      firstSeen_ = drawn;
      readings_.clear();
      report_ << at << " gate in sight (drawn at " << drawn << ")\n";
    }
    if (!sight.seen) {
      if (watching_ && ++unseen_ >= 3) watching_ = false;
      return;
    }
    unseen_ = 0;
    lastWidth_ = width;
    if (handled_) return;
    readings_.push_back(sight.clear ? sight.Describe() : std::string());
    // Read when it has shown the same clear picture three looks running, and
    // not before half a second has passed on the screen since it came into
    // sight.
    const size_t n = readings_.size();
    if (drawn - firstSeen_ < 500 || n < 3 || readings_[n - 1].empty() ||
        readings_[n - 1] != readings_[n - 2] || readings_[n - 2] != readings_[n - 3])
      return;
    handled_ = true;
    report_ << at << " gate reads " << sight.Describe() << "\n";
    Steer(at, sight);
  }

  // Makes for the opening nearest to where he is: he can be at the band's
  // left or right edge or (only before his first move) its middle, at its top
  // or bottom or (only before his first move) its middle height.
  void Steer(long long at, const pilot::GateSight& sight) {
    int bestColumn = column_, bestBand = band_, bestCost = 99;
    for (int c = 0; c < 3; ++c) {
      if (c == 1 && column_ != 1) continue;
      for (int b = 0; b < 3; ++b) {
        if (b == 1 && band_ != 1) continue;
        if (!sight.open[c][b]) continue;
        const int cost = (c != column_ ? 1 : 0) + (b != band_ ? 1 : 0);
        if (cost < bestCost) {
          bestCost = cost;
          bestColumn = c;
          bestBand = b;
        }
      }
    }
    if (bestCost == 99) {
      report_ << at << " no way through\n";
      return;
    }
    long long press =
        std::max({at + kReactMs, firstSeen_ + o_.Number("reaction-ms"), hand_.BusyUntil() + kBetweenMs});
    if (bestColumn != column_) {
      press = Hold(press, bestColumn == 0 ? "L" : "R", kSideHoldMs) + kBetweenMs;
      column_ = bestColumn;
    }
    if (bestBand != band_) {
      Hold(press, bestBand == 2 ? "U" : "D", kHeightHoldMs);
      band_ = bestBand;
    }
  }

  // --- beasts ---------------------------------------------------------------
  void WatchBeasts(long long at, int side) {
    if (side == 0) {
      beastLooks_ = 0;
      return;
    }
    if (++beastLooks_ < kBeastLooks || at < nextSlash_) return;
    report_ << at << " beast "
            << (side == pilot::kBeastHere ? "beside him"
                : side < 0                ? "on the left"
                                          : "on the right")
            << "\n";
    long long press = std::max(at + kBeastReactMs, hand_.BusyUntil() + kBetweenMs);
    const int column = side == pilot::kBeastHere ? column_ : side < 0 ? 0 : 2;
    if (column != column_) {
      press = Hold(press, side < 0 ? "L" : "R", kSideHoldMs) + kBetweenMs;
      column_ = column;
    }
    Hold(press, "S", kSlashMs);
    // Another slash only if it still stands there once this one has struck.
    nextSlash_ = hand_.BusyUntil() + 700;
  }

  // --- the hand ---------------------------------------------------------------
  // Presses the point from `at` for `ms`; answers the lift's moment.
  long long Hold(long long at, const std::string& point, long long ms) {
    const long long lift = hand_.Hold(at, point, ms);
    // The captures of what he does, each the first time (at the decided
    // moments: the shake moves them by a quarter second at most).
    const std::string dir = o_.Get("captures");
    const auto capture = [&](const std::string& name, long long when) {
      if (dir.empty() || !captured_.insert(name).second) return;
      hand_.At(when, "at " + std::to_string(when) + " shot " + dir + "/" + name + ".png");
    };
    if (point == "R") capture("right", at + ms / 2);
    if (point == "U") capture("top", at + ms + 400);
    if (point == "D") capture("bottom", at + ms + 400);
    if (point == "S") capture("slash", at + 100);
    return lift;
  }

  // From the look that read a gate to the first press: the hand's lead.
  static constexpr long long kReactMs = pilot::Hand::kLeadMs;
  // A beast is plain at once (crimson, as large as he is): the first look
  // that sees it decides, and its first press follows by the hand's lead
  // (a pouncer springs two seconds after it rises, and the slash strikes
  // 0.63 s after its press).
  static constexpr int kBeastLooks = 1;
  static constexpr long long kBeastReactMs = pilot::Hand::kLeadMs;
  static constexpr long long kBetweenMs = 200;    // from one lift to the next press
  static constexpr long long kSideHoldMs = 1500;  // across the whole band, with a shake to spare
  static constexpr long long kHeightHoldMs = 1000;
  static constexpr long long kSlashMs = 300;

  const pilot::Options& o_;
  pilot::Build build_;
  std::ofstream report_;
  pilot::Hand hand_;
  pilot::SightRun run_;
  // Where he is: column 0 left edge, 1 middle, 2 right edge; band 0 bottom,
  // 1 middle, 2 top. He starts in the middle of both.
  int column_ = 1, band_ = 1;
  // The gate being watched.
  bool watching_ = false, handled_ = false;
  long long firstSeen_ = 0;  // when the first frame that showed it was drawn
  int lastWidth_ = 0, unseen_ = 0;
  std::vector<std::string> readings_;
  int beastLooks_ = 0;
  long long nextSlash_ = 0;
  std::set<std::string> captured_;
};

}  // namespace

int main(int argc, char** argv) {
  pilot::Options options;
  std::string why;
  if (!options.Parse(argc, argv, &why)) {
    std::fprintf(stderr, "ride_by_sight: %s\n", why.c_str());
    return 2;
  }
  for (const char* name : {"R", "L", "U", "D", "S"}) {
    if (options.points.count(name) == 0) {
      std::fprintf(stderr, "ride_by_sight: --point %s X,Y is missing\n", name);
      return 2;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  Pilot pilot(options);
  return pilot.Run();
}
