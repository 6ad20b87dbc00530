// Program entry, main loop and shutdown on the headless phone.
#include "platform/entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/data_path.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "host/model.h"
#include "platform/window.h"
#include "sound/sound_manager.h"
#include "tests/support/auto_orientation.h"
#include "tests/support/game_fixture.h"

namespace {

namespace hl = host::headless;

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset(5000);
    // The phone starts with AutoOrientation = 1.
    GameAllocFailAfter(-1);
  }
  void TearDown() override {
    GameAllocFailAfter(-1);
    if (g_game != nullptr) ShutDown();
  }
  // Start-up, then a probe screen in place of the boot state.
  ProbeScreen* StartWithProbe() {
    EXPECT_TRUE(StartUp(nullptr, host::SW_SHOW));
    auto* probe = new ProbeScreen("probe", &log);
    g_game->ReplaceScreen(probe);
    log.clear();
    return probe;
  }
  std::vector<std::string> log;
};

TEST_F(EntryTest, StartUpAndShutdownOrder) {
  ASSERT_TRUE(StartUp(nullptr, host::SW_SHOW));
  // Auto-rotation read (1), then switched off, and again on focus gain.
  EXPECT_EQ(g_savedAutoOrientation, 1);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0}));
  // A window 480 wide and 810 tall.
  ASSERT_NE(g_window, nullptr);
  EXPECT_EQ(g_window->width, 480);
  EXPECT_EQ(g_window->height, 810);
  EXPECT_NE(g_windowDC, nullptr);
  // The display was set to its native orientation; the focus handler, which
  // runs first inside the window's creation, found it there and recorded it.
  const auto sets = hl::OrientationSets();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front().orientation, 0u);
  EXPECT_EQ(sets.front().flags, 0u);
  EXPECT_EQ(g_restoreOrientation, 0);
  ASSERT_NE(g_game, nullptr);
  EXPECT_NE(g_game->FrameBuffer(), nullptr);
  // The executable's folder with its separator.
  EXPECT_GT(std::strlen(g_dataFolder), 0u);
  EXPECT_EQ(g_dataFolder[std::strlen(g_dataFolder) - 1], '/');

  ShutDown();
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(hl::OrientationSets().back().orientation, 0u);
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0, 1}));
}

TEST_F(EntryTest, ATurnedDisplayIsTurnedAndRestoredToNative) {
  hl::SetOrientation(host::DMDO_90);
  hl::SetOrientationSetWorks(true);
  // Setting orientation 0 fails here, so the display stays turned.
  hl::SetOrientationSetWorks(false);
  ASSERT_TRUE(StartUp(nullptr, host::SW_SHOW));
  EXPECT_EQ(g_displayOrientation, host::DMDO_90);
  // The focus handler found it turned first.
  EXPECT_EQ(g_restoreOrientation, 4);
  const auto sets = hl::OrientationSets();
  ASSERT_GE(sets.size(), 2u);
  EXPECT_EQ(sets.back().orientation, host::DMDO_270);
  EXPECT_EQ(sets.back().flags, host::CDS_RESET);
}

TEST_F(EntryTest, ASecondInstanceBringsTheFirstForwardAndLeavesTheSettings) {
  hl::SetAnotherInstanceRunning(true);
  // The second copy says so on the console and ends with a failing status.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(nullptr, nullptr, L"", host::SW_SHOW), kAlreadyRunningExitCode);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the game is already running"), std::string::npos);
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(hl::MainWindow(), nullptr);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0}));
  EXPECT_TRUE(hl::OrientationSets().empty());
  bool foreground = false, shown = false;
  for (const auto& c : hl::WindowCalls()) {
    foreground |= c.kind == hl::WindowCall::Foreground;
    shown |= c.kind == hl::WindowCall::Show && c.value == host::SW_SHOW;
  }
  EXPECT_TRUE(foreground);
  EXPECT_TRUE(shown);
  ASSERT_FALSE(hl::ShellCalls().empty());
  EXPECT_EQ(hl::ShellCalls().back().flags, 0x2Au);
}

