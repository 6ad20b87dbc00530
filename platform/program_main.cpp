// The program's C entry: links the game's layers, reads the options, chooses
// the backend, sets up the phone for this program's build and calls its
// WinMain.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/save_data.h"
#include "host/backend.h"
#include "host/headless.h"
#include "host/host.h"
#include "host/plain_file.h"
#include "host/program.h"
#include "host/run_log.h"
#include "host/sdl/sdl_backend.h"
#include "platform/build_platform.h"
#include "platform/entry.h"
#include "ui/boot_screen.h"

namespace {

void Usage(FILE* out, const char* program) {
  std::fprintf(out,
               "usage: %s [options]\n"
               "  --headless      run without a window or sound, on a virtual clock (needs\n"
               "                  --until or a script with a `quit` line)\n"
               "  --script FILE   play a timed script (headless; a regular file): lines\n"
               "                  `at MS VERB ...` with tap X Y, down X Y, move X Y, up X Y,\n"
               "                  key NAME down|up, shot FILE.png|FILE.ppm, turn 0|90|180|270 (the\n"
               "                  phone turned), backlight on|off, focus gained|lost (the\n"
               "                  window's activation and focus: the game back from the\n"
               "                  background, as at a click in its window, or gone to it),\n"
               "                  memory (the resident memory into the log), quit; `#`\n"
               "                  starts a comment; a change to the file during the run\n"
               "                  ends the run\n"
               "  --script-pipe FILE\n"
               "                  read the script from a named pipe as the run goes (headless,\n"
               "                  with --until): the clock waits at each moment until the pipe\n"
               "                  has given a line for a later one or closed, so that a program\n"
               "                  can watch the run's shots and answer them; lines in time order\n"
               "  --log FILE      write the run log: `MS screen TYPE NAME`, `MS write FILE BYTES`,\n"
               "                  `MS sound ID`, `MS memory KB ANON`, `MS exit CODE` (a file of\n"
               "                  its own, not the script nor one of the game's files, never\n"
               "                  a link, a hard link or a device; or a named pipe that is\n"
               "                  read; a log that cannot be written whole is closed, the game\n"
               "                  plays on and the run ends with exit code 5)\n"
               "  --until MS      end a headless run when the virtual clock reaches MS (at most\n"
               "                  4294967295)\n"
               "  --verbose       show the game's debug output on stderr\n"
               "  --frame-ms N    what presenting a frame costs on the virtual clock (headless),\n"
               "                  1 to 1000 ms; 62 by default, the phone's pace, as in the window\n"
               "  --help          show this text\n"
               "Each option is given once.\n"
               "Script points X Y are pixels of the phone's screen held upright, exactly the\n"
               "picture a `shot` saves ((0, 0) at its top left; the game's frame lies turned a\n"
               "quarter in it). To find a point, take a shot and read the pixel's position in\n"
               "an image viewer.\n"
               "Script key names are the window's keys: RETURN, ESCAPE, PAUSE, BACKSPACE,\n"
               "F6, F7, UP, DOWN, LEFT, RIGHT, a letter or a digit.\n"
               "Keys in the window, alike in every build: Return confirms and Escape (or\n"
               "Backspace) goes back where the game has such a step (on a question it answers\n"
               "No; in play Escape pauses or closes the message shown); the arrow keys move a\n"
               "menu's focus (the phone's direction pad); Pause is the phone's key that\n"
               "sends the game to the background (a click in the window brings it back);\n"
               "F6/F7 turn the sound on and off; F8 shows the phone sideways (as held) or\n"
               "upright, F9 turns the device, F10 switches the backlight; the mouse is the\n"
               "stylus.\n",
               program);
}

// A headless run whose `shot` could not be written ends with this code.
constexpr int kShotFailedExitCode = 4;
// A run whose log could not be written whole ends with this code.
constexpr int kLogFailedExitCode = 5;

// A whole number of milliseconds (digits only) from 0 to `latest`; false for
// anything else, a number too large to hold too.
bool ParseMs(const char* text, uint64_t latest, uint64_t* ms) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (text[0] < '0' || text[0] > '9' || *end != 0 || errno == ERANGE || value > latest) return false;
  *ms = value;
  return true;
}

// The programs and the demo set's record that `make run` puts in the
// game's folder beside its data.
constexpr const char* kProgramFolderFiles[] = {"Karvessa", "_Karvessa", "TKarvessa", "make_demo_data",
                                               "demo_data.manifest"};

// The game's own files in its folder, which a log or a shot must never
// replace: the programs, the archives it reads and the save under each of
// its names.
bool GameFileName(const std::string& name) {
  constexpr std::string_view kArchive = ".bar";
  for (const char* program : kProgramFolderFiles) {
    if (name == program) return true;
  }
  return IsSaveFileName(name.c_str()) || (name.size() > kArchive.size() && name.ends_with(kArchive));
}

