// The headless script: one timed event a line, `at MS VERB ...`.
#include "host/script.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "host/desktop_keys.h"
#include "host/headless.h"
#include "host/plain_file.h"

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
// it (an endless one, /dev/zero, stops there). `position`, when given, moves
// on by the characters read.
LineRead ReadLine(std::istream& in, std::string* line, uint64_t* position = nullptr) {
  line->clear();
  bool any = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (position != nullptr) ++*position;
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

// The one word left on the line, `first` or `second`: whether it is `first`
// in `isFirst`; false for any other rest.
bool OneOf(std::istringstream& in, const char* first, const char* second, bool* isFirst) {
  std::string word;
  if (!(in >> word) || (word != first && word != second) || !Nothing(in)) return false;
  *isFirst = word == first;
  return true;
}

}  // namespace

namespace {

// One line's event, read and not yet given to the clock.
struct Event {
  enum Kind { kNone, kTap, kStylus, kKey, kShot, kTurn, kBacklight, kFocus, kMemory, kQuit } kind = kNone;
  uint64_t when = 0;
  UINT message = 0;  // kStylus
  int x = 0, y = 0;
  int key = 0;  // kKey
  bool down = false;
  DWORD orientation = 0;
  std::string path;  // kShot
  // The latest moment it names: a tap's lift comes after its press.
  uint64_t Last() const { return when + (kind == kTap ? kTapMs : 0); }
};

// Reads a line's event (kNone for a blank line or a comment); false with
// the reason when the line is not an event.
bool ReadEvent(const std::string& line, Event* event, std::string* error) {
  *event = Event{};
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
  event->when = static_cast<uint64_t>(ms);
  if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
    long long x, y;
    if (!Number(in, &x) || !Number(in, &y) || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF || !Nothing(in)) {
      *error = verb + " needs two window pixel coordinates X Y";
      return false;
    }
    event->kind = verb == "tap" ? Event::kTap : Event::kStylus;
    event->message = verb == "down" ? WM_LBUTTONDOWN : verb == "move" ? WM_MOUSEMOVE : WM_LBUTTONUP;
    event->x = int(x);
    event->y = int(y);
    return true;
  }
  if (verb == "key") {
    std::string name, state;
    if (!(in >> name >> state) || (event->key = KeyNamed(name)) == 0 || (state != "down" && state != "up") ||
        !Nothing(in)) {
      *error =
          "key needs a NAME (RETURN, ESCAPE, PAUSE, BACKSPACE, F6, F7, UP, DOWN, LEFT, RIGHT, a letter or a "
          "digit) and down|up";
      return false;
    }
    event->kind = Event::kKey;
    event->down = state == "down";
    return true;
  }
  if (verb == "shot") {
    if (!(in >> event->path) || !Nothing(in)) {
      *error = "shot needs one FILE.png";
      return false;
    }
    event->kind = Event::kShot;
    return true;
  }
  if (verb == "turn") {
    long long degrees;
    if (!Number(in, &degrees) || !Nothing(in) ||
        (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)) {
      *error = "turn needs the display's angle: 0, 90, 180 or 270";
      return false;
    }
    event->kind = Event::kTurn;
    event->orientation = degrees == 0     ? DMDO_0
                         : degrees == 90  ? DMDO_90
                         : degrees == 180 ? DMDO_180
                                          : DMDO_270;
    return true;
  }
  if (verb == "backlight" || verb == "focus") {
    const bool backlight = verb == "backlight";
    if (!OneOf(in, backlight ? "on" : "gained", backlight ? "off" : "lost", &event->down)) {
      *error = backlight ? "backlight needs on|off" : "focus needs gained|lost";
      return false;
    }
    event->kind = backlight ? Event::kBacklight : Event::kFocus;
    return true;
  }
  if (verb == "memory" || verb == "quit") {
    if (!Nothing(in)) {
      *error = verb + " takes nothing more";
      return false;
    }
    event->kind = verb == "memory" ? Event::kMemory : Event::kQuit;
    return true;
  }
  *error = "unknown verb `" + verb + "`";
  return false;
}

// Gives the event to the clock.
void Give(const Event& e) {
  switch (e.kind) {
    case Event::kNone:
      break;
    case Event::kTap:
      AtStylus(e.when, WM_LBUTTONDOWN, e.x, e.y);
      AtStylus(e.when + kTapMs, WM_LBUTTONUP, e.x, e.y);
      break;
    case Event::kStylus:
      AtStylus(e.when, e.message, e.x, e.y);
      break;
    case Event::kKey:
      AtKey(e.when, e.key, e.down);
      break;
    case Event::kShot:
      AtShot(e.when, e.path);
      break;
    case Event::kTurn:
      AtTurn(e.when, e.orientation);
      break;
    case Event::kBacklight:
      AtBacklight(e.when, e.down);
      break;
    case Event::kFocus:
      // As the desktop tells the window: its activation, then its focus.
      AtMessage(e.when, nullptr, WM_ACTIVATE, e.down ? WA_ACTIVE : WA_INACTIVE, 0);
      AtMessage(e.when, nullptr, e.down ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
      break;
    case Event::kMemory:
      AtMemory(e.when);
      break;
    case Event::kQuit:
      AtQuit(e.when);
      break;
  }
}

}  // namespace

