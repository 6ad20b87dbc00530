// The demo data set, built once per test program: building it is most of
// the set-up of each test over the demo game, and the tests only read the
// files (each writes them into a folder of its own).
#pragma once

#include <vector>

#include "tools/demo/demo_data.h"

// The set as tools::BuildDemoData builds it. The program's processes (its
// shards run side by side) share one copy: the first to need it builds it
// and leaves it beside the program, under the program file's size and time,
// and the others read it back; a copy of another build of the program, or
// one that does not read back whole, is built again.
const std::vector<tools::DemoFile>& SharedDemoData();
