// The demo set's playable levels: chapter 1 (the demo chapter) and chapter 2
// (the guard post), levels 0 and 1 of each, and chapter 4's level 0 (the
// duelling ground), each a floor with a few boxes
// drawn by level geometry, the collision that matches them and a script blob
// with the hero's start record.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

struct DemoLevels {
  std::vector<Bytes> levelEntries;      // levels 0 and 1 of chapter 1
  std::vector<Bytes> guardPostEntries;  // levels 0 and 1 of chapter 2
  Bytes duelGroundEntry;                // level 0 of chapter 4, the duelling ground
  Bytes boss29Entry;                    // level 1 of chapter 4, the armed boss's ground
  Bytes duelistEntry;                   // level 1 of chapter 6, the duellist's ground
  Bytes giantsHallEntry;                // level 0 of chapter 6, the giant's hall (boss 38)
  Bytes dataBlocks;                     // each chapter's data-block section
  // The models the levels draw (and the two the level set-up places).
  std::vector<std::pair<uint16_t, Bytes>> models;
};

DemoLevels BuildDemoLevels();

}  // namespace tools
