// The headless script drives the program at the right virtual times.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/file.h"
#include "host/headless.h"
#include "host/host.h"
#include "host/run_log.h"
#include "tests/pilot/track_eyes.h"
#include "tests/support/temp_path.h"

namespace {

using namespace host;

struct Delivered {
  uint64_t time;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool f6Held;
};
std::vector<Delivered> g_delivered;

LRESULT RecordDelivered(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE || message == WM_ACTIVATE || message == WM_SETFOCUS) return 0;
  g_delivered.push_back({headless::Now(), message, wParam, lParam, (GetAsyncKeyState(VK_F6) & 0x8000) != 0});
  if (message == WM_CLOSE) PostQuitMessage(0);
  return 0;
}

// A window that records what it is sent.
HWND RecordingWindow() {
  WNDCLASSW c = {0, RecordDelivered, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Game"};
  RegisterClassW(&c);
  return CreateWindowExW(0, L"Game", L"", WS_VISIBLE, 0, 0, 480, 810, nullptr, nullptr, nullptr, nullptr);
}

// Takes the window's messages, a millisecond a pass, until the quit (the
// last message taken) or 10 s; `between` runs once, before the first pass
// at `at` ms or later.
MSG PlayUntilQuit(uint64_t at = UINT64_MAX, const std::function<void()>& between = {}) {
  MSG msg{};
  for (int pass = 0; pass < 10000; ++pass) {
    if (headless::Now() >= at) {
      at = UINT64_MAX;
      between();
    }
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      DispatchMessageW(&msg);
      continue;
    }
    Sleep(1);
  }
  return msg;
}

struct Message {
  uint64_t time;
  UINT message;
  WPARAM wParam;
};

// The messages the window was sent, in order, and their times.
void ExpectSeen(const std::vector<Message>& want) {
  ASSERT_EQ(g_delivered.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_delivered[i].time, want[i].time);
    EXPECT_EQ(g_delivered[i].message, want[i].message);
    EXPECT_EQ(g_delivered[i].wParam, want[i].wParam);
  }
}

TEST(HeadlessScript, DrivesTapsKeysShotAndQuitAtTheirTimes) {
  headless::Reset();
  g_delivered.clear();
  auto dir = PrivateTempPath("karvessa_script_test");
  std::filesystem::create_directories(dir);
  std::string shot = (dir / "shot.png").string();
  std::string script = (dir / "run.txt").string();
  {
    std::ofstream out(script);
    out << "# a short run\n"
           "at 100 tap 10 20\n"
           "\n"
           "at 200 key F6 down   # volume up held\n"
           "at 250 key f6 up\n"
           "at 300 down 1 2\n"
           "at 310 move 3 4\n"
           "at 320 up 3 4\r\n"
           "at 400 shot "
        << shot << "\nat 500 quit\n";
  }
  std::string error;
  ASSERT_TRUE(headless::LoadScript(script, &error)) << error;
  EXPECT_EQ(headless::LastScheduled(), 500u);

  HWND w = RecordingWindow();
  ASSERT_NE(w, nullptr);
  MSG msg;
  bool shotSeen = false;
  for (int pass = 0; pass < 10000; ++pass) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      DispatchMessageW(&msg);
      continue;
    }
    if (headless::Now() == 399) EXPECT_FALSE(std::filesystem::exists(shot));
    if (headless::Now() == 401) shotSeen = std::filesystem::exists(shot);
    Sleep(1);
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_TRUE(shotSeen);
  EXPECT_FALSE(headless::HasPendingEvents());

  struct Want {
    uint64_t time;
    UINT message;
    WPARAM wParam;
    int x, y;
    bool f6Held;
  };
  const Want want[] = {
      {100, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20, false},
      {200, WM_KEYDOWN, VK_F6, -1, -1, true},
      {250, WM_LBUTTONUP, 0, 10, 20, false},
      {250, WM_KEYUP, VK_F6, -1, -1, false},
      {300, WM_LBUTTONDOWN, MK_LBUTTON, 1, 2, false},
      {310, WM_MOUSEMOVE, MK_LBUTTON, 3, 4, false},
      {320, WM_LBUTTONUP, 0, 3, 4, false},
      {500, WM_CLOSE, 0, -1, -1, false},
  };
  ASSERT_EQ(g_delivered.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_delivered[i].time, want[i].time);
    EXPECT_EQ(g_delivered[i].message, want[i].message);
    EXPECT_EQ(g_delivered[i].wParam, want[i].wParam);
    EXPECT_EQ(g_delivered[i].f6Held, want[i].f6Held);
    if (want[i].x >= 0) {
      EXPECT_EQ(LOWORD(g_delivered[i].lParam), want[i].x);
      EXPECT_EQ(HIWORD(g_delivered[i].lParam), want[i].y);
    }
  }
  std::filesystem::remove_all(dir);
}