// A start-up failure puts auto-rotation and the orientation back.
// Once the window exists its focus handler has cleared auto-rotation again
// and recorded the native orientation for the exit.
void ExpectSettingsRestored(const char* what, bool windowMade) {
  EXPECT_EQ(g_game, nullptr) << what;
  const std::vector<uint32_t> writes =
      windowMade ? std::vector<uint32_t>{0, 0, 1} : std::vector<uint32_t>{0, 1};
  EXPECT_EQ(AutoOrientationWrites(), writes) << what;
  ASSERT_FALSE(hl::OrientationSets().empty()) << what;
  EXPECT_EQ(hl::OrientationSets().back().orientation, windowMade ? 0u : 4u) << what;
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET) << what;
}

TEST_F(EntryTest, AWindowFailureRestoresTheSystemSettings) {
  hl::FailWindowCreation(true);
  EXPECT_FALSE(StartUp(nullptr, host::SW_SHOW));
  ExpectSettingsRestored("window", false);
}

// A program that could not start says so and ends with a failing status.
TEST_F(EntryTest, AProgramWithoutItsWindowEndsWithAFailingStatus) {
  hl::FailWindowCreation(true);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(nullptr, nullptr, L"", host::SW_SHOW), kStartFailedExitCode);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not start"), std::string::npos);
  EXPECT_EQ(g_game, nullptr);
}

// Every allocation of the start-up fails in turn (the frame buffer's last);
// the few that are not required let the game start.
TEST_F(EntryTest, AllocationFailuresRestoreTheSystemSettings) {
  // The allocations of the game object come before the frame buffer's. The
  // program folder holds no data, so that the count stays small (the data
  // set beside the test program would load every sprite bank).
  const std::wstring noData = L"/nonexistent-karvessa-folder/Karvessa";
  hl::Reset();
  hl::SetModulePath(noData);
  std::snprintf(g_dataFolder, sizeof g_dataFolder, "/nonexistent-karvessa-folder/");
  const size_t before = GameAllocCalls();
  ASSERT_EQ(CreateGame(), 0);
  const int frameBuffer = static_cast<int>(GameAllocCalls() - before);
  DestroyGame(g_game);
  GameFree(g_game);
  SetRunningGame(nullptr);

  int failures = 0;
  bool frameBufferFailed = false;
  for (int n = 0; n < 40; ++n) {
    SetUp();
    hl::SetModulePath(noData);
    GameAllocFailAfter(n);
    const bool started = StartUp(nullptr, host::SW_SHOW);
    GameAllocFailAfter(-1);
    if (started) {
      ShutDown();
      continue;
    }
    ++failures;
    ExpectSettingsRestored(std::to_string(n).c_str(), true);
    frameBufferFailed |= n == frameBuffer;
  }
  EXPECT_GT(failures, 5);
  EXPECT_TRUE(frameBufferFailed);
}

TEST_F(EntryTest, EachPassTakesOneMessageAndThenNoTick) {
  // Passes before the first tick, without and with three messages waiting.
  int passes[2] = {0, 0};
  for (int posted : {0, 3}) {
    SetUp();
    ProbeScreen* probe = StartWithProbe();
    for (int i = 0; i < posted; ++i) hl::PostInput(g_window, host::WM_USER + 5, 0, 0);
    probe->onUpdate = [&, posted] {
      passes[posted ? 1 : 0] = g_passCount;
      g_game->RequestQuit();
    };
    RunMainLoop();
    ShutDown();
  }
  EXPECT_EQ(passes[1] - passes[0], 3);
}

// A click shorter than a pass: its press and lift both wait in the queue
// before a pass runs. The lift waits for the pass that reads the press, so
// the game sees the stylus down for one tick and up on the next: a tap.
TEST_F(EntryTest, AClickBetweenTwoPassesReachesTheGameAsATap) {
  ProbeScreen* probe = StartWithProbe();
  std::vector<uint32_t> seen;
  probe->onUpdate = [&] {
    seen.push_back(g_game->StylusIsDown() ? 1 : 0);
    if (seen.size() == 3) g_game->RequestQuit();
  };
  // Screen (300, 300) is frame (200, 120) on the phone held upright.
  const host::LPARAM at = host::MAKELPARAM(300, 300);
  hl::PostInput(g_window, host::WM_LBUTTONDOWN, host::MK_LBUTTON, at);
  hl::PostInput(g_window, host::WM_LBUTTONUP, 0, at);
  RunMainLoop();
  EXPECT_EQ(seen, (std::vector<uint32_t>{1, 0, 0}));
}

