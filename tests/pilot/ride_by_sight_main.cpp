// A player who rides a riding track by sight: the game program runs headless
// with its script fed through a named pipe, and this program looks at every
// frame it shows (a shot), reads each gate as it comes into sight, and
// answers on the touch pad as a hand does: each decision a while after the
// gate first shows, each press held a good while, every press and lift moved
// by the run's seeded shake (tests/support/shaken_inputs.cmake, through
// tests/support/shake_file.cmake), in time order. A beast that rises beside
// the rider gets a slash, once he is at its side. It knows nothing of the
// level but what the screen shows and what it has pressed.
//
// ride_by_sight --program P --folder DIR --log FILE --until MS --frame-ms N
//   --first-ms MS --look-until MS --opening FILE --closing FILE
//   --seed N --shake-from MS --cmake PATH --shaker FILE
//   --point NAME X,Y (R, L, U, D: the pad's arms; S the slash button;
//   window pixels) [--upright] [--view-height SHARE] --report FILE
//   [--reaction-ms MS] [--capture MS:FILE.png ...] [--captures DIR]
// --reaction-ms puts a gate's first press no sooner than MS after the gate
// came into sight (a player's slower hand, 1500 say; by default the press
// follows the reading by a third of a second).
// --capture takes a shot at a moment; --captures DIR keeps, the first time
// each shows, the rider holding the pad's right arm (DIR/right.png, half
// way through the hold) and at the band's top and bottom (DIR/top.png,
// DIR/bottom.png, a moment after a hold has taken him there).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pilot/track_eyes.h"

extern char** environ;

