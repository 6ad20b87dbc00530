// The demo data set, built once per test program: building it is most of
// the set-up of each test over the demo game, and the tests only read the
// files (each writes them into a folder of its own).
#pragma once

#include <vector>

#include "tools/demo/kept_demo_data.h"

// The set as tools::BuildDemoData builds it, read once per process from the
// copy kept beside the test program (tools::KeptDemoData).
const std::vector<tools::DemoFile>& SharedDemoData();
