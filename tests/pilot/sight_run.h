// What every pilot that plays by sight shares (tests/pilot/*_by_sight_main.cpp):
// its command line, the game program run headless with its script fed
// through a named pipe (`--script-pipe`) and shot every other frame, and
// the hand that presses the window's points as a player's does. The pilot
// sees late, as a player's eyes and hand do: its look at a moment is shown
// the shot drawn half a second before (SightRun::kSightMs), so nothing it
// decides answers anything newer. It decides each press, held a while and
// lifted, one finger (the stylus) at a time; the run alone moves every
// press and lift by the run's seeded shake (that of
// tests/support/shaken_inputs.cmake, which the run follows line for line
// and which, through tests/support/shake_file.cmake, checks its moments at
// the end of the play) as it hands them to the game, in time order, and
// the pilot never learns where a press landed. The run keeps its own
// record of each look and the presses decided at it (FOLDER/looks.txt),
// which the runs' checks hold against what the game received. A pilot
// knows nothing of the level but what the screen shows and what it has
// decided.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <fstream>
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

// The hand: the presses a pilot decides, as it decides them. The run
// (SightRun) shakes them as a player's hand moves them and hands them to
// the game; nothing here tells the pilot when a press reached the game.
class Hand {
 public:
  Hand(const Options& options, std::ostream& report);
  // The moment of the look being answered: no press is decided for sooner
  // than kLeadMs after it (the shake may bring a press a quarter second
  // earlier, and the game cannot take back a frame it has shown).
  long long Now() const { return now_; }
  // The moment the shot the look sees was drawn (SightRun::kSightMs before
  // the look).
  long long Drawn() const { return drawn_; }
  // A touch of `point` from `at` (or the first moment the finger is free
  // and the lead allows, if later) for `ms`, in answer to `cue` (its name
  // in the report, for people; empty when the pilot names none): answers
  // the lift's moment. The report says "AT hold POINT MS ms [answers CUE]".
  long long Hold(long long at, const std::string& point, long long ms, const std::string& cue = "");
  // The earliest moment a new press may start: kGapMs after the last lift
  // decided, and kLeadMs after the look.
  long long FreeFrom() const;
  // The lift of the last press decided (0 before any).
  long long BusyUntil() const { return busyUntil_; }
  // Takes back the presses decided to start so far ahead that no shake can
  // have brought them to the game yet (more than the shake's reach and a
  // frame after the look), every one after the first such: answers how
  // many. A press that may be under way keeps its lift.
  int TakeBackUnstarted();
  // Whether a press decided starts after the look (by its decided moment).
  bool PressesWaiting() const;
  // A shot of the pilot's own at a moment (its script line, "at AT shot
  // FILE"), handed with the presses in time order. Any other line is no
  // press of the hand's: the report says "not a shot: LINE" and it is
  // dropped.
  void At(long long at, const std::string& line);

  // From one lift to the next press, and the shortest touch: a hand's
  // limits (150 ms each) with a margin over the shake's own.
  static constexpr long long kGapMs = 170;
  static constexpr long long kShortestMs = 160;
  static constexpr long long kLeadMs = 320;
  // How far the shake may move a press either way.
  static constexpr long long kReachMs = 250;

 private:
  friend class SightRun;
  struct Decided {
    long long at;
    std::string verb;  // down, up
    std::string point;
  };
  // The run's: the look at `now` sees the shot drawn at `drawn`.
  void Look(long long now, long long drawn);
  // The decided lines, unshaken, in the order decided (their time order).
  std::vector<std::string> DecidedLines() const;

  const Options& o_;
  std::ostream& report_;
  long long now_ = 0, drawn_ = 0;
  long long busyUntil_ = 0;
  std::vector<Decided> decided_;
  int changes_ = 0;  // counts the decisions and take-backs
  // The pilot's own lines still to hand, by moment.
  std::multimap<long long, std::string> own_;
  // What the look decided, for the run's record ("NOW press DOWN UP X Y",
  // "NOW takes back N").
  std::vector<std::string> noted_;
};

// The game program run headless with its script through a named pipe:
// --program P --folder DIR --log FILE --until MS --frame-ms N --first-ms MS
// --look-until MS --opening FILE --closing FILE --seed N --shake-from MS
// --cmake PATH --shaker FILE. It hands the game the opening's lines, then
// takes a shot of every other frame from FIRST-MS, and shows each to the
// pilot's `look` (until it answers false) kSightMs after it was drawn,
// until LOOK-UNTIL (or the game's end); it hands over the presses decided,
// shaken by SEED from SHAKE-FROM, as they come due; then the closing's
// lines. FOLDER/looks.txt records each look ("NOW sees DRAWN") and what was
// decided at it ("NOW press DOWN UP X Y", the decided moments and the
// window's point; "NOW takes back N").
class SightRun {
 public:
  SightRun(const Options& options, std::ostream& report, Hand& hand);
  // Plays the run: answers the program's exit status (1 when the run could
  // not be made).
  int Play(const std::function<bool(long long at, const Picture& screen)>& look);

  // How long after a frame is drawn the pilot sees it: a player's eyes and
  // mind, before the hand can answer.
  static constexpr long long kSightMs = 500;

 private:
  int Fail(const std::string& why);
  bool Start();
  void Send(const std::string& line);
  void SendDue(long long until);
  bool Shoot(long long at, Picture* screen);
  void Record(long long now, long long drawn);
  bool AgreesWithTheRunsShake();

  const Options& o_;
  std::ostream& report_;
  Hand& hand_;
  std::string pipePath_;
  FILE* pipe_ = nullptr;
  long long lastSent_ = 0;
  pid_t child_ = -1;
  bool ended_ = false;  // the program has ended
  int status_ = 0;
  std::vector<std::string> handed_;  // the lines handed to the game, in order (FOLDER/handed.txt)
  std::ofstream record_;
  // The hand's decided lines shaken (as of its `changes_`), and how many of
  // them the game has been handed (as they were then).
  std::vector<std::string> shaken_;
  int shakenAt_ = -1;
  std::vector<std::string> handedPresses_;
  bool retracted_ = false;  // a press taken back after it was handed
};

}  // namespace pilot