// Those of the game's own files that it knows by name, so that they are
// found also in a folder that cannot be listed: the programs, the boot and
// level archives and every name of the save.
std::vector<std::string> GameFileNames() {
  std::vector<std::string> names(std::begin(kProgramFolderFiles), std::end(kProgramFolderFiles));
  for (const char* archive : kBootDataFiles) names.emplace_back(archive);
  names.emplace_back(kLevelsFile);
  for (const std::string& save : SaveFileNames()) names.push_back(save);
  return names;
}

// The run's options as given on the command line.
struct RunOptions {
  bool headlessRun = false;
  std::string script, log;
  uint64_t until = 0;
  bool hasUntil = false;
  bool verbose = false;
  uint64_t frameMs = host::headless::kDefaultFrameMs;
  bool hasFrameMs = false;
  bool hasScript = false, hasLog = false;
  std::string scriptPipe;
  bool hasScriptPipe = false;
};

// Reads the options, each given once, and checks what they need of each
// other: -1 to go on, else the exit code.
int ReadOptions(int argc, char** argv, RunOptions& o) {
  const char* program = argv[0];
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    // Each option is given once: of one given twice, neither is taken.
    const bool again = (arg == "--script" && o.hasScript) || (arg == "--log" && o.hasLog) ||
                       (arg == "--script-pipe" && o.hasScriptPipe) || (arg == "--until" && o.hasUntil) ||
                       (arg == "--frame-ms" && o.hasFrameMs) || (arg == "--headless" && o.headlessRun) ||
                       (arg == "--verbose" && o.verbose);
    if (again) {
      std::fprintf(stderr, "%s: %s is given twice; give it once\n", program, arg.c_str());
      return 2;
    }
    if (arg == "--help" || arg == "-h") {
      Usage(stdout, program);
      return 0;
    } else if (arg == "--headless") {
      o.headlessRun = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--script" && hasValue) {
      o.script = argv[++i];
      o.hasScript = true;
    } else if (arg == "--script-pipe" && hasValue) {
      o.scriptPipe = argv[++i];
      o.hasScriptPipe = true;
    } else if (arg == "--log" && hasValue) {
      o.log = argv[++i];
      o.hasLog = true;
    } else if (arg == "--until" && hasValue) {
      if (!ParseMs(argv[++i], host::headless::kLatestMs, &o.until)) {
        std::fprintf(stderr, "%s: --until needs a number of milliseconds from 0 to %llu\n", program,
                     static_cast<unsigned long long>(host::headless::kLatestMs));
        return 2;
      }
      o.hasUntil = true;
    } else if (arg == "--frame-ms" && hasValue) {
      if (!ParseMs(argv[++i], 1000, &o.frameMs) || o.frameMs < 1) {
        std::fprintf(stderr, "%s: --frame-ms needs a number of milliseconds from 1 to 1000\n", program);
        return 2;
      }
      o.hasFrameMs = true;
    } else {
      std::fprintf(stderr, "%s: unknown option or missing value: %s\n", program, arg.c_str());
      Usage(stderr, program);
      return 2;
    }
  }
  if (!o.headlessRun && (o.hasScript || o.hasScriptPipe || o.hasUntil || o.hasFrameMs)) {
    std::fprintf(stderr, "%s: --script, --script-pipe, --until and --frame-ms need --headless\n", program);
    return 2;
  }
  // A log needs a name: an empty one names no file at all.
  if (o.hasLog && o.log.empty()) {
    std::fprintf(stderr, "%s: --log needs the name of a file or a pipe\n", program);
    return 2;
  }
  // A piped script may never end: the run needs its own end.
  if (o.hasScriptPipe && (o.hasScript || !o.hasUntil)) {
    std::fprintf(stderr, "%s: --script-pipe needs --until MS and no --script\n", program);
    return 2;
  }

  // The log replaces what its file held: one that names the script would
  // wipe out the player's script, and one that names the script's pipe
  // would wait on it. Told by the file each name leads to, a pipe as well.
  // Said here at once, before the run waits for its pipe; the file the log
  // opens is judged again once it is open (below).
  if ((o.hasScript || o.hasScriptPipe) && o.hasLog &&
      host::SameFile(o.hasScript ? o.script : o.scriptPipe, o.log)) {
    std::fprintf(stderr, "%s: --log names the script %s; give the log a file of its own\n", program,
                 o.log.c_str());
    return 2;
  }
  return -1;
}

// Starts the headless host or the window's: -1 to go on, else the exit code.
int StartHost(const RunOptions& o, const std::string& folder, const char* program) {
  if (o.headlessRun) {
    host::headless::Reset();
    host::headless::EchoDebugText(o.verbose);
    host::headless::KeepPresentedImages(false);
    host::headless::SetFrameMs(static_cast<host::DWORD>(o.frameMs));
    host::headless::RunWorkersInTurn(true);
    host::headless::KeepShotsOffFiles(folder, GameFileName, GameFileNames());
  } else {
    std::string why;
    if (!host::sdl::Start(&why)) {
      std::fprintf(stderr,
                   "no display found (%s); run the game headless instead:\n"
                   "  %s --headless --script FILE --log FILE\n"
                   "(see --help for the script's lines)\n",
                   why.c_str(), program);
      return kStartFailedExitCode;
    }
  }
  return -1;
}

