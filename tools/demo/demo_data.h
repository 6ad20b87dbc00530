// The demo data set: a small synthetic stand-in for the game's data files, so
// that the game can be started and tested without them. Everything in it is
// drawn and composed here (a dot-matrix font, plain logos and backdrops, menu
// texts in the five languages, short tones and a little tune).
#pragma once

#include <string>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

struct DemoFile {
  std::string name;
  Bytes bytes;
};

// Every file the boot road reads, named as the game opens them.
std::vector<DemoFile> BuildDemoData();

// A "data.sav" whose profile has the language (0..4) chosen and sound on.
Bytes BuildDemoSave(int language);
// The same with the saved position at the chapter and level (counted from
// 0) and the difficulty (0 easy, 1 normal, 2 hard) the game goes on at:
// Continue starts there.
Bytes BuildSaveAt(int language, int chapter, int level, int difficulty = 0);

// A library index ("objectslib.bar", "textureslib.bar") over LZMA entries.
Bytes BuildLibrary(const std::vector<uint16_t>& ids, const std::vector<Bytes>& decodedEntries);

// The record of what the demo data step wrote into a folder: one line per
// file, "NAME SIZE HASH", in this file beside them.
constexpr const char* kDemoManifestName = "demo_data.manifest";

// What WriteDemoData did with each file of the set.
struct DemoDataReport {
  std::vector<std::string> written;    // written afresh or replaced
  std::vector<std::string> leftAlone;  // present and not ours: untouched
  std::string failed;                  // the file that could not be written
};

// Writes the files into folder (with a trailing separator or not). A file
// already there is replaced only when the manifest shows that this step wrote
// it and it is still as written (or with force); any other file is the
// user's and is left alone. False when a file could not be written.
bool WriteDemoData(const std::string& folder, bool force, DemoDataReport* report);
// The same with the set already built (files, as BuildDemoData returns it).
bool WriteDemoData(const std::string& folder, const std::vector<DemoFile>& files, bool force,
                   DemoDataReport* report);

// Writes "data.sav" with the language into folder unless one is there (or
// with force). *leftAlone tells that an existing save was kept.
bool WriteDemoSave(const std::string& folder, int language, bool force, bool* leftAlone);

// The manifest's hash of a file's bytes (64-bit FNV-1a).
uint64_t DemoHash(const Bytes& bytes);

}  // namespace tools
