// Between the headless backend's clock (host/headless.cpp) and the script
// reader (host/script.cpp): a script file is read as the run reaches its
// lines, and its events keep the places they would have had had the whole
// file been read at the start.
#pragma once

#include <cstdint>
#include <string>

namespace host::headless {

// Events of one moment fire in the order they were given. `count` places are
// kept for events given later than their turn (the lines of a script file),
// after every event given so far; the first is returned.
uint64_t KeepPlaces(uint64_t count);
// The events given from now on take the kept places from `first` on, until
// GiveInTurn().
void GiveInPlace(uint64_t first);
void GiveInTurn();

// Gives the clock the events of the script file's lines due by `now`; a
// change to the file since it was taken ends the run first.
void FeedScriptFile(uint64_t now);
// Forgets the script file and what the script pipe is (a Reset).
void ForgetScriptFile();
// Whether `path` leads to the run's script (the file it is, or its pipe).
bool NamesTheScript(const std::string& path);
// What the script file's lines not read yet hold: whether there are any
// events, whether a `quit`, and the latest moment any of its events names.
bool ScriptFileAhead();
bool ScriptFileQuitAhead();
uint64_t ScriptFileLastMs();

}  // namespace host::headless