// The volume keys set the volume every pass, and switch the sound as the
// options' and the pause menu's Sound item does (which shows the switch):
// F7 off, F6 on.
TEST_F(EntryTest, VolumeKeysAreAppliedEveryPass) {
  struct Case {
    int key;
    int32_t set, want;
    uint8_t on;
  };
  for (const Case& c : {Case{host::VK_F7, 200, 0, 0}, Case{host::VK_F6, 0, 200, 1}}) {
    SetUp();
    ProbeScreen* probe = StartWithProbe();
    hl::SetKeyHeld(c.key, true);
    std::vector<int32_t> seen;
    std::vector<uint8_t> switched;
    probe->onUpdate = [&] {
      seen.push_back(g_game->SoundManager()->volume);
      switched.push_back(g_game->SoundManager()->soundOn);
      g_game->SoundManager()->volume = c.set;
      g_game->SoundManager()->soundOn = 1 - c.on;
      if (seen.size() == 4) g_game->RequestQuit();
    };
    RunMainLoop();
    EXPECT_EQ(seen, (std::vector<int32_t>(4, c.want))) << c.key;
    EXPECT_EQ(switched, (std::vector<uint8_t>(4, c.on))) << c.key;
    hl::SetKeyHeld(c.key, false);
    ShutDown();
  }
}

TEST_F(EntryTest, InactivePassesSleepAndNeitherTickNorPresent) {
  ProbeScreen* probe = StartWithProbe();
  int ticks = 0;
  probe->onUpdate = [&] { ++ticks; };
  hl::AtMessage(10, g_window, host::WM_ACTIVATE, host::WA_INACTIVE, 0);
  hl::AtQuit(1000);
  const uint64_t start = hl::Now();
  RunMainLoop();
  const int ticksWhenInactive = ticks;
  const uint64_t presented = hl::PresentedCount();
  EXPECT_GE(hl::Now() - start, 1000u);
  EXPECT_EQ(g_active, 0);
  // About ten ticks while active, none in the 990 inactive milliseconds,
  // which pass in 100 ms sleeps.
  EXPECT_LE(ticksWhenInactive, 11);
  EXPECT_EQ(presented, static_cast<uint64_t>(ticks));
  EXPECT_EQ((hl::Now() - start) % 100, 10u % 100);
}

TEST_F(EntryTest, TheQuitRequestEndsTheLoopAfterThatFrameIsPresented) {
  ProbeScreen* probe = StartWithProbe();
  int ticks = 0;
  probe->onUpdate = [&] {
    if (++ticks == 3) g_game->RequestQuit();
  };
  const uint64_t before = hl::PresentedCount();
  EXPECT_EQ(RunMainLoop(), 0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(hl::PresentedCount() - before, 3u);
}

TEST_F(EntryTest, ClosingTheWindowEndsTheRun) {
  hl::AtQuit(50);
  EXPECT_EQ(WinMain(nullptr, nullptr, L"", host::SW_SHOW), 0);
  EXPECT_EQ(g_game, nullptr);
  EXPECT_GE(hl::Now(), 50u);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0, 1}));
}

}  // namespace

