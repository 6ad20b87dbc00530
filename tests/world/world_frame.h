// A small world built by hand inside a headless game, for the tests of the
// world's frame: object lists filled with doubles that count their calls,
// level records or a level script blob, the gameplay screen on the stack,
// and probe screens for the level's end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "host/headless.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/level_script_writer.h"
#include "ui/gameplay_screen.h"
#include "world/objects/level_record.h"
#include "world/world.h"
#include "world/world_screen_makers.h"

namespace world_frame {

// The order in which the doubles were called, shared by one test.
using CallLog = std::vector<std::string>;

class HeroDouble : public CActorPlayer {
 public:
  explicit HeroDouble(CallLog* log) : log(log) {}
  uint32_t HandleInput(uint32_t, uint32_t) override {
    log->push_back("hero input");
    return 0;
  }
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
    SetAwake(true);
  }
  int Update() override {
    log->push_back(name + " update");
    return 0;
  }
  void Animate() override { log->push_back(name + " animate"); }
  void Render(CRasterizer*) override { log->push_back(name + " render"); }
  CallLog* log;
  std::string name;
};

// The front end's screens as the frame asks for them: probes that note
// their names in the log of the test that runs.
struct ScreenProbes {
  static inline CallLog* log = nullptr;
  static CScreen* Retry() { return new ProbeScreen("retry", log); }
  static CScreen* Results() { return new ProbeScreen("results", log); }
  static CScreen* Complete() { return new ProbeScreen("complete", log); }
  static CScreen* Video(const char*, int32_t value1, int32_t value2) {
    return new ProbeScreen("video " + std::to_string(value1) + " " + std::to_string(value2), log);
  }
  static CScreen* Chest(int32_t) { return new ProbeScreen("chest", log); }
  static CScreen* CombatEvent(CEnemy*) { return new ProbeScreen("combat event", log); }
  static constexpr CWorldScreenMakers kMakers = {Retry, Results, Complete, Video, Chest, CombatEvent};
};

class WorldFrame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
    installedScreens = game->ScreenMakers();
    ScreenProbes::log = &log;
    game->PopAllScreens();
    game->PushScreen(new CGameplayScreen(0));
    hero = Place(LIST_HERO, 0, 1, GameNew<HeroDouble>(&log));
    Inside(*world).hero = hero;
    Inside(*world).controlled = hero;
    Inside(*world).heroControlled = 1;
    prop = Place(LIST_PROPS, 0, 1, GameNew<PropDouble>(&log));
  }
  void TearDown() override {
    game->UseScreenMakers(installedScreens);
    ScreenProbes::log = nullptr;
    if (scriptsLoaded) {
      Inside(*world).scripts.Free();
      CDataStream::FreeSharedBuffers();
    } else {
      Inside(*world).scripts.records = nullptr;
      Inside(*world).scripts.recordCount = 0;
    }
    GameFixture::TearDown();
  }

  // Puts the object at slot of list (made with `size` slots when empty).
  template <class T>
  T* Place(int32_t list, int32_t slot, int32_t size, T* object) {
    if (Inside(*world).objectLists[list] == nullptr) {
      Inside(*world).objectLists[list] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * size));
      Inside(*world).objectCounts[list] = size;
    }
    Inside(*object).listId = list;
    Inside(*object).listIndex = slot;
    Inside(*world).objectLists[list][slot] = object;
    return object;
  }

  // The level's end screens are the probes.
  void ProbeScreens() { game->UseScreenMakers(&ScreenProbes::kMakers); }

  // The level's scripts, records and sequences as the level loads them.
  void LoadBlob() {
    folder.Write("blob.bin", tools::WriteLevelScriptBlob(blob));
    CDataStream* stream = CDataStream::Open("blob.bin", 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(Inside(*world).scripts.Load(stream), 0);
    CDataStream::Close(&stream);
    scriptsLoaded = true;
  }
  // A zone record of the blob around (x, y): a circle of radius 100, 200 high.
  tools::BlobRecord& AddZone(int32_t x, int32_t y, uint16_t script = 0xFFFF) {
    tools::BlobRecord& r = blob.records.emplace_back();
    r.id = static_cast<uint16_t>(blob.records.size() - 1);
    r.type = 4;
    r.x = x;
    r.y = y;
    r.shape = 1;
    r.extent1 = 100;
    r.flags = 4;
    r.params = {0, 0, 200};
    r.script = script;
    return r;
  }
  uint16_t AddScript(std::vector<tools::BlobStep> steps) {
    tools::BlobScript& script = blob.scripts.emplace_back();
    script.steps = std::move(steps);
    return static_cast<uint16_t>(blob.scripts.size() - 1);
  }

  void UseRecords() {
    Inside(*world).scripts.records = records.data();
    Inside(*world).scripts.recordCount = static_cast<int32_t>(records.size());
  }

  // A riding level's rider, as he is built, in his list and as the world's.
  CActorRider* Ride() {
    Inside(*world).riding = 1;
    CActorRider* rider = Place(LIST_RIDER, 0, 1, GameNew<CActorRider>());
    Inside(*world).rider = rider;
    return rider;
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
  const CWorldScreenMakers* installedScreens = nullptr;
  tools::LevelScriptBlob blob;
  TestDataFolder folder;
  bool scriptsLoaded = false;
  HeroDouble* hero = nullptr;
  PropDouble* prop = nullptr;
  std::vector<LevelRecord> records;
};

}  // namespace world_frame