// Taps closer together than the game's passes: each lift waits for the pass
// that reads its press, but nothing else waits for them, so the quit comes
// at its time (on the pass after it), however many taps come before it.
TEST(HeadlessScript, TapsDoNotHoldUpTheEventsAfterThem) {
  headless::Reset();
  g_delivered.clear();
  std::string error;
  for (int tap = 0; tap < 1000; ++tap) {
    const std::string line = "at " + std::to_string(3 * tap) + " tap 10 20";
    ASSERT_TRUE(headless::ParseScriptLine(line, &error)) << error;
  }
  ASSERT_TRUE(headless::ParseScriptLine("at 23000 quit", &error)) << error;
  HWND w = RecordingWindow();
  ASSERT_NE(w, nullptr);
  // The main loop's pass: a message, else a game pass at the phone's pace.
  MSG msg{};
  while (headless::Now() < 200000) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(headless::kDefaultFrameMs);
      continue;
    }
    if (msg.message == WM_QUIT) break;
    DispatchMessageW(&msg);
  }
  ASSERT_EQ(msg.message, WM_QUIT);
  ASSERT_FALSE(g_delivered.empty());
  EXPECT_EQ(g_delivered.back().message, WM_CLOSE);
  EXPECT_GE(g_delivered.back().time, 23000u);
  EXPECT_LT(g_delivered.back().time, 23000u + headless::kDefaultFrameMs);
  DestroyWindow(w);
}