bool ParseScriptLine(const std::string& line, std::string* error) {
  Event event;
  if (!ReadEvent(line, &event, error)) return false;
  Give(event);
  return true;
}

namespace {

// The piped script: the stream, the moment of the last line read (its
// events are scheduled), whether the pipe has closed, and a fault.
struct ScriptPipe {
  // The pipe opened, read through the C++ stream of its descriptor.
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;
  std::unique_ptr<std::istream> in;
  std::string path;
  std::optional<FileId> file;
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
  // Waits for the program that feeds it; the pipe is then the one opened,
  // whatever stands at its name by now, and its lines are read from it by
  // the system's name of what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat at {};
  if (fd < 0 || ::fstat(fd, &at) != 0 || !S_ISFIFO(at.st_mode)) {
    *error = path + (fd < 0 ? ": cannot read the pipe" : ": is not a named pipe");
    if (fd >= 0) ::close(fd);
    return false;
  }
  pipe.file = FileId{static_cast<uint64_t>(at.st_dev), static_cast<uint64_t>(at.st_ino)};
  pipe.buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in);  // it closes `fd`
  pipe.in = std::make_unique<std::istream>(pipe.buffer.get());
  pipe.open = true;
  return true;
}

void FeedScriptPipe(uint64_t now, const std::function<void()>& fireDue) {
  ScriptPipe& pipe = Pipe();
  fireDue();
  while (pipe.open && (!pipe.anyLine || pipe.lastMs <= now)) {
    std::string line;
    const LineRead read = ReadLine(*pipe.in, &line);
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

namespace {

// Set by the system's signal that notes of changes to the script's file
// wait to be read: a frame then reads them, and pays nothing while none
// came.
std::atomic<bool> g_scriptNotesWaiting{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteScriptNotes(int) {
  g_scriptNotesWaiting.store(true, std::memory_order_relaxed);
}

// What the script's file was when the run took it (the file it is, and
// its bytes), and the system's notes of changes to it: a change of its
// bytes, in place however small, or its name taken by another file or
// removed, is seen at the next look. What leaves the bytes and the file as
// they were (a touch of its times, a change of its permissions, a second
// name made for it) is no change. The system signals the thread that took
// the script (the one that runs the frames) as a note comes, so a look
// reads the notes only when there are some; where the system keeps no
// notes or cannot signal, each look compares the file with what was taken.
class ScriptWatch {
 public:
  ScriptWatch() = default;
  ScriptWatch(const ScriptWatch&) = delete;
  ScriptWatch& operator=(const ScriptWatch&) = delete;
  ~ScriptWatch() { Stop(); }

  // Notes what the file open at `fd` (its name `path`) is now; false when it
  // cannot be looked at. The watch keeps `fd` and closes it when it stops.
  bool Start(const std::string& path, int fd) {
    Stop();
    path_ = path;
    fd_ = fd;
    if (::fstat(fd_, &taken_) != 0 || !Bytes(&bytes_)) {
      Stop();
      return false;
    }
    on_ = true;
    notes_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notes_ >= 0 && !Signalled(path)) {
      ::close(notes_);
      notes_ = -1;
    }
    // Anything that came before the signal was asked for is looked at once.
    g_scriptNotesWaiting.store(true, std::memory_order_relaxed);
    return true;
  }
  void Stop() {
    for (int* fd : {&notes_, &fd_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
    changed_ = false;
    on_ = false;
  }
  // Whether the file changed, or the name leads elsewhere or nowhere, since Start.
  bool Changed() {
    if (!on_ || changed_) return changed_;
    if (notes_ < 0) return changed_ = Differs(true);
    if (!g_scriptNotesWaiting.exchange(false, std::memory_order_relaxed)) return false;
    alignas(inotify_event) char notes[4096];
    bool any = false;
    while (::read(notes_, notes, sizeof notes) > 0) any = true;
    return changed_ = any && Differs(false);
  }
  bool Is(const FileId& file) const {
    return on_ && file.device == static_cast<uint64_t>(taken_.st_dev) &&
           file.inode == static_cast<uint64_t>(taken_.st_ino);
  }
  bool Names(const std::string& path) const {
    struct stat at {};
    return on_ && ::stat(path.c_str(), &at) == 0 && at.st_dev == taken_.st_dev && at.st_ino == taken_.st_ino;
  }

 private:
  // Asks the system for notes of the file at `path` and for a signal to
  // this thread as each comes; false where it cannot.
  bool Signalled(const std::string& path) const {
    if (::inotify_add_watch(notes_, path.c_str(), IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF) < 0)
      return false;
    struct sigaction note {};
    note.sa_handler = NoteScriptNotes;
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    const f_owner_ex owner{F_OWNER_TID, static_cast<pid_t>(::gettid())};
    const int flags = ::fcntl(notes_, F_GETFL);
    return ::sigaction(SIGIO, &note, nullptr) == 0 && ::fcntl(notes_, F_SETOWN_EX, &owner) == 0 &&
           flags >= 0 && ::fcntl(notes_, F_SETFL, flags | O_ASYNC) == 0;
  }
  // The bytes of the file taken, as they are now.
  bool Bytes(std::string* out) const {
    out->clear();
    char chunk[8192];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      out->append(chunk, static_cast<size_t>(n));
      at += n;
    }
  }
  // Whether the name leads to another file, or to none, or the file's bytes
  // are no longer those taken; where `quick`, a file whose size and time of
  // change are those taken is not read again.
  bool Differs(bool quick) const {
    struct stat now {};
    if (::stat(path_.c_str(), &now) != 0 || now.st_dev != taken_.st_dev || now.st_ino != taken_.st_ino ||
        now.st_size != taken_.st_size)
      return true;
    if (quick && now.st_mtim.tv_sec == taken_.st_mtim.tv_sec && now.st_mtim.tv_nsec == taken_.st_mtim.tv_nsec)
      return false;
    std::string bytes;
    return !Bytes(&bytes) || bytes != bytes_;
  }

  std::string path_;
  struct stat taken_ {};
  std::string bytes_;
  int fd_ = -1;
  int notes_ = -1;
  bool changed_ = false;
  bool on_ = false;
};

// The script file, read twice: whole at the start, to check every line
// and to find where its lines leave time order, and then a line at a time
// as the run reaches them, so that a script of any length takes little
// memory. Each stretch of lines in time order is read from a place of its
// own: every line is read by its moment, whatever the order of the file.
struct Stretch {
  uint64_t offset = 0;  // where its next line starts
  uint64_t end = 0;     // where the next stretch starts
  uint64_t number = 0;  // the number of the line last read
  Event ahead;          // the line read last, when its moment is still to come
  bool hasAhead = false;
};
struct ScriptFile {
  std::ifstream in;
  std::string path;
  std::unique_ptr<ScriptWatch> watch = std::make_unique<ScriptWatch>();
  uint64_t position = 0;  // the stream's
  std::vector<Stretch> stretches;
  std::vector<size_t> due;  // the stretches with events ahead, earliest first (a heap)
  uint64_t firstPlace = 0;  // line N's events take the places from firstPlace + 2 (N - 1) on
  uint64_t quitsAhead = 0;
  uint64_t lastMs = 0;  // the latest moment its events name
  bool failed = false;
};

ScriptFile& File() {
  static ScriptFile file;
  return file;
}

// The stretch whose next event comes earliest is the heap's top.
bool Later(size_t a, size_t b) {
  const ScriptFile& file = File();
  return file.stretches[a].ahead.when > file.stretches[b].ahead.when;
}

// A file that changed under the run ends it, as a bad piped line does, with
// one line naming the file (`where`: its name, and the line's number where
// a line read showed it) and why.
void FailFile(const std::string& where, const std::string& why, uint64_t now) {
  ScriptFile& file = File();
  std::fprintf(stderr, "%s: %s; the run ends\n", where.c_str(), why.c_str());
  file.failed = true;
  file.watch->Stop();
  file.due.clear();
  file.quitsAhead = 0;
  AtQuit(now);
}

// Gives the clock the stretch's events due by `now`; true while it has events
// ahead.
bool ReadStretch(Stretch& stretch, uint64_t now) {
  ScriptFile& file = File();
  for (;;) {
    if (stretch.hasAhead) {
      if (stretch.ahead.when > now) return true;
      GiveInPlace(file.firstPlace + 2 * (stretch.number - 1));
      Give(stretch.ahead);
      GiveInTurn();
      if (stretch.ahead.kind == Event::kQuit && file.quitsAhead > 0) --file.quitsAhead;
      stretch.hasAhead = false;
    }
    if (stretch.offset >= stretch.end) return false;
    if (file.position != stretch.offset) {
      file.in.clear();
      file.in.seekg(static_cast<std::streamoff>(stretch.offset));
      file.position = stretch.offset;
    }
    std::string line, why;
    const LineRead read = ReadLine(file.in, &line, &file.position);
    stretch.offset = file.position;
    ++stretch.number;
    const auto where = [&] { return file.path + ":" + std::to_string(stretch.number); };
    if (read != LineRead::kLine) {
      FailFile(where(), read == LineRead::kEnd ? "the script was cut short" : "a line grew too long", now);
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!ReadEvent(line, &stretch.ahead, &why)) {
      FailFile(where(), why, now);
      return false;
    }
    stretch.hasAhead = stretch.ahead.kind != Event::kNone;
  }
}

}  // namespace

bool ScriptFailed() {
  return Pipe().failed || File().failed;
}

void FeedScriptFile(uint64_t now) {
  ScriptFile& file = File();
  // Its lines are read as the run reaches them, from the reader's buffer or
  // the file: any change to the file ends the run before another is read.
  if (file.watch->Changed()) {
    FailFile(file.path, "the script changed during the run", now);
    return;
  }
  while (!file.due.empty() && file.stretches[file.due.front()].ahead.when <= now) {
    std::pop_heap(file.due.begin(), file.due.end(), Later);
    const size_t index = file.due.back();
    file.due.pop_back();
    if (ReadStretch(file.stretches[index], now) && !file.failed) {
      file.due.push_back(index);
      std::push_heap(file.due.begin(), file.due.end(), Later);
    }
  }
}

void ForgetScriptFile() {
  File() = ScriptFile{};
  Pipe().file.reset();
}

bool IsTheScript(const FileId& file) {
  return File().watch->Is(file) || Pipe().file == file;
}

bool NamesTheScript(const std::string& path) {
  const std::optional<FileId> pipe = Pipe().file;
  return File().watch->Names(path) || (pipe.has_value() && FileIdOf(path) == pipe);
}

bool ScriptFileAhead() {
  return !File().due.empty();
}

bool ScriptFileQuitAhead() {
  return File().quitsAhead > 0;
}

uint64_t ScriptFileLastMs() {
  return File().lastMs;
}

bool LoadScript(const std::string& path, std::string* error) {
  ForgetScriptFile();
  // Opened without waiting, and then known for what it is: a pipe put at
  // the name would otherwise hold the run at its opening, a device would
  // never end. Only a file is a script.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat at {};
  if (fd >= 0 && ::fstat(fd, &at) == 0 && !S_ISREG(at.st_mode)) {
    *error = path + (S_ISDIR(at.st_mode) ? ": is a folder, not a script file"
                                         : ": is not a regular file; a script is a file");
    ::close(fd);
    return false;
  }
  ScriptFile& file = File();
  // What the file is from here on: a change to it ends the run. Its lines
  // are read from the file opened here, by the system's name of it, which
  // leads to that file whatever now stands at the path.
  if (fd < 0 || !file.watch->Start(path, fd)) {  // the watch keeps `fd`, and closes it when it fails
    *error = path + ": cannot read the script";
    ForgetScriptFile();
    return false;
  }
  file.in.open("/proc/self/fd/" + std::to_string(fd));
  if (!file.in) {
    *error = path + ": cannot read the script";
    ForgetScriptFile();
    return false;
  }
  file.path = path;
  std::vector<Stretch> stretches;
  std::string line;
  Event event;
  uint64_t number = 0, quits = 0, lastMs = 0, position = 0, previousMs = 0;
  for (;;) {
    const uint64_t start = position;
    const LineRead read = ReadLine(file.in, &line, &position);
    if (read == LineRead::kEnd) break;
    ++number;
    if (read == LineRead::kTooLong) {
      *error = path + ":" + std::to_string(number) + ": a line longer than " +
               std::to_string(kScriptLineLimit) + " characters";
      ForgetScriptFile();
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ReadEvent(line, &event, &why)) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      ForgetScriptFile();
      return false;
    }
    if (event.kind == Event::kNone) continue;
    // A line earlier than the one before it starts a stretch (the first
    // starts at the file's start).
    if (stretches.empty() || event.when < previousMs) {
      if (!stretches.empty()) stretches.back().end = start;
      Stretch stretch;
      stretch.offset = stretches.empty() ? 0 : start;
      stretch.number = stretches.empty() ? 0 : number - 1;
      stretch.ahead.when = event.when;  // where the clock first wants it
      stretches.push_back(stretch);
    }
    previousMs = event.when;
    quits += event.kind == Event::kQuit ? 1 : 0;
    lastMs = std::max(lastMs, event.Last());
  }
  if (!stretches.empty()) stretches.back().end = position;
  file.in.clear();
  file.in.seekg(0);
  file.stretches = std::move(stretches);
  for (size_t i = 0; i < file.stretches.size(); ++i) file.due.push_back(i);
  std::make_heap(file.due.begin(), file.due.end(), Later);
  file.firstPlace = KeepPlaces(2 * number);
  file.quitsAhead = quits;
  file.lastMs = lastMs;
  return true;
}

}  // namespace host::headless