// The phone of this build: its screen held upright, the program's title
// and window class.
void SetUpPhone() {
  const build::Settings& settings = build::Current();
  host::program::SetScreenSize(settings.screenWidth, settings.screenHeight);
  host::program::SetHeldUpright(settings.heldUpright);
  std::wstring name;
  for (const char* c = settings.programName; *c != 0; ++c) name.push_back(static_cast<wchar_t>(*c));
  host::program::SetString(1, name);
  host::program::SetString(3, name);
  host::runlog::SetDataFolder(host::program::ModuleFolder());
}

// Loads the headless run's script or opens its pipe: -1 to go on, else the
// exit code.
int LoadHeadlessScript(const RunOptions& o, const char* program) {
  std::string why;
  if (o.hasScript && !host::headless::LoadScript(o.script, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
  if (o.hasScriptPipe && !host::headless::OpenScriptPipe(o.scriptPipe, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
  if (!o.hasUntil && !host::headless::QuitScheduled()) {
    std::fprintf(stderr,
                 "%s: the script %s has no `quit` line and there is no --until MS (the run would never "
                 "end); see --help\n",
                 program, o.script.c_str());
    return 2;
  }
  return -1;
}

// Opens the run log, if one is asked for: false (and said why) when it
// cannot be or names a file the run must not write.
bool OpenRunLog(const RunOptions& o, const std::string& folder, const char* program) {
  // The log's file is judged as it is open, before anything of it changes:
  // never the run's script or its pipe, nor one of the game's own files,
  // whatever names lead to them (a folder on the way that turned into a link
  // since the start among them).
  std::string logFault;
  const auto logTakes = [&](const host::FileId& file) -> std::string {
    if (host::headless::IsTheScript(file)) return "script";
    const std::string own = host::runlog::OwnFileIs(file, folder, GameFileNames(), GameFileName);
    return own.empty() ? "" : "own " + own;
  };
  if (!o.log.empty() && !host::runlog::Open(o.log, logTakes, &logFault)) {
    // Refused before it was judged (a link, a second name): said by what the
    // name leads to, where that is the run's own, as it is the plainer fault.
    if (logFault != "script" && logFault.rfind("own ", 0) != 0) {
      if (const std::optional<host::FileId> file = host::FileIdOf(o.log)) {
        if (const std::string taken = logTakes(*file); !taken.empty()) logFault = taken;
      }
    }
    if (logFault == "script") {
      std::fprintf(stderr, "%s: --log names the script %s; give the log a file of its own\n", program,
                   o.log.c_str());
    } else if (logFault.rfind("own ", 0) == 0) {
      std::fprintf(stderr, "%s: --log %s names the game's own file %s%s; give the log a file of its own\n",
                   program, o.log.c_str(), folder.c_str(), logFault.c_str() + 4);
    } else {
      std::fprintf(stderr, "%s: cannot write the log %s (%s)\n", program, o.log.c_str(), logFault.c_str());
    }
    host::sdl::Stop();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  LinkLayersToGame();
  host::runlog::IgnoreWriteSignals();
  // This program's build, before anything reads a setting.
  if (!build::SelectPlatform(build::ProgramPlatform())) {
    std::fprintf(stderr, "%s: the build's frame exceeds the game's largest frame\n", argv[0]);
    return 2;
  }
  RunOptions o;
  if (const int exitCode = ReadOptions(argc, argv, o); exitCode >= 0) return exitCode;
  const std::string folder = host::program::ModuleFolder();
  if (o.headlessRun && !o.hasScript && !o.hasUntil) {
    std::fprintf(stderr,
                 "%s: a headless run needs --script FILE or --until MS (it would never end); see --help\n",
                 argv[0]);
    return 2;
  }
  host::backend::SetEchoDebugText(o.verbose);

  if (const int exitCode = StartHost(o, folder, argv[0]); exitCode >= 0) return exitCode;
  SetUpPhone();
  if (o.headlessRun) {
    if (const int exitCode = LoadHeadlessScript(o, argv[0]); exitCode >= 0) return exitCode;
  }
  if (!OpenRunLog(o, folder, argv[0])) return 2;
  if (o.headlessRun) {
    if (o.hasUntil) {
      // At --until the window is closed; a game that does not end by then
      // is stopped a little later.
      host::headless::AtQuit(o.until);
      host::headless::SetHardStop(o.until + 5000);
    }
  }

  int code = build::CurrentPlatform().winMain(nullptr, nullptr, L"", host::SW_SHOW);
  if (o.headlessRun && host::headless::ShotFailed() && code == 0) code = kShotFailedExitCode;
  if (o.headlessRun && host::headless::ScriptFailed() && code == 0) code = 2;
  host::runlog::Exit(code);
  // The console has said so when it was lost.
  if (!o.log.empty() && !host::runlog::Whole() && code == 0) code = kLogFailedExitCode;
  host::sdl::Stop();
  return code;
}
