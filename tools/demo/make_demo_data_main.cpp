// Writes the demo data set into a folder. Files it did not write itself (or
// that changed since) are the user's and stay as they are; see --help.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "tools/demo/demo_data.h"
#include "tools/demo/kept_demo_data.h"

namespace {

// Prints to the stream it is given: stdout when --help asks for it, stderr when the arguments are
// wrong, with the record's file name filled in from kDemoManifestName.
void Usage(FILE* out, const char* program) {
  std::fprintf(out,
               "usage: %s FOLDER [--save LANGUAGE] [--force]\n"
               "Writes the demo data set (a stand-in for the game's data files) into FOLDER.\n"
               "  --save LANGUAGE  also write a \"data.sav\" with that language chosen (0 English,\n"
               "                   1 German, 2 French, 3 Italian, 4 Spanish); an existing\n"
               "                   \"data.sav\" is kept\n"
               "  --force          replace every file of the set, and \"data.sav\" with --save,\n"
               "                   even where the files are not the demo set's\n"
               "  --help           show this text\n"
               "Without --force a file is replaced only when this step wrote it and it is\n"
               "unchanged since (the record is FOLDER/%s); any other file is left alone\n"
               "and named.\n",
               program, tools::kDemoManifestName);
}

}  // namespace

// Exits 0 on success, 2 on bad arguments and 1 when the set cannot be built or written.
int main(int argc, char** argv) {
  std::string folder;
  int language = -1;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout, argv[0]);
      return 0;
    } else if (arg == "--force") {
      force = true;
    } else if (arg == "--save" && i + 1 < argc) {
      // A trailing "--save" with no value fails the test above and, since it starts with '-', ends
      // in the usage error.
      char* end = nullptr;
      long value = std::strtol(argv[++i], &end, 10);
      // An empty value (end == argv[i]) or trailing text such as "2x" (*end != 0) is refused, as
      // is any number outside 0 to 4: "5" exits with 2.
      if (end == argv[i] || *end != 0 || value < 0 || value > 4) {
        std::fprintf(stderr, "%s: --save needs a language from 0 to 4\n", argv[0]);
        return 2;
      }
      language = static_cast<int>(value);
    } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
      folder = arg;
    } else {
      Usage(stderr, argv[0]);
      return 2;
    }
  }
  if (folder.empty()) {
    Usage(stderr, argv[0]);
    return 2;
  }
  tools::DemoDataReport report;
  bool ok = false;
  try {
    // KeptDemoData returns the copy kept beside the program when it reads back whole, and
    // otherwise builds the set.
    ok = tools::WriteDemoData(folder, tools::KeptDemoData(), force, &report);
  } catch (const std::exception& e) {
    // The set itself is at fault (a text written twice, say): nothing is written.
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  // The files left alone are named even when the write then failed.
  for (const std::string& name : report.leftAlone) {
    std::fprintf(stderr, "%s: left %s/%s alone: it is not the demo set's file (--force replaces it)\n",
                 argv[0], folder.c_str(), name.c_str());
  }
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write %s in %s\n", argv[0], report.failed.c_str(), folder.c_str());
    return 1;
  }
  // The save is written only after the whole set was written.
  if (language >= 0) {
    bool kept = false;
    if (!tools::WriteDemoSave(folder, language, force, &kept)) {
      std::fprintf(stderr, "%s: cannot write %s/data.sav\n", argv[0], folder.c_str());
      return 1;
    }
    // kept is set when an existing data.sav was preserved because --force was not given.
    if (kept)
      std::fprintf(stderr, "%s: kept the existing %s/data.sav (--force replaces it)\n", argv[0],
                   folder.c_str());
  }
  return 0;
}
