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

// A library index ("objectslib.bar", "textureslib.bar") over LZMA entries.
Bytes BuildLibrary(const std::vector<uint16_t>& ids, const std::vector<Bytes>& decodedEntries);

// Writes the files into folder (with a trailing separator or not). False and
// the failing name in *failed when a file could not be written.
bool WriteDemoData(const std::string& folder, std::string* failed);

}  // namespace tools
