// What every pilot that plays by sight shares (tests/pilot/*_by_sight_main.cpp):
// its command line, the game program run headless with its script fed
// through a named pipe (`--script-pipe`) and looked at every other frame,
// and the hand that presses the window's points as a player's does. Each
// press is held a while and lifted, one finger (the stylus) at a time, and
// every press and lift is moved by the run's seeded shake (that of
// tests/support/shaken_inputs.cmake, which the hand follows line for line
// and which, through tests/support/shake_file.cmake, checks the hand's
// moments at the end of the play) before the game is handed it, in time
// order. A pilot knows nothing of the
// level but what the screen shows and what it has pressed.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/pilot/screen.h"

namespace pilot {

// The command line: --NAME VALUE pairs, the window's points the hand
// presses (--point NAME X,Y, window pixels), shots at set moments
// (--capture MS:FILE) and --upright (the frame stands as the screen does).
struct Options {
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> points;  // NAME -> "X Y"
  std::vector<std::pair<long long, std::string>> captures;
  bool upright = false;
  std::string Get(const std::string& name) const;
  long long Number(const std::string& name) const;
  // False, with why, when an argument is none of these.
  bool Parse(int argc, char** argv, std::string* why);
};

// A script line's moment ("at MS ...").
long long LineMoment(const std::string& line);
// A script file's timed lines (comments and blank lines left out).
std::vector<std::string> ScriptLines(const std::string& path);

// The script lines shaken by `seed` from `from` ms as the whole runs shake
// their inputs, in time order.
std::vector<std::string> ShakeLines(const std::vector<std::string>& lines, long long seed, long long from);

// The hand: the presses a pilot decides, shaken as a player's hand moves
// them, and handed to the game in time order.
class Hand {
 public:
  Hand(const Options& options, std::ostream& report);
  // The moment of the look being answered: no press is decided for sooner
  // than kLeadMs after it (the shake may bring a press a quarter second
  // earlier, and the game cannot take back a frame it has shown).
  void Now(long long at) { now_ = at; }
  long long Now() const { return now_; }
  // A touch of `point` from `at` (or the first moment the finger is free
  // and the lead allows, if later) for `ms`, in answer to `cue` (its name
  // in the report; empty when the pilot names none): answers the lift's
  // moment. The report says "AT hold POINT MS ms [answers CUE]".
  long long Hold(long long at, const std::string& point, long long ms, const std::string& cue = "");
  // The earliest moment a new press may start: kGapMs after the last lift
  // decided, and kLeadMs after the look.
  long long FreeFrom() const;
  // The lift of the last press decided (0 before any).
  long long BusyUntil() const { return busyUntil_; }
  // Takes back every press decided whose touch the game has not yet been
  // handed (a touch under way keeps its lift): answers how many.
  int TakeBackUnstarted();
  // Whether a press decided is still to come (its touch not yet handed).
  bool PressesWaiting() const;
  // A script line of the pilot's own at a moment (a shot), handed with the
  // presses in time order.
  void At(long long at, const std::string& line);
  // The lines due by `until` (all with -1), in time order, taken from the
  // lines still to hand (the presses decided since the last call shaken
  // first).
  std::vector<std::string> Due(long long until);

  // Whether the runs' own shaker (--cmake, --shaker) gives every press
  // decided the moment the hand gave it; says so in the report if not.
  bool AgreesWithTheRunsShake();

  // From one lift to the next press, and the shortest touch: a hand's
  // limits (150 ms each) with a margin over the shake's own.
  static constexpr long long kGapMs = 170;
  static constexpr long long kShortestMs = 160;
  static constexpr long long kLeadMs = 320;

 private:
  struct Decided {
    long long at;
    std::string verb;  // down, up
    std::string point;
    bool handed = false;
  };
  void Shake();
  std::vector<std::string> DecidedLines() const;

  const Options& o_;
  std::ostream& report_;
  long long now_ = 0;
  long long busyUntil_ = 0;
  std::vector<Decided> decided_;
  size_t shaken_ = 0;  // decided lines whose shaken moment is known
  // Lines still to hand: by moment, the decided line's index (-1 for the
  // pilot's own lines).
  std::multimap<long long, std::pair<std::string, long long>> pending_;
};

// The game program run headless with its script through a named pipe:
// --program P --folder DIR --log FILE --until MS --frame-ms N --first-ms MS
// --look-until MS --opening FILE --closing FILE. It hands the game the
// opening's lines, then looks at every other frame from FIRST-MS until
// LOOK-UNTIL (or the game's end), each look a shot the pilot's `look`
// reads (until it answers false), and hands over the hand's lines as they
// come due; then the closing's lines.
class SightRun {
 public:
  SightRun(const Options& options, std::ostream& report, Hand& hand);
  // Plays the run: answers the program's exit status (1 when the run could
  // not be made).
  int Play(const std::function<bool(long long at, const Picture& screen)>& look);
  // The lines handed to the game, in order (FOLDER/handed.txt as well).
  const std::vector<std::string>& Handed() const { return handed_; }

 private:
  int Fail(const std::string& why);
  bool Start();
  void Send(const std::string& line);
  void SendDue(long long until);
  bool Look(long long at, Picture* screen);

  const Options& o_;
  std::ostream& report_;
  Hand& hand_;
  std::string pipePath_;
  FILE* pipe_ = nullptr;
  long long lastSent_ = 0;
  pid_t child_ = -1;
  bool ended_ = false;  // the program has ended
  int status_ = 0;
  std::vector<std::string> handed_;
};

}  // namespace pilot