TEST(HeadlessScript, BadLinesAreRefusedWithTheirReason) {
  using namespace std::string_literals;
  headless::Reset();
  const std::string bad[] = {
      "tap 1 2",
      "at x tap 1 2",
      "at -5 quit",
      "at 10 tap 1",
      "at 10 tap 1 2 3",
      "at 10 key F6",
      "at 10 key F6 held",
      "at 10 key PLAY up",
      "at 10 key F13 up",
      "at 10 shot",
      "at 10 quit now",
      "at 10 jump",
      "at 10 move 70000 1",
      "at 10 turn 45",
      "at 10 turn",
      "at 10 backlight",
      "at 10 backlight dim",
      "at 10 turn 90 now",
      "at 10 memory now",
      "at 10 focus",
      "at 10 focus away",
      "at 10 focus gained now",
      // Times past the latest (4294967295 ms), also those too long to hold.
      "at 4294967296 quit",
      "at 99999999999999999999 quit",
      "at 10 tap 99999999999999999999 1",
      // A NUL byte is no end of the line's text: the number or word it
      // stands in is not what it seems.
      "at 1\0xyz quit"s,
      "at 10 tap 1\0 2"s,
      "at 10 shot a.png\0.txt"s,
  };
  for (const std::string& line : bad) {
    std::string error;
    EXPECT_FALSE(headless::ParseScriptLine(line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  EXPECT_FALSE(headless::HasPendingEvents());
  std::string error;
  // The first and the last moment a line may name, and a line that is only
  // a comment, are taken.
  for (const char* good : {"   # only a comment", "at 0 key z down", "at 4294967295 quit"})
    EXPECT_TRUE(headless::ParseScriptLine(good, &error)) << good << ": " << error;
  EXPECT_EQ(headless::LastScheduled(), 4294967295u);
  EXPECT_FALSE(headless::LoadScript("/nonexistent/run.txt", &error));
  EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos);
}

// A script's lines may come in any order: each event fires at its moment,
// and events of one moment in the order of their lines (a tap's lift in its
// tap's place), however the file is read.
TEST(HeadlessScript, LinesInAnyOrderKeepTheirOrderAtEachMoment) {
  headless::Reset();
  g_delivered.clear();
  const auto dir = PrivateTempPath("karvessa_script_order");
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "run.txt").string();
  std::ofstream(script) << "at 400 key F6 down\n"
                           "# the lines before are later than those after\n"
                           "at 250 key A down\n"
                           "at 100 tap 5 5\n"
                           "at 250 key B down\n"
                           "at 260 key A up\n"
                           "at 500 quit\n";
  std::string error;
  ASSERT_TRUE(headless::LoadScript(script, &error)) << error;
  EXPECT_TRUE(headless::QuitScheduled());
  EXPECT_EQ(headless::LastScheduled(), 500u);
  ASSERT_NE(RecordingWindow(), nullptr);
  EXPECT_EQ(PlayUntilQuit().message, static_cast<UINT>(WM_QUIT));
  ExpectSeen({{100, WM_LBUTTONDOWN, MK_LBUTTON},
              {250, WM_KEYDOWN, 'A'},
              {250, WM_LBUTTONUP, 0},
              {250, WM_KEYDOWN, 'B'},
              {260, WM_KEYUP, 'A'},
              {400, WM_KEYDOWN, VK_F6},
              {500, WM_CLOSE, 0}});
  EXPECT_FALSE(headless::HasPendingEvents());
  EXPECT_FALSE(headless::ScriptFailed());
  std::filesystem::remove_all(dir);
}

// The script file is read as the run reaches its lines (a script of any
// length takes little memory), and any change to it under the run ends the
// run at the next pass with one line naming it, whatever the script's size
// (a small one is held whole in the reader's buffer, a large one is read
// again): a line changed in place to another event of the same length (a
// `quit` moved later), a line that is no longer an event, the script cut
// short, removed, or another file renamed over it (holding the same text).
TEST(HeadlessScript, AScriptChangedUnderTheRunEndsIt) {
  namespace fs = std::filesystem;
  const auto dir = PrivateTempPath("karvessa_script_changed");
  fs::create_directories(dir);
  const std::string script = (dir / "run.txt").string();
  const std::string events = "at 100 key A down\nat 200 key A up\nat 300 quit\n";
  // Comment lines that put the events beyond the first 8 KB of the file.
  std::string padding;
  while (padding.size() < 3 * 8192) padding += "# " + std::string(77, '-') + "\n";
  const auto write = [&](const std::string& text) {
    std::ofstream out(script, std::ios::binary);
    out << text;
  };
  struct Case {
    const char* what;
    std::function<void(const std::string& head)> change;  // head: the text before the events
  };
  const Case cases[] = {
      {"the quit moved later",
       [&](const std::string& head) { write(head + "at 100 key A down\nat 200 key A up\nat 900 quit\n"); }},
      {"a line that is no longer an event",
       [&](const std::string& head) { write(head + "at 100 key A down\nat 200 key A up\nat 300 jump\n"); }},
      {"cut short", [&](const std::string& head) { write(head + "at 100 key A down\nat 200 key A up\n"); }},
      {"removed", [&](const std::string&) { fs::remove(script); }},
      {"renamed over",
       [&](const std::string& head) {
         std::ofstream((dir / "other.txt").string(), std::ios::binary) << head + events;
         fs::rename(dir / "other.txt", script);
       }},
  };
  for (const bool large : {false, true}) {
    const std::string head = large ? padding : "";
    for (const Case& c : cases) {
      for (const uint64_t at : {0, 150}) {
        SCOPED_TRACE(std::string(c.what) + (large ? ", large" : ", small") + " at " + std::to_string(at));
        headless::Reset();
        g_delivered.clear();
        write(head + events);
        std::string error;
        ASSERT_TRUE(headless::LoadScript(script, &error)) << error;
        ASSERT_NE(RecordingWindow(), nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PlayUntilQuit(at, [&] { c.change(head); }).message, static_cast<UINT>(WM_QUIT));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  script + ": the script changed during the run; the run ends\n");
        if (at == 0) {
          ExpectSeen({{0, WM_CLOSE, 0}});
        } else {
          ExpectSeen({{100, WM_KEYDOWN, 'A'}, {150, WM_CLOSE, 0}});
        }
        EXPECT_TRUE(headless::ScriptFailed());
      }
    }
  }
  headless::Reset();
  fs::remove_all(dir);
}

