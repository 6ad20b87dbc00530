// The one fuzz program's start: picks the target named by
// KARVESSA_FUZZ_TARGET and links the game's layers, as a program's start
// links them (the targets that run the game object need them; the others do
// not mind).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/game/game.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

std::map<std::string, fuzz::Entry>& Targets() {
  static std::map<std::string, fuzz::Entry> targets;
  return targets;
}

fuzz::Entry g_entry = nullptr;
const char* g_name = "";

}  // namespace

namespace fuzz {

bool AddTarget(const char* name, Entry entry) {
  if (!Targets().emplace(name, entry).second) {
    std::fprintf(stderr, "fuzz target %s is defined twice\n", name);
    std::abort();
  }
  return true;
}

const char* TargetName() {
  return g_name;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* name = std::getenv("KARVESSA_FUZZ_TARGET");
  const auto found = name != nullptr ? Targets().find(name) : Targets().end();
  if (found == Targets().end()) {
    std::fprintf(stderr, "KARVESSA_FUZZ_TARGET names no target (%s); the targets:\n",
                 name ? name : "not set");
    for (const auto& [target, entry] : Targets()) std::fprintf(stderr, "  %s\n", target.c_str());
    std::exit(2);
  }
  g_name = found->first.c_str();
  g_entry = found->second;
  LinkLayersToGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return g_entry(data, size);
}
