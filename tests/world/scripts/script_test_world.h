// A world of its own (no game) with a level script blob written by the
// level script writer and loaded as the level loads it, object lists filled
// by the test and enemy doubles that note what the scripts ask of them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/data_folder.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/level_script_writer.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace script_test {

using Notes = std::vector<std::string>;

// An enemy that notes the commands it receives.
class ScriptEnemy : public EnemyDouble {
 public:
  // The enemy records its record index and starts not awake; notes points at the fixture's list,
  // which must outlive the enemy.
  ScriptEnemy(Notes* notes, int32_t record) : EnemyDouble(1, 0, 0), notes(notes) {
    recordIndex = record;
    SetAwake(false);
  }
  // A nonzero setupResult makes setup fail and leaves kind unchanged; on zero the enemy takes
  // setupKind.
  int Setup(int32_t type, int32_t variant) override {
    Note("setup " + std::to_string(type) + " " + std::to_string(variant));
    if (setupResult == 0) kind = setupKind;
    return setupResult;
  }
  void FaceInitialTarget(int32_t face) override { Note("face " + std::to_string(face)); }
  void SetBrain(int32_t k) override { Note("brain " + std::to_string(k)); }
  // The state is stored as well as noted, so tests can read aiState directly.
  void SetAIState(int32_t state) override {
    aiState = state;
    Note("ai " + std::to_string(state));
  }
  void CmdIdle(int32_t force) override { Note("idle " + std::to_string(force)); }
  void CmdPlayAnimation(int32_t animation, int32_t f) override {
    Note("play " + std::to_string(animation) + " " + std::to_string(f));
  }
  void CmdQueueAnimation(int32_t animation) override { Note("queue " + std::to_string(animation)); }
  // SetDead, Despawn and ShowWeapon call the double's own version before noting, so its state
  // changes as well.
  void SetDead(int32_t a, int32_t b) override {
    EnemyDouble::SetDead(a, b);
    Note("dead");
  }
  void Despawn(int32_t dropPickups) override {
    EnemyDouble::Despawn(dropPickups);
    Note("despawn");
  }
  int AttachScript(int32_t script) override {
    Note("attach " + std::to_string(script));
    return 0;
  }
  void SetAnimation(int32_t animation, int32_t f) override {
    Note("anim " + std::to_string(animation) + " " + std::to_string(f));
  }
  void ShowWeapon(int32_t on) override {
    EnemyDouble::ShowWeapon(on);
    Note("weapon " + std::to_string(on));
  }
  void HolsterWeapon() override { Note("holster"); }
  // Notes are appended in call order, so a test can compare the exact sequence of commands.
  void Note(const std::string& what) { notes->push_back(what); }

  Notes* notes;
  int setupResult = 0;
  uint32_t setupKind = 1;
};

class ScriptWorld : public ::testing::Test {
 protected:
  void SetUp() override {}
  // The world's lists point into the fixture's vectors, so they are cleared along with the counts
  // and the character pointers; then the script database and the shared stream buffers are freed.
  void TearDown() override {
    world.FreeTimeline();
    for (auto*& list : Inside(world).objectLists) list = nullptr;
    for (int32_t& count : Inside(world).objectCounts) count = 0;
    Inside(world).hero = nullptr;
    Inside(world).companion = nullptr;
    Inside(world).controlled = nullptr;
    Inside(world).scripts.Free();
    CDataStream::FreeSharedBuffers();
  }

  // Writes the blob and loads it into the world's script database.
  void Load() {
    // The blob is written to the test folder and read back through a data stream, the same path a
    // level load takes.
    folder.Write("blob.bin", tools::WriteLevelScriptBlob(blob));
    CDataStream* stream = CDataStream::Open("blob.bin", 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(Inside(world).scripts.Load(stream), 0);
    CDataStream::Close(&stream);
  }

  // A record of id = its index.
  tools::BlobRecord& AddRecord(uint16_t type = 0) {
    // The id equals the record's position, so a script argument can name a record by index.
    tools::BlobRecord& r = blob.records.emplace_back();
    r.id = static_cast<uint16_t>(blob.records.size() - 1);
    r.type = type;
    return r;
  }
  // A script of these steps; its index.
  uint16_t AddScript(std::vector<tools::BlobStep> steps) {
    tools::BlobScript& s = blob.scripts.emplace_back();
    s.steps = std::move(steps);
    return static_cast<uint16_t>(blob.scripts.size() - 1);
  }

  // Loads the level with these steps as its only script and runs it.
  int32_t Run(std::vector<tools::BlobStep> steps) {
    // The script becomes index 0 and runs from step 0 with caller -1. The result is 0 when the
    // script runs through, 1 when it suspends on a sequence and -1 for a missing script.
    blob.scripts.clear();
    AddScript(std::move(steps));
    Load();
    return world.ExecuteScript(0, -1, 0);
  }

  // Each object learns its list id and index, and the world reads this list's vector in place; a
  // later Place on the same list replaces both.
  void Place(int32_t list, std::vector<CGameObject*> objects) {
    std::vector<CGameObject*>& slots = lists[list];
    slots = std::move(objects);
    for (size_t i = 0; i < slots.size(); ++i) {
      Inside(*slots[i]).listId = list;
      Inside(*slots[i]).listIndex = static_cast<int32_t>(i);
    }
    Inside(world).objectLists[list] = slots.data();
    Inside(world).objectCounts[list] = static_cast<int32_t>(slots.size());
  }
  // Deques keep earlier elements in place as new ones are added, so returned pointers stay valid.
  ScriptEnemy* Enemy(int32_t record) { return &enemies.emplace_back(&notes, record); }
  CProp* Prop(int32_t record) {
    CProp& p = props.emplace_back();
    Inside(p).recordIndex = record;
    Inside(p).flags = kObjectActive;
    return &p;
  }
  // Unlike Prop, this leaves flags untouched, so the object is not marked active.
  CGameObject* Object(int32_t record, uint32_t kind = 0) {
    CGameObject& o = objects.emplace_back();
    Inside(o).recordIndex = record;
    Inside(o).kind = kind;
    return &o;
  }
  // Valid only after Load has filled the script database.
  LevelRecord& Record(int32_t i) { return Inside(world).scripts.records[i]; }

  Notes notes;
  tools::LevelScriptBlob blob;
  TestDataFolder folder;
  std::deque<ScriptEnemy> enemies;
  std::deque<CProp> props;
  std::deque<CGameObject> objects;
  std::vector<CGameObject*> lists[kWorldListCount];
  // Declared last, the world is destroyed before the lists and objects it points into.
  CWorld world;
};

using tools::Neg;

}  // namespace script_test
