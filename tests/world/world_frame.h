// A small world built by hand inside a headless game, for the tests of the
// world's frame: object lists filled with doubles that count their calls,
// level records, the gameplay screen on the stack, and seams that record
// what the frame asks of the later parts of the level.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "host/headless.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/game_fixture.h"
#include "ui/gameplay_screen.h"
#include "world/objects/level_record.h"
#include "world/update_seams.h"
#include "world/world.h"

namespace world_frame {

// The order in which the doubles were called, shared by one test.
using CallLog = std::vector<std::string>;

class HeroDouble : public CActorPlayer {
 public:
  explicit HeroDouble(CallLog* log) : log(log) {}
  void HandleInput(uint32_t*, uint32_t*) override { log->push_back("hero input"); }
  int Update() override {
    log->push_back("hero update");
    return 0;
  }
  void Render(CRasterizer*) override { log->push_back("hero render"); }
  void RenderTinted(CRasterizer*, int32_t) override { log->push_back("hero tinted render"); }
  CallLog* log;
};

class LadyDouble : public CActorLady {
 public:
  explicit LadyDouble(CallLog* log) : log(log) {}
  int Update() override {
    log->push_back("lady update");
    return 0;
  }
  void Render(CRasterizer*) override { log->push_back("lady render"); }
  CallLog* log;
};

class PropDouble : public CGameObject {
 public:
  explicit PropDouble(CallLog* log) : log(log) {}
  int Update() override {
    log->push_back("prop update");
    return 0;
  }
  void Render(CRasterizer*) override { log->push_back("prop render"); }
  CallLog* log;
};

class ActorDouble : public EnemyDouble {
 public:
  ActorDouble(CallLog* log, const char* name, uint32_t kindBits, int32_t atX)
      : EnemyDouble(kindBits, atX, 0), log(log), name(name) {
    awake = 1;
  }
  int Update() override {
    log->push_back(name + " update");
    return 0;
  }
  void Render(CRasterizer*) override { log->push_back(name + " render"); }
  CallLog* log;
  std::string name;
};

// Seams that note what the frame asks and answer as the test sets them.
class ProbeSeams : public CWorldSeams {
 public:
  explicit ProbeSeams(CallLog* log) : log(log) {}
  bool TriggerZoneFires(CWorld&, int32_t record) override {
    log->push_back("zone " + std::to_string(record));
    for (int32_t r : firing) {
      if (r == record) return true;
    }
    return false;
  }
  void RunScript(CWorld& w, int32_t script, int32_t caller, int32_t step) override {
    log->push_back("script " + std::to_string(script) + " " + std::to_string(caller) + " " +
                   std::to_string(step));
    if (script == sequenceScript) w.sequencer.running = 1;  // as the sequencer's start will
  }
  void UpdateSequencer(CWorld&) override { log->push_back("sequencer"); }
  void CameraStep(CWorld&, int32_t mode) override { log->push_back("camera " + std::to_string(mode)); }
  int32_t AlarmPercent(const CWorld&) override { return alarm; }
  // The stimulus list and the HUD have tests of their own.
  void StepStimuli(CWorld&) override {}
  void DrawHudLayer(CWorld&) override {}
  int32_t PickupCount(const CWorld&) override { return pickups; }
  CScreen* NewResultsScreen() override { return new ProbeScreen("results", log); }
  CScreen* NewGameCompleteScreen() override { return new ProbeScreen("complete", log); }
  CScreen* NewVideoState(const char*, int32_t value1, int32_t value2) override {
    return new ProbeScreen("video " + std::to_string(value1) + " " + std::to_string(value2), log);
  }

  CallLog* log;
  std::vector<int32_t> firing;
  int32_t sequenceScript = -1;
  int32_t alarm = 0;
  int32_t pickups = 0;
};

class WorldFrame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->world;
    ASSERT_NE(world, nullptr);
    world->seams = &seams;
    game->PopAllScreens();
    game->PushScreen(new CGameplayScreen(0));
    hero = Place(LIST_HERO, 0, 1, GameNew<HeroDouble>(&log));
    world->hero = hero;
    world->controlled = hero;
    world->heroControlled = 1;
    prop = Place(LIST_PROPS, 0, 1, GameNew<PropDouble>(&log));
  }
  void TearDown() override {
    world->seams = DefaultWorldSeams();
    world->scripts.records = nullptr;
    world->scripts.recordCount = 0;
    GameFixture::TearDown();
  }

  // Puts the object at slot of list (made with `size` slots when empty).
  template <class T>
  T* Place(int32_t list, int32_t slot, int32_t size, T* object) {
    if (world->objectLists[list] == nullptr) {
      world->objectLists[list] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * size));
      world->objectCounts[list] = size;
    }
    object->listId = list;
    object->listIndex = slot;
    world->objectLists[list][slot] = object;
    return object;
  }

  void UseRecords() {
    world->scripts.records = records.data();
    world->scripts.recordCount = static_cast<int32_t>(records.size());
  }

  // Game ticks: the top screen's update and render, as the main loop runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Tick();
  }

  // The log without what the render drew.
  CallLog Updates() const {
    CallLog out;
    for (const std::string& entry : log) {
      if (entry.find(" render") == std::string::npos) out.push_back(entry);
    }
    return out;
  }

  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& entry : log) n += entry == what;
    return n;
  }

  CWorld* world = nullptr;
  ProbeSeams seams{&log};
  HeroDouble* hero = nullptr;
  PropDouble* prop = nullptr;
  std::vector<LevelRecord> records;
};

}  // namespace world_frame