namespace {

TEST_F(EntryTest, TheDataFolderIsTheProgramsFolder) {
  struct Case {
    std::wstring path;
    const char* folder;
  };
  const Case cases[] = {
      {L"/phone/Games/Karvessa/Karvessa", "/phone/Games/Karvessa/"},
      {L"\\Program Files\\Karvessa\\Karvessa.exe", "\\Program Files\\Karvessa\\"},
      {L"Karvessa", ""},  // no separator: data files by bare name
      {L"/sd/Spi\u00e9le/K", "/sd/Spi\xc3\xa9le/"},
      // A folder whose name holds a byte that is no UTF-8, as the disk gives it.
      {host::WideFromUtf8("/sd/bad\xffname/K"), "/sd/bad\xffname/"},
  };
  for (const Case& c : cases) {
    SetUp();
    hl::SetModulePath(c.path);
    ASSERT_TRUE(StartUp(nullptr, host::SW_SHOW));
    EXPECT_STREQ(g_dataFolder, c.folder);
    ShutDown();
  }
}

// The game reaches a data file by a path of at most 255 bytes: its folder's
// path (with its separator) and the file's name, of which "textureslib.bar"
// is the longest. From a folder whose path is longer, however long (also
// one the module's name is cut in, which would name another folder), the
// program says that the folder's path is too long, naming it whole and how
// long it may be, and ends before it changes or writes anything, rather than
// calling a file that is there missing.
TEST_F(EntryTest, AFolderWhosePathIsTooLongIsNamed) {
  struct Case {
    std::string folder;
    bool tooLong;
  };
  const std::string root = "/nonexistent-karvessa-folder/";
  const auto padded = [&](size_t bytes) { return root + std::string(bytes - root.size() - 1, 'p') + "/"; };
  std::string twoByteFolder = "/";  // 'e' with an accent, two bytes a letter
  while (twoByteFolder.size() < 241) twoByteFolder += "\xc3\xa9";
  twoByteFolder += "/";
  const Case cases[] = {
      {padded(240), false}, {padded(241), true},   {padded(255), true},
      {padded(400), true},  {twoByteFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.size());
    SetUp();
    std::wstring module;
    for (size_t i = 0; i < c.folder.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(c.folder[i]);
      module.push_back(byte == 0xc3 ? L'\u00e9' : static_cast<wchar_t>(byte));
      if (byte == 0xc3) ++i;
    }
    hl::SetModulePath(module + L"Karvessa");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(nullptr, host::SW_SHOW, StartUp, RunMainLoop, ShutDown), kMissingDataExitCode);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string tooLong =
        "Karvessa: the path of the program's folder \"" + c.folder + "\" is " +
        std::to_string(c.folder.size()) +
        " bytes long; the game reaches its data files only from a folder of at most 240 "
        "bytes.\nMove the program and its data files to a folder with a shorter path.\n";
    if (c.tooLong) {
      EXPECT_EQ(said, tooLong);
    } else {
      EXPECT_NE(said.find("\"UK.bar\" is missing from the folder \"" + c.folder + "\""), std::string::npos)
          << said;
    }
    EXPECT_EQ(g_game, nullptr);
    EXPECT_TRUE(hl::FilesWritten().empty());
  }
}

}  // namespace

namespace {

TEST_F(EntryTest, PortraitAndLandscapeTest) {
  ASSERT_TRUE(StartUp(nullptr, host::SW_SHOW));
  // The headless screen starts 480 x 810: taller than wide.
  CheckOrientation();
  EXPECT_EQ(g_portrait, 1);
  host::MSG msg{};
  while (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) {
  }
  hl::SetScreenSize(810, 480);
  CheckOrientation();
  EXPECT_EQ(g_portrait, 0);
  bool posted = false;
  while (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) posted |= msg.message == host::WM_USER + 1;
  EXPECT_TRUE(posted);
  CheckOrientation();  // already landscape: nothing posted again
  posted = false;
  while (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) posted |= msg.message == host::WM_USER + 1;
  EXPECT_FALSE(posted);
}

TEST_F(EntryTest, AFailedDisplayQueryKeepsTheLastOrientation) {
  ASSERT_TRUE(StartUp(nullptr, host::SW_SHOW));
  g_displayOrientation = host::DMDO_180;
  hl::SetOrientationQueryWorks(false);
  EXPECT_EQ(QueryDisplayOrientation(), 0);
  EXPECT_EQ(g_displayOrientation, host::DMDO_180);
  hl::SetOrientationQueryWorks(true);
  EXPECT_EQ(QueryDisplayOrientation(), 1);
  EXPECT_EQ(g_displayOrientation, 0u);
}

}  // namespace
