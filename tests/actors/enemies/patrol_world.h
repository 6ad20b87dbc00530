// A world for the patrol's and the saved record's tests: the enemies' test
// world with a level script database, a watch ground by box (centre and half
// sizes, plus the margin), a cut-scene flag and a note of the counters the
// patrol reloads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/actors/enemies/human_world.h"
#include "world/objects/script_header.h"

namespace patrol_test {

// One script of the database: its kind and its steps (opcode, arguments).
struct TestScript {
  int16_t kind = 0;
  std::vector<std::pair<int16_t, std::vector<int16_t>>> steps;
};

class PatrolWorld : public human_test::HumanWorld {
 public:
  // Lays the scripts out as the level's database.
  void SetScripts(std::vector<TestScript> list) {
    sources = std::move(list);
    args.clear();
    args.resize(sources.size());
    stepStore.assign(sources.size(), {});
    headers.assign(sources.size(), ScriptHeader{});
    for (size_t i = 0; i < sources.size(); ++i) {
      args[i].resize(sources[i].steps.size());
      for (size_t k = 0; k < sources[i].steps.size(); ++k) {
        args[i][k] = sources[i].steps[k].second;
        stepStore[i].push_back({sources[i].steps[k].first, static_cast<int16_t>(args[i][k].size()),
                                args[i][k].empty() ? nullptr : args[i][k].data()});
      }
      ScriptHeader& h = headers[i];
      h.id = static_cast<int16_t>(i);
      h.kind = sources[i].kind;
      h.stepCount = static_cast<int16_t>(stepStore[i].size());
      h.steps = stepStore[i].empty() ? nullptr : stepStore[i].data();
    }
  }
  ScriptHeader* GetScript(int32_t, int32_t, int32_t index) override {
    return index >= 0 && index < static_cast<int32_t>(headers.size()) ? &headers[index] : nullptr;
  }
  int32_t IndexOfScript(const ScriptHeader* script) const override {
    for (size_t i = 0; i < headers.size(); ++i) {
      if (&headers[i] == script) return static_cast<int32_t>(i);
    }
    return -1;
  }
  int32_t IsInZone(const LevelRecord* r, int32_t px, int32_t py, int32_t margin) override {
    return std::llabs(int64_t{px} - r->x) <= r->extent1 + margin &&
                   std::llabs(int64_t{py} - r->y) <= r->extent2 + margin
               ? 1
               : 0;
  }
  bool IsSequenceRunning() const override { return sequence; }
  void ResetRecordCounter(int32_t record, int32_t slot) override { counterResets.push_back({record, slot}); }

  std::vector<TestScript> sources;
  std::vector<std::vector<std::vector<int16_t>>> args;
  std::vector<std::vector<ScriptStep>> stepStore;
  std::vector<ScriptHeader> headers;
  bool sequence = false;
  std::vector<std::pair<int32_t, int32_t>> counterResets;
};

// A patrol world whose enemies animate.
class PatrolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.LoadModel()); }
  void TearDown() override { world.FreeModel(); }

  int32_t Anim(const CActorHuman* enemy) const {
    return enemy->Anim() != nullptr ? enemy->Anim()->animation : -1;
  }

  PatrolWorld world;
};

}  // namespace patrol_test