namespace {

struct Options {
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> points;
  std::vector<std::pair<long long, std::string>> captures;
  bool upright = false;
  std::string Get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
  long long Number(const std::string& name) const { return std::atoll(Get(name).c_str()); }
};

// What the pilot decided, in the order decided: one script line each (its
// moment the decided one, before the shake).
struct Decided {
  long long at;
  std::string verb;  // down, up
  std::string point;
};

// Reads a script's timed lines (comments and blank lines left out).
std::vector<std::string> ScriptLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("at ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

long long LineMoment(const std::string& line) {
  return std::atoll(line.c_str() + 3);
}

class Pilot {
 public:
  explicit Pilot(const Options& options) : o_(options) {
    build_.frameTurned = !o_.upright;
    const std::string share = o_.Get("view-height");
    if (!share.empty()) build_.viewHeight = std::atof(share.c_str());
    frameMs_ = o_.Number("frame-ms");
    report_.open(o_.Get("report"));
  }

  int Run() {
    const std::string folder = o_.Get("folder");
    pipePath_ = folder + "/script.pipe";
    ::unlink(pipePath_.c_str());
    if (::mkfifo(pipePath_.c_str(), 0600) != 0) return Fail("cannot make the pipe " + pipePath_);
    if (!Start()) return Fail("cannot start " + o_.Get("program"));
    pipe_ = std::fopen(pipePath_.c_str(), "w");
    if (pipe_ == nullptr) return Fail("cannot open the pipe");
    for (const std::string& line : ScriptLines(o_.Get("opening"))) Send(line);
    for (const auto& [ms, file] : o_.captures)
      pending_.emplace(ms, "at " + std::to_string(ms) + " shot " + file);
    const long long first = o_.Number("first-ms"), last = o_.Number("look-until");
    bool running = true;
    // A look every other frame: an eighth of a second, quicker than a hand.
    for (long long frame = 0; running; frame += 2) {
      const long long at = first + frame * frameMs_ + frameMs_ / 2;
      if (at > last) break;
      running = Look(at);
    }
    // What follows the ride: its own lines, after every decided one.
    SendDecidedThrough(-1);
    for (const std::string& line : ScriptLines(o_.Get("closing"))) Send(line);
    std::fclose(pipe_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    ::unlink(pipePath_.c_str());
    report_ << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "\n";
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }

 private:
  int Fail(const std::string& why) {
    std::fprintf(stderr, "ride_by_sight: %s\n", why.c_str());
    report_ << "failed: " << why << "\n";
    if (child_ > 0) ::kill(child_, SIGKILL);
    return 1;
  }

  bool Start() {
    const std::string program = o_.Get("program");
    std::vector<std::string> args = {program, "--headless",  "--script-pipe", pipePath_,
                                     "--log", o_.Get("log"), "--until",       o_.Get("until")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, o_.Get("folder").c_str());
    const int failed = posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0;
  }

  void Send(const std::string& line) {
    const long long at = LineMoment(line);
    if (at < lastSent_) {
      // Never so with the reaction above; said, and sent for the moment due.
      report_ << "late: " << line << "\n";
      Send("at " + std::to_string(lastSent_) + line.substr(line.find(' ', 3)));
      return;
    }
    lastSent_ = at;
    std::fputs(line.c_str(), pipe_);
    std::fputc('\n', pipe_);
  }

  // Hands the game every shaken input line due by `until` (all with -1).
  void SendDecidedThrough(long long until) {
    while (!pending_.empty() && (until < 0 || pending_.begin()->first <= until)) {
      Send(pending_.begin()->second);
      pending_.erase(pending_.begin());
    }
  }

  // One look at the frame shown at `at`: false once the game has ended.
  bool Look(long long at) {
    SendDecidedThrough(at);
    const std::string shot = o_.Get("folder") + "/look.ppm";
    ::unlink(shot.c_str());
    Send("at " + std::to_string(at) + " shot " + shot);
    std::fflush(pipe_);
    struct stat info {};
    for (;;) {
      if (::stat(shot.c_str(), &info) == 0) break;
      int status = 0;
      if (::waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    pilot::Picture screen;
    if (!pilot::ReadPpm(shot, &screen)) return true;
    const pilot::View view(screen, build_);
    WatchGates(at, pilot::SeeFarGate(view, build_));
    WatchBeasts(at, pilot::SeeBeastBeside(view, build_));
    return true;
  }

  // --- gates ----------------------------------------------------------------
  void WatchGates(long long at, const pilot::GateSight& sight) {
    const int width = sight.right - sight.left + 1;
    // A new gate: one far off after none, or one smaller than the last seen
    // (the last has grown past sight and this one has come in behind it).
    if (sight.seen && (!watching_ || width < lastWidth_ * 7 / 10)) {
      watching_ = true;
      handled_ = false;
      firstSeen_ = at;
      readings_.clear();
      report_ << at << " gate in sight\n";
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
    // not before half a second has passed since it came into sight.
    const size_t n = readings_.size();
    if (at - firstSeen_ < 500 || n < 3 || readings_[n - 1].empty() || readings_[n - 1] != readings_[n - 2] ||
        readings_[n - 2] != readings_[n - 3])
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
        std::max({at + kReactMs, firstSeen_ + o_.Number("reaction-ms"), busyUntil_ + kBetweenMs});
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
    if (++beastLooks_ < 2 || at < nextSlash_) return;
    report_ << at << " beast "
            << (side == pilot::kBeastHere ? "beside him"
                : side < 0                ? "on the left"
                                          : "on the right")
            << "\n";
    long long press = std::max(at + kBeastReactMs, busyUntil_ + kBetweenMs);
    const int column = side == pilot::kBeastHere ? column_ : side < 0 ? 0 : 2;
    if (column != column_) {
      press = Hold(press, side < 0 ? "L" : "R", kSideHoldMs) + kBetweenMs;
      column_ = column;
    }
    Hold(press, "S", kSlashMs);
    // Another slash only if it still stands there once this one has struck.
    nextSlash_ = busyUntil_ + 700;
  }

  // --- the hand ---------------------------------------------------------------
  // Presses the point from `at` for `ms`; answers the lift's moment.
  long long Hold(long long at, const std::string& point, long long ms) {
    Decide({at, "down", point});
    Decide({at + ms, "up", point});
    // The captures of what he does, each the first time (at the decided
    // moments: the shake moves them by a quarter second at most).
    const std::string dir = o_.Get("captures");
    const auto capture = [&](const std::string& name, long long when) {
      if (dir.empty() || !captured_.insert(name).second) return;
      pending_.emplace(when, "at " + std::to_string(when) + " shot " + dir + "/" + name + ".png");
    };
    if (point == "R") capture("right", at + ms / 2);
    if (point == "U") capture("top", at + ms + 400);
    if (point == "D") capture("bottom", at + ms + 400);
    if (point == "S") capture("slash", at + 100);
    busyUntil_ = at + ms;
    report_ << at << " hold " << point << " " << ms << " ms\n";
    return at + ms;
  }

  // Adds a decided line and passes all decided lines through the shake; the
  // new lines' shaken moments join the lines still to be handed over (a
  // line's shake depends only on the lines before it).
  void Decide(const Decided& d) {
    decided_.push_back(d);
    const std::string folder = o_.Get("folder");
    {
      std::ofstream out(folder + "/decided.txt");
      for (const Decided& line : decided_)
        out << "at " << line.at << " " << line.verb << " " << o_.points.at(line.point) << "\n";
    }
    const std::string command = "'" + o_.Get("cmake") + "' -DSCRIPT='" + folder + "/decided.txt' -DOUT='" +
                                folder + "/shaken.txt' -DSEED=" + o_.Get("seed") +
                                " -DFROM=" + o_.Get("shake-from") + " -P '" + o_.Get("shaker") + "'";
    if (std::system(command.c_str()) != 0) {
      report_ << "the shake failed\n";
      return;
    }
    std::vector<std::string> shaken = ScriptLines(folder + "/shaken.txt");
    // The shaker answers the lines in the order given; those handed over
    // already keep their moments.
    for (size_t i = handed_; i < shaken.size() && i < decided_.size(); ++i) {
      pending_.emplace(LineMoment(shaken[i]), shaken[i]);
    }
    handed_ = std::min(shaken.size(), decided_.size());
  }

  // From reading a gate to the first press: the shake may bring a press a
  // quarter second earlier, and the run cannot take back a frame it has shown.
  static constexpr long long kReactMs = 320;
  static constexpr long long kBeastReactMs = 400;  // from seeing a beast (two looks) to the first press
  static constexpr long long kBetweenMs = 200;     // from one lift to the next press
  static constexpr long long kSideHoldMs = 1500;   // across the whole band, with a shake to spare
  static constexpr long long kHeightHoldMs = 1000;
  static constexpr long long kSlashMs = 300;

  const Options& o_;
  pilot::Build build_;
  long long frameMs_ = 63;
  std::ofstream report_;
  std::string pipePath_;
  FILE* pipe_ = nullptr;
  long long lastSent_ = 0;
  pid_t child_ = -1;
  // Where he is: column 0 left edge, 1 middle, 2 right edge; band 0 bottom,
  // 1 middle, 2 top. He starts in the middle of both.
  int column_ = 1, band_ = 1;
  long long busyUntil_ = 0;
  // The gate being watched.
  bool watching_ = false, handled_ = false;
  long long firstSeen_ = 0;
  int lastWidth_ = 0, unseen_ = 0;
  std::vector<std::string> readings_;
  int beastLooks_ = 0;
  long long nextSlash_ = 0;
  std::vector<Decided> decided_;
  size_t handed_ = 0;
  std::multimap<long long, std::string> pending_;
  std::set<std::string> captured_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--upright") {
      options.upright = true;
    } else if (arg == "--capture" && i + 1 < argc) {
      const std::string what = argv[++i];
      const size_t colon = what.find(':');
      options.captures.emplace_back(std::atoll(what.c_str()), what.substr(colon + 1));
    } else if (arg == "--point" && i + 2 < argc) {
      std::string at = argv[i + 2];
      std::replace(at.begin(), at.end(), ',', ' ');
      options.points[argv[i + 1]] = at;
      i += 2;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      options.values[arg.substr(2)] = argv[++i];
    } else {
      std::fprintf(stderr, "ride_by_sight: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  for (const char* name : {"R", "L", "U", "D", "S"}) {
    if (options.points.count(name) == 0) {
      std::fprintf(stderr, "ride_by_sight: --point %s X,Y is missing\n", name);
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  Pilot pilot(options);
  return pilot.Run();
}