// What leaves the script's file and its bytes as they were is no change:
// its times touched, its permissions changed, a second name made for it, or
// the same bytes written over it. The run plays on to its quit.
TEST(HeadlessScript, WhatLeavesTheScriptAsItWasIsNoChange) {
  namespace fs = std::filesystem;
  const auto dir = PrivateTempPath("karvessa_script_unchanged");
  fs::create_directories(dir);
  const std::string script = (dir / "run.txt").string();
  const std::string events = "at 100 key A down\nat 200 key A up\nat 300 quit\n";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"touched", [&] { fs::last_write_time(script, fs::last_write_time(script) + std::chrono::hours(1)); }},
      {"its permissions changed", [&] { fs::permissions(script, fs::perms::owner_read); }},
      {"a second name made", [&] { fs::create_hard_link(script, dir / "second.txt"); }},
      {"the same bytes written over it", [&] { std::ofstream(script, std::ios::binary) << events; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::Reset();
    g_delivered.clear();
    fs::remove(dir / "second.txt");
    fs::remove(script);
    std::ofstream(script, std::ios::binary) << events;
    std::string error;
    ASSERT_TRUE(headless::LoadScript(script, &error)) << error;
    ASSERT_NE(RecordingWindow(), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PlayUntilQuit(150, c.change).message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ExpectSeen({{100, WM_KEYDOWN, 'A'}, {200, WM_KEYUP, 'A'}, {300, WM_CLOSE, 0}});
    EXPECT_FALSE(headless::ScriptFailed());
  }
  headless::Reset();
  fs::remove_all(dir);
}

// A `shot` never replaces the run's own script or log (nor a file at the
// name the picture is first written under, beside it): the run ends as for
// a shot that cannot be written, before any shot after it, one of the same
// moment among them, and both stay as they were.
TEST(HeadlessScript, AShotNeverTakesTheRunsScriptOrLog) {
  namespace fs = std::filesystem;
  const auto dir = PrivateTempPath("karvessa_script_shot_own");
  fs::create_directories(dir);
  const std::string log = (dir / "run.log").string();
  struct Case {
    std::string script;  // the script's name
    std::string shot;
    const char* names;
  };
  const Case cases[] = {
      {(dir / "run.txt").string(), (dir / "run.txt").string(), "script"},
      {(dir / "run.txt").string(), (dir / "." / "run.txt").string(), "script"},
      {(dir / "look.png.part").string(), (dir / "look.png").string(), "script"},
      {(dir / "run.txt").string(), log, "log"},
      {(dir / "run.txt").string(), (dir / "." / "run.log").string(), "log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    headless::Reset();
    const std::string after = (dir / "after.png").string();
    const std::string text = "at 10 shot " + c.shot + "\nat 10 shot " + after + "\nat 500 quit\n";
    std::ofstream(c.script) << text;
    std::string error;
    ASSERT_TRUE(headless::LoadScript(c.script, &error)) << error;
    ASSERT_TRUE(host::runlog::Open(log, &error)) << error;
    host::RunLog("kept");
    ASSERT_NE(RecordingWindow(), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PlayUntilQuit().message, static_cast<UINT>(WM_QUIT));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the shot " + c.shot + " names the run's " + c.names + "; the run ends\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(headless::ShotFailed());
    EXPECT_FALSE(fs::exists(after));
    host::runlog::Close();
    std::ifstream in(c.script);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    std::ifstream kept(log);
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first, "0 kept");
    fs::remove(c.script);
  }
  headless::Reset();
  fs::remove_all(dir);
}

// A script is a regular file: a folder or a device is refused (a pipe, which
// would hold the run at its opening, as well), and a line longer than the
// limit is refused without reading on (an endless line ends there).
TEST(HeadlessScript, FoldersDevicesAndOverlongLinesAreRefused) {
  headless::Reset();
  auto dir = PrivateTempPath("karvessa_script_lines");
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_FALSE(headless::LoadScript(dir.string(), &error));
  EXPECT_NE(error.find("is a folder, not a script file"), std::string::npos) << error;
  EXPECT_FALSE(headless::LoadScript("/dev/null", &error));
  EXPECT_NE(error.find("/dev/null: is not a regular file"), std::string::npos) << error;

  // A line of exactly the limit is read; one character more is refused by
  // its number.
  std::string full = "at 10 quit #";
  full.resize(headless::kScriptLineLimit, 'x');
  const std::string script = (dir / "long.txt").string();
  {
    std::ofstream out(script);
    out << full << "\n";
  }
  EXPECT_TRUE(headless::LoadScript(script, &error)) << error;
  EXPECT_TRUE(headless::QuitScheduled());
  headless::Reset();
  EXPECT_FALSE(headless::QuitScheduled());
  {
    std::ofstream out(script);
    out << "at 5 quit\n" << full << "x\n";
  }
  error.clear();
  EXPECT_FALSE(headless::LoadScript(script, &error));
  EXPECT_NE(error.find("long.txt:2: a line longer than 8192 characters"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

// The phone turned on its side and back, and its backlight switched, at
// their times.
TEST(HeadlessScript, TurnsThePhoneAndSwitchesTheBacklight) {
  headless::Reset();
  std::string error;
  for (const char* line : {"at 10 turn 90", "at 20 backlight off", "at 30 backlight on", "at 40 turn 0"}) {
    ASSERT_TRUE(headless::ParseScriptLine(line, &error)) << line << ": " << error;
  }
  struct Want {
    DWORD orientation;
    bool backlight;
  };
  const Want want[] = {{DMDO_0, true}, {DMDO_90, true}, {DMDO_90, false}, {DMDO_90, true}, {DMDO_0, true}};
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the due events come in
    EXPECT_EQ(headless::Orientation(), want[i].orientation);
    DWORD flags = 0;
    ASSERT_EQ(GetSystemPowerState(nullptr, 0, &flags), ERROR_SUCCESS);
    EXPECT_EQ((flags & POWER_STATE_BACKLIGHTON) != 0, want[i].backlight);
    headless::Advance(10);
  }
}

// The window's focus lost and gained again, at their times, as the desktop
// tells it: its activation, then its focus (the game gone to the background
// and back, as a click in its window brings it back).
LRESULT RecordFocus(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE || message == WM_SETFOCUS || message == WM_KILLFOCUS)
    g_delivered.push_back({headless::Now(), message, wParam, lParam, false});
  if (message == WM_CLOSE) PostQuitMessage(0);
  return 0;
}

TEST(HeadlessScript, TellsTheWindowItsFocusLostAndGained) {
  headless::Reset();
  WNDCLASSW c = {0, RecordFocus, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Focused"};
  RegisterClassW(&c);
  ASSERT_NE(
      CreateWindowExW(0, L"Focused", L"", WS_VISIBLE, 0, 0, 480, 810, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  g_delivered.clear();
  std::string error;
  for (const char* line : {"at 10 focus lost", "at 30 focus gained", "at 40 quit"})
    ASSERT_TRUE(headless::ParseScriptLine(line, &error)) << line << ": " << error;
  PlayUntilQuit();
  ExpectSeen({{10, WM_ACTIVATE, WA_INACTIVE},
              {10, WM_KILLFOCUS, 0},
              {30, WM_ACTIVATE, WA_ACTIVE},
              {30, WM_SETFOCUS, 0}});
}

// A script fed through a named pipe by a program that watches the run: the
// clock waits at the last line's moment until a later line comes, a shot
// asked for there is written whole (the watcher finds it in its place
// before it answers), and the events keep their times. A line for an
// earlier moment than the one before it ends the run; a path that is no
// pipe is refused.
TEST(HeadlessScript, APipeGivesItsLinesAsTheRunReachesThem) {
  headless::Reset();
  g_delivered.clear();
  auto dir = PrivateTempPath("karvessa_script_pipe_test");
  std::filesystem::create_directories(dir);
  const std::string pipe = (dir / "script.pipe").string();
  const std::string shot = (dir / "look.ppm").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(headless::OpenScriptPipe((dir / "none.txt").string(), &error));
  EXPECT_NE(error.find("is not a named pipe"), std::string::npos) << error;

  uint64_t clockAtShot = 0;
  std::thread watcher([&] {
    std::ofstream out(pipe);
    out << "at 100 tap 10 20\nat 300 shot " << shot << std::endl;
    while (!std::filesystem::exists(shot)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The run waits for the next line: its clock stands at the shot.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clockAtShot = headless::Now();
    out << "at 400 key F6 down\nat 390 quit" << std::endl;
  });
  ASSERT_TRUE(headless::OpenScriptPipe(pipe, &error)) << error;
  // The pipe is the run's script by any name, one made after it was opened
  // too: a log there is refused, judged by the file it opens.
  const std::string second = (dir / "second.pipe").string();
  ASSERT_EQ(::link(pipe.c_str(), second.c_str()), 0);
  for (const std::string& name : {pipe, second}) {
    EXPECT_TRUE(headless::IsTheScript(*host::FileIdOf(name))) << name;
    std::string why;
    EXPECT_FALSE(host::runlog::Open(
        name, [](const host::FileId& file) { return headless::IsTheScript(file) ? "the script" : ""; },
        &why));
    EXPECT_EQ(why, "the script");
  }
  HWND w = RecordingWindow();
  ASSERT_NE(w, nullptr);
  const MSG msg = PlayUntilQuit();
  watcher.join();
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(clockAtShot, 300u);
  pilot::Picture picture;
  ASSERT_TRUE(pilot::ReadPpm(shot, &picture));
  EXPECT_EQ(picture.width, headless::ScreenWidth());
  EXPECT_EQ(picture.height, headless::ScreenHeight());
  EXPECT_FALSE(std::filesystem::exists(shot + ".part"));
  // The tap at its time, its lift 150 ms later; the key pressed at 400,
  // then the line for 390: the run ends there, at the moment it was read.
  ASSERT_GE(g_delivered.size(), 3u);
  EXPECT_EQ(g_delivered[0].time, 100u);
  EXPECT_EQ(g_delivered[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(g_delivered[1].time, 250u);
  EXPECT_EQ(g_delivered[1].message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_TRUE(headless::ScriptFailed());
  EXPECT_EQ(g_delivered.back().message, static_cast<UINT>(WM_CLOSE));
  std::filesystem::remove_all(dir);
}

// Lines of one moment come one after another through the pipe: each is
// taken in its turn (only a line for an earlier moment ends the run).
TEST(HeadlessScript, APipesLinesOfOneMomentAreAllTaken) {
  headless::Reset();
  g_delivered.clear();
  const auto dir = PrivateTempPath("karvessa_script_pipe_moment");
  std::filesystem::create_directories(dir);
  const std::string pipe = (dir / "script.pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread feeder([&] {
    std::ofstream(pipe) << "at 100 key A down\nat 100 key B down\nat 200 key A up\nat 200 key B up\n"
                           "at 200 quit\n";
  });
  std::string error;
  ASSERT_TRUE(headless::OpenScriptPipe(pipe, &error)) << error;
  ASSERT_NE(RecordingWindow(), nullptr);
  EXPECT_EQ(PlayUntilQuit().message, static_cast<UINT>(WM_QUIT));
  feeder.join();
  EXPECT_FALSE(headless::ScriptFailed());
  ExpectSeen({{100, WM_KEYDOWN, 'A'},
              {100, WM_KEYDOWN, 'B'},
              {200, WM_KEYUP, 'A'},
              {200, WM_KEYUP, 'B'},
              {200, WM_CLOSE, 0}});
  std::filesystem::remove_all(dir);
}

}  // namespace
