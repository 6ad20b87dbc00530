#include "tests/pilot/sight_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

extern char** environ;

namespace pilot {

// --- the command line ----------------------------------------------------------------

std::string Options::Get(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() ? std::string() : it->second;
}

long long Options::Number(const std::string& name) const {
  return std::atoll(Get(name).c_str());
}

bool Options::Parse(int argc, char** argv, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--upright") {
      upright = true;
    } else if (arg == "--capture" && i + 1 < argc) {
      const std::string what = argv[++i];
      const size_t colon = what.find(':');
      if (colon == std::string::npos) {
        *why = "a capture is MS:FILE, not " + what;
        return false;
      }
      captures.emplace_back(std::atoll(what.c_str()), what.substr(colon + 1));
    } else if (arg == "--point" && i + 2 < argc) {
      std::string at = argv[i + 2];
      std::replace(at.begin(), at.end(), ',', ' ');
      points[argv[i + 1]] = at;
      i += 2;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      values[arg.substr(2)] = argv[++i];
    } else {
      *why = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

long long LineMoment(const std::string& line) {
  return std::atoll(line.c_str() + 3);
}

std::vector<std::string> ScriptLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("at ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// --- the hand ------------------------------------------------------------------------

Hand::Hand(const Options& options, std::ostream& report) : o_(options), report_(report) {}

void Hand::Look(long long now, long long drawn) {
  now_ = now;
  drawn_ = drawn;
}

long long Hand::FreeFrom() const {
  return std::max(now_ + kLeadMs, busyUntil_ > 0 ? busyUntil_ + kGapMs : 0);
}

long long Hand::Hold(long long at, const std::string& point, long long ms, const std::string& cue) {
  const long long down = std::max(at, FreeFrom());
  const long long up = down + std::max(ms, kShortestMs);
  decided_.push_back({down, "down", point});
  decided_.push_back({up, "up", point});
  busyUntil_ = up;
  ++changes_;
  noted_.push_back(std::to_string(now_) + " press " + std::to_string(down) + " " + std::to_string(up) + " " +
                   o_.points.at(point));
  report_ << down << " hold " << point << " " << up - down << " ms";
  if (!cue.empty()) report_ << " answers " << cue;
  report_ << "\n";
  return up;
}

bool Hand::PressesWaiting() const {
  return std::any_of(decided_.begin(), decided_.end(),
                     [this](const Decided& d) { return d.verb == "down" && d.at > now_; });
}

int Hand::TakeBackUnstarted() {
  // The run hands a line to the game no sooner than the shake's reach
  // before its decided moment, and never a frame ahead of the look.
  const long long safe = now_ + o_.Number("frame-ms") + kReachMs;
  size_t first = decided_.size();
  for (size_t i = 0; i < decided_.size(); ++i) {
    if (decided_[i].verb == "down" && decided_[i].at > safe) {
      first = i;
      break;
    }
  }
  const int taken = static_cast<int>((decided_.size() - first) / 2);
  if (taken == 0) return 0;
  decided_.resize(first);
  ++changes_;
  busyUntil_ = decided_.empty() ? 0 : decided_.back().at;
  noted_.push_back(std::to_string(now_) + " takes back " + std::to_string(taken));
  report_ << now_ << " takes back " << taken << (taken == 1 ? " press\n" : " presses\n");
  return taken;
}

void Hand::At(long long at, const std::string& line) {
  if (line.rfind("at " + std::to_string(at) + " shot ", 0) != 0) {
    report_ << "not a shot: " << line << "\n";
    return;
  }
  own_.emplace(at, line);
}

std::vector<std::string> Hand::DecidedLines() const {
  std::vector<std::string> lines;
  for (const Decided& line : decided_)
    lines.push_back("at " + std::to_string(line.at) + " " + line.verb + " " + o_.points.at(line.point));
  return lines;
}

namespace {

// The shake of the whole runs (tests/support/shaken_inputs.cmake,
// shaken_script), line for line: each input at or after `from` moved by a
// draw of the seeded generator, then held back to a hand's limits on its
// finger; the lines taken and given in time order. The run shakes the
// pilot's presses here as they are decided, and at the end of its play
// hands all of them once to the runs' own shaker, which must give the same
// moments (SightRun::AgreesWithTheRunsShake). The pilot has no way to it:
// it never learns where a press landed.
std::vector<std::string> ShakeLines(const std::vector<std::string>& lines, long long seed, long long from) {
  constexpr long long kReach = 250, kTapMs = 150, kOffMs = 150, kEventGap = 70;
  long long state = seed;
  const auto draw = [&state] {
    state = (state * 1103515245 + 12345) % 2147483648LL;
    return (state >> 8) % (2 * kReach + 1);
  };
  for (int i = 0; i < 4; ++i) draw();  // warmed, so that neighbouring seeds part at once
  const auto inTimeOrder = [](std::vector<std::string> v) {
    std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
      return LineMoment(a) < LineMoment(b);
    });
    return v;
  };
  struct Finger {
    std::optional<long long> event, press, lift;
  };
  std::map<std::string, Finger> fingers;
  std::vector<std::string> moved;
  for (const std::string& line : inTimeOrder(lines)) {
    // "at MS VERB REST" with an input's verb and REST beginning with a space.
    const size_t digits = line.rfind("at ", 0) == 0 ? line.find_first_not_of("0123456789", 3) : 3;
    const size_t verbEnd = digits == std::string::npos ? digits : line.find(' ', digits + 1);
    const std::string verb = digits > 3 && verbEnd != std::string::npos && line[digits] == ' '
                                 ? line.substr(digits + 1, verbEnd - digits - 1)
                                 : "";
    if (verb != "tap" && verb != "down" && verb != "move" && verb != "up" && verb != "key") {
      moved.push_back(line);
      continue;
    }
    long long at = std::atoll(line.c_str() + 3);
    const std::string rest = line.substr(verbEnd);
    std::string finger = "stylus", kind = verb;
    // A key's " NAME down" or " NAME up" (a name of letters and digits).
    const size_t space = rest.find(' ', 1);
    if (verb == "key" && space != std::string::npos && space > 1 &&
        (rest.substr(space) == " down" || rest.substr(space) == " up") &&
        std::all_of(rest.begin() + 1, rest.begin() + space,
                    [](unsigned char c) { return std::isalnum(c) != 0; })) {
      finger = "KEY_" + rest.substr(1, space - 1);
      std::transform(finger.begin(), finger.end(), finger.begin(),
                     [](unsigned char c) { return std::toupper(c); });
      kind = rest.substr(space + 1);
    }
    Finger& f = fingers[finger];
    if (at >= from) {
      at = std::max(at + draw() - kReach, from);
      if (f.event) at = std::max(at, *f.event + kEventGap);
      if (kind == "up" && f.press) at = std::max(at, *f.press + kTapMs);
      if ((kind == "tap" || kind == "down") && f.lift) at = std::max(at, *f.lift + kOffMs);
    }
    f.event = at;
    if (kind == "tap" || kind == "down") f.press = at;
    if (kind == "tap") {
      f.event = at + kTapMs;
      f.lift = f.event;
    } else if (kind == "up") {
      f.lift = at;
    }
    moved.push_back("at " + std::to_string(at) + " " + verb + rest);
  }
  return inTimeOrder(moved);
}

}  // namespace

bool SightRun::AgreesWithTheRunsShake() {
  const std::string folder = o_.Get("folder");
  const std::vector<std::string> decided = hand_.DecidedLines();
  {
    std::ofstream out(folder + "/decided.txt");
    for (const std::string& line : decided) out << line << "\n";
  }
  const std::string command = "'" + o_.Get("cmake") + "' -DSCRIPT='" + folder + "/decided.txt' -DOUT='" +
                              folder + "/shaken.txt' -DSEED=" + o_.Get("seed") +
                              " -DFROM=" + o_.Get("shake-from") + " -P '" + o_.Get("shaker") + "'";
  if (std::system(command.c_str()) != 0) {
    report_ << "the runs' shaker failed\n";
    return false;
  }
  const std::vector<std::string> theirs = ScriptLines(folder + "/shaken.txt");
  if (theirs != ShakeLines(decided, o_.Number("seed"), o_.Number("shake-from"))) {
    report_ << "the run's shake of the presses differs from the runs' shake (" << folder << "/shaken.txt)\n";
    return false;
  }
  // What the game was handed is the runs' shake of what was decided.
  if (retracted_ || handedPresses_.size() > theirs.size() ||
      !std::equal(handedPresses_.begin(), handedPresses_.end(), theirs.begin())) {
    report_ << "the presses handed to the game are not the runs' shake of those decided (" << folder
            << "/shaken.txt)\n";
    return false;
  }
  return true;
}

// --- the run -------------------------------------------------------------------------

SightRun::SightRun(const Options& options, std::ostream& report, Hand& hand)
    : o_(options), report_(report), hand_(hand) {}

int SightRun::Fail(const std::string& why) {
  std::fprintf(stderr, "pilot: %s\n", why.c_str());
  report_ << "failed: " << why << "\n";
  if (child_ > 0) ::kill(child_, SIGKILL);
  return 1;
}

bool SightRun::Start() {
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

void SightRun::Send(const std::string& line) {
  const long long at = LineMoment(line);
  if (at < lastSent_) {
    // Never so with the hand's lead; said, and sent for the moment due.
    report_ << "late: " << line << "\n";
    Send("at " + std::to_string(lastSent_) + line.substr(line.find(' ', 3)));
    return;
  }
  lastSent_ = at;
  handed_.push_back(line);
  std::fputs(line.c_str(), pipe_);
  std::fputc('\n', pipe_);
}

// Hands the game every line due by `until` (all with -1), the presses
// decided shaken (reshaken whenever the pilot has decided or taken back
// since: a line's shake depends only on the lines before it, so those
// handed keep theirs) and the pilot's own lines, in time order.
void SightRun::SendDue(long long until) {
  if (shakenAt_ != hand_.changes_) {
    shaken_ = ShakeLines(hand_.DecidedLines(), o_.Number("seed"), o_.Number("shake-from"));
    shakenAt_ = hand_.changes_;
    if (shaken_.size() < handedPresses_.size() ||
        !std::equal(handedPresses_.begin(), handedPresses_.end(), shaken_.begin())) {
      if (!retracted_) report_ << "a press taken back after the game had it\n";
      retracted_ = true;
    }
  }
  auto& own = hand_.own_;
  for (;;) {
    const size_t next = handedPresses_.size();
    const bool press = next < shaken_.size() && (until < 0 || LineMoment(shaken_[next]) <= until);
    const bool line = !own.empty() && (until < 0 || own.begin()->first <= until);
    if (!press && !line) break;
    if (press && (!line || LineMoment(shaken_[next]) < own.begin()->first)) {
      handedPresses_.push_back(shaken_[next]);
      Send(shaken_[next]);
    } else {
      Send(own.begin()->second);
      own.erase(own.begin());
    }
  }
}

// Hands the game what is due by `at` and takes a shot of the frame shown
// then: false when there is none (the program has ended, or the shot
// cannot be read).
bool SightRun::Shoot(long long at, Picture* screen) {
  SendDue(at);
  const std::string shot = o_.Get("folder") + "/look.ppm";
  ::unlink(shot.c_str());
  Send("at " + std::to_string(at) + " shot " + shot);
  std::fflush(pipe_);
  struct stat info {};
  for (;;) {
    if (::stat(shot.c_str(), &info) == 0) break;
    if (::waitpid(child_, &status_, WNOHANG) == child_) {
      ended_ = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return ReadPpm(shot, screen);
}

void SightRun::Record(long long now, long long drawn) {
  record_ << now << " sees " << drawn << "\n";
  for (const std::string& line : hand_.noted_) record_ << line << "\n";
  hand_.noted_.clear();
}

int SightRun::Play(const std::function<bool(long long at, const Picture& screen)>& look) {
  const std::string folder = o_.Get("folder");
  pipePath_ = folder + "/script.pipe";
  ::unlink(pipePath_.c_str());
  if (::mkfifo(pipePath_.c_str(), 0600) != 0) return Fail("cannot make the pipe " + pipePath_);
  record_.open(folder + "/looks.txt");
  if (!Start()) return Fail("cannot start " + o_.Get("program"));
  pipe_ = std::fopen(pipePath_.c_str(), "w");
  if (pipe_ == nullptr) return Fail("cannot open the pipe");
  for (const std::string& line : ScriptLines(o_.Get("opening"))) Send(line);
  for (const auto& [ms, file] : o_.captures) hand_.At(ms, "at " + std::to_string(ms) + " shot " + file);
  const long long first = o_.Number("first-ms"), last = o_.Number("look-until");
  const long long frameMs = o_.Number("frame-ms");
  // A shot every other frame: an eighth of a second, quicker than a hand.
  // Each is looked at kSightMs after it was drawn; until then the game has
  // been handed nothing later than the shot, and the presses decided at
  // the look start kLeadMs after it at the soonest, so none comes late.
  Picture screen;
  for (long long frame = 0;; frame += 2) {
    const long long drawn = first + frame * frameMs + frameMs / 2;
    const long long at = drawn + kSightMs;
    if (at > last) break;
    if (!Shoot(drawn, &screen)) {
      if (ended_) break;
      continue;
    }
    hand_.Look(at, drawn);
    const bool more = look(at, screen);
    Record(at, drawn);
    if (!more) break;
  }
  // What follows the looks: its own lines, after every decided one.
  if (!ended_) {
    SendDue(-1);
    for (const std::string& line : ScriptLines(o_.Get("closing"))) Send(line);
  }
  std::fclose(pipe_);
  if (!ended_) ::waitpid(child_, &status_, 0);
  ::unlink(pipePath_.c_str());
  record_.close();
  {
    std::ofstream out(folder + "/handed.txt");
    for (const std::string& line : handed_) out << line << "\n";
  }
  if (!AgreesWithTheRunsShake()) {
    std::fprintf(stderr, "pilot: the presses handed to the game differ from the runs' shake of them\n");
    return 1;
  }
  const int code = WIFEXITED(status_) ? WEXITSTATUS(status_) : 1;
  report_ << "exit " << code << "\n";
  return code;
}

}  // namespace pilot
