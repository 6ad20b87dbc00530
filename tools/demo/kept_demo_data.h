// The demo data set kept beside the program that builds it. Building the set
// is most of the time of writing it, and its builders run many times over
// (the test program's processes, the generator for each folder of the whole
// runs), so the first run keeps a copy and the others read it back.
#pragma once

#include <vector>

#include "tools/demo/demo_data.h"

namespace tools {

// The set as BuildDemoData builds it: read back from the copy beside the
// running program, kept under the program file's size and time, or built and
// kept there (written whole under a name of its own, then renamed). A copy of
// another build of the program, or one that does not read back whole, is
// built again; where no copy can be kept the set is only built.
std::vector<DemoFile> KeptDemoData();

}  // namespace tools
