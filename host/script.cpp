// The headless script: one timed event a line, `at MS VERB ...`.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/desktop_keys.h"
#include "host/headless.h"

namespace host::headless {

namespace {

// The window key of a script key name (a desktop key, as in the window), or 0.
int KeyNamed(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return WindowKeyOf(name);
}

// A whole word of digits (with its sign) that a long long holds.
bool Number(std::istringstream& in, long long* value) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(word.c_str(), &end, 10);
  return end != word.c_str() && end == word.c_str() + word.size() && errno != ERANGE;
}

enum class LineRead { kLine, kEnd, kTooLong };

// One line without its end; at most kScriptLineLimit characters are read of
// it (an endless one, /dev/zero, stops there).
LineRead ReadLine(std::istream& in, std::string* line) {
  line->clear();
  bool any = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return LineRead::kLine;
    if (line->size() == kScriptLineLimit) return LineRead::kTooLong;
    line->push_back(static_cast<char>(c));
  }
  return any ? LineRead::kLine : LineRead::kEnd;
}

bool Nothing(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

}  // namespace

bool ParseScriptLine(const std::string& line, std::string* error) {
  // A script is text: a NUL byte would cut a word short.
  if (line.find('\0') != std::string::npos) {
    *error = "a NUL byte in the line (a script is text)";
    return false;
  }
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::string at;
  if (!(in >> at)) return true;  // blank or comment
  long long ms = 0;
  std::string verb;
  if (at != "at" || !Number(in, &ms) || ms < 0 || static_cast<uint64_t>(ms) > kLatestMs || !(in >> verb)) {
    *error = "expected `at MS VERB ...` (MS from 0 to " + std::to_string(kLatestMs) + ")";
    return false;
  }
  uint64_t when = static_cast<uint64_t>(ms);
  if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
    long long x, y;
    if (!Number(in, &x) || !Number(in, &y) || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF || !Nothing(in)) {
      *error = verb + " needs two window pixel coordinates X Y";
      return false;
    }
    if (verb == "tap") {
      AtStylus(when, WM_LBUTTONDOWN, int(x), int(y));
      AtStylus(when + kTapMs, WM_LBUTTONUP, int(x), int(y));
    } else {
      UINT message = verb == "down" ? WM_LBUTTONDOWN : verb == "move" ? WM_MOUSEMOVE : WM_LBUTTONUP;
      AtStylus(when, message, int(x), int(y));
    }
    return true;
  }
  if (verb == "key") {
    std::string name, state;
    int key = 0;
    if (!(in >> name >> state) || (key = KeyNamed(name)) == 0 || (state != "down" && state != "up") ||
        !Nothing(in)) {
      *error =
          "key needs a NAME (RETURN, ESCAPE, PAUSE, BACKSPACE, F6, F7, UP, DOWN, LEFT, RIGHT, a letter or a "
          "digit) and down|up";
      return false;
    }
    AtKey(when, key, state == "down");
    return true;
  }
  if (verb == "shot") {
    std::string path;
    if (!(in >> path) || !Nothing(in)) {
      *error = "shot needs one FILE.png";
      return false;
    }
    AtShot(when, path);
    return true;
  }
  if (verb == "turn") {
    long long degrees;
    if (!Number(in, &degrees) || !Nothing(in) ||
        (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)) {
      *error = "turn needs the display's angle: 0, 90, 180 or 270";
      return false;
    }
    const DWORD orientation = degrees == 0     ? DMDO_0
                              : degrees == 90  ? DMDO_90
                              : degrees == 180 ? DMDO_180
                                               : DMDO_270;
    AtTurn(when, orientation);
    return true;
  }
  if (verb == "backlight") {
    std::string state;
    if (!(in >> state) || (state != "on" && state != "off") || !Nothing(in)) {
      *error = "backlight needs on|off";
      return false;
    }
    AtBacklight(when, state == "on");
    return true;
  }
  if (verb == "memory") {
    if (!Nothing(in)) {
      *error = "memory takes nothing more";
      return false;
    }
    AtMemory(when);
    return true;
  }
  if (verb == "quit") {
    if (!Nothing(in)) {
      *error = "quit takes nothing more";
      return false;
    }
    AtQuit(when);
    return true;
  }
  *error = "unknown verb `" + verb + "`";
  return false;
}

namespace {

// The piped script: the stream, the moment of the last line read (its
// events are scheduled), whether the pipe has closed, and a fault.
struct ScriptPipe {
  std::ifstream in;
  std::string path;
  bool open = false;
  uint64_t lastMs = 0;
  bool anyLine = false;
  int number = 0;
  bool failed = false;
};

ScriptPipe& Pipe() {
  static ScriptPipe pipe;
  return pipe;
}

// The moment a line names, or none for a blank line or a comment.
bool LineMoment(const std::string& line, uint64_t* ms) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string at;
  long long value = 0;
  if (!(in >> at) || at != "at" || !Number(in, &value) || value < 0) return false;
  *ms = static_cast<uint64_t>(value);
  return true;
}

}  // namespace

bool OpenScriptPipe(const std::string& path, std::string* error) {
  std::error_code failed;
  if (!std::filesystem::is_fifo(std::filesystem::status(path, failed))) {
    *error = path + ": is not a named pipe";
    return false;
  }
  ScriptPipe& pipe = Pipe();
  pipe = ScriptPipe{};
  pipe.path = path;
  pipe.in.open(path);  // waits for the program that feeds it
  if (!pipe.in) {
    *error = path + ": cannot read the pipe";
    return false;
  }
  pipe.open = true;
  return true;
}

void FeedScriptPipe(uint64_t now, const std::function<void()>& fireDue) {
  ScriptPipe& pipe = Pipe();
  fireDue();
  while (pipe.open && (!pipe.anyLine || pipe.lastMs <= now)) {
    std::string line;
    const LineRead read = ReadLine(pipe.in, &line);
    if (read == LineRead::kEnd) {
      pipe.open = false;
      break;
    }
    ++pipe.number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    uint64_t at = 0;
    const bool timed = LineMoment(line, &at);
    if (read == LineRead::kTooLong) {
      why = "a line longer than " + std::to_string(kScriptLineLimit) + " characters";
    } else if (timed && pipe.anyLine && at < pipe.lastMs) {
      why = "a line for " + std::to_string(at) + " ms comes after one for " + std::to_string(pipe.lastMs) +
            " ms";
    } else {
      ParseScriptLine(line, &why);
    }
    if (!why.empty()) {
      std::fprintf(stderr, "%s:%d: %s; the run ends\n", pipe.path.c_str(), pipe.number, why.c_str());
      pipe.failed = true;
      pipe.open = false;
      AtQuit(now);
      break;
    }
    if (timed) {
      pipe.lastMs = at;
      pipe.anyLine = true;
    }
    fireDue();
  }
}

bool ScriptPipeFailed() {
  return Pipe().failed;
}

bool LoadScript(const std::string& path, std::string* error) {
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status(path, failed);
  if (std::filesystem::is_directory(status)) {
    *error = path + ": is a folder, not a script file";
    return false;
  }
  // Only a file: a pipe would hold the run at its opening, a device would
  // never end.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    *error = path + ": is not a regular file; a script is a file";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot read the script";
    return false;
  }
  std::string line;
  int number = 0;
  for (LineRead read; (read = ReadLine(in, &line)) != LineRead::kEnd;) {
    ++number;
    if (read == LineRead::kTooLong) {
      *error = path + ":" + std::to_string(number) + ": a line longer than " +
               std::to_string(kScriptLineLimit) + " characters";
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ParseScriptLine(line, &why)) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace host::headless
