// Writes the demo data set into a folder: make_demo_data FOLDER [--save LANGUAGE]
// (--save also writes a "data.sav" with that language, 0..4, chosen).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/demo_data.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--save") == 0)) {
    std::fprintf(stderr, "usage: %s FOLDER [--save LANGUAGE]\n", argv[0]);
    return 2;
  }
  std::string failed;
  if (!tools::WriteDemoData(argv[1], &failed)) {
    std::fprintf(stderr, "%s: cannot write %s in %s\n", argv[0], failed.c_str(), argv[1]);
    return 1;
  }
  if (argc == 4) {
    const int language = std::atoi(argv[3]);
    std::string path = std::string(argv[1]) + "/data.sav";
    if (language < 0 || language > 4 || !tools::WriteBytes(path, tools::BuildDemoSave(language))) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
