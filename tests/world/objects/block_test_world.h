// A world for the trigger box, moving block and pendulum blade tests: the
// prop tests' world (plain lists, a real collision world, the scripts and
// sounds asked for) with level records that have parameters and links, the
// level's scene nodes, the enemy falls asked for, and a hero double that
// records what blocks and blades do to him.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/model_node.h"
#include "tests/world/objects/prop_test_world.h"

namespace block_test {

// The props' hero (body box 0.5 either way, 1.0 high) with a 16.16 position,
// a pending push and a pending knock.
class TestHero : public prop_test::TestHero {
 public:
  using prop_test::TestHero::TestHero;
  void PhysicsPosition(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = phys[i];
  }
  void MovePhysicsPosition(int32_t dx, int32_t dy, int32_t dz) override {
    phys[0] += dx;
    phys[1] += dy;
    phys[2] += dz;
  }
  void SetPendingPush(int32_t heading) override { push = heading; }
  void SetPendingKnock(CGameObject* source) override { knock = source; }

  int32_t phys[3] = {};
  int32_t push = -1;
  CGameObject* knock = nullptr;
};

// A level record: place, parameters, links, flags, script and id.
struct PathRecord {
  int32_t x = 0, y = 0, z = 0;
  std::vector<int16_t> params;
  std::vector<int16_t> links;
  uint32_t flags = 0;
  int16_t script = -1;
  int16_t id = 0;
};

class BlockWorld : public prop_test::PropWorld {
 public:
  // The objects go before the boxes they may hold.
  ~BlockWorld() override { owned.clear(); }

  CSceneNode* LevelNode(int32_t index) override {
    return index >= 0 && index < static_cast<int32_t>(nodes.size()) ? nodes[index].get() : nullptr;
  }
  void EnemyFall(int32_t index) override { falls.push_back(index); }

  void SetRecords(std::vector<PathRecord> list) {
    path = std::move(list);
    records.assign(path.size(), LevelRecord{});
    for (size_t i = 0; i < path.size(); ++i) {
      LevelRecord& r = records[i];
      PathRecord& p = path[i];
      r.id = p.id;
      r.x = p.x;
      r.y = p.y;
      r.z = p.z;
      r.flags = p.flags;
      r.script = p.script;
      r.paramCount = static_cast<int16_t>(p.params.size());
      r.params = p.params.empty() ? nullptr : p.params.data();
      r.linkCount = static_cast<int16_t>(p.links.size());
      r.links = p.links.empty() ? nullptr : p.links.data();
      r.propIndex = -1;
    }
  }
  // A level box of the collision world: min x, max x, min y, max y, min z,
  // max z (16.16).
  CollisionBox* AddLevelBox(const int32_t* bounds) {
    boxes.push_back(std::make_unique<CollisionBox>());
    CollisionBox* box = boxes.back().get();
    *box = CollisionBox{};
    box->minX = bounds[0];
    box->maxX = bounds[1];
    box->minY = bounds[2];
    box->maxY = bounds[3];
    box->minZ = bounds[4];
    box->maxZ = bounds[5];
    collision.AddBox(box);
    return box;
  }
  TestHero* AddBlockHero(int32_t x = 0, int32_t y = 0, int32_t z = 0) {
    auto owner = std::make_unique<TestHero>(this);
    TestHero* added = owner.get();
    Own(std::move(owner), LIST_HERO, x, y, z);
    hero = added;
    return added;
  }
  // An object of the test at the end of its list, owned by the world.
  template <class T>
  T* Add(std::unique_ptr<T> owner, int32_t list) {
    T* object = owner.get();
    Own(std::move(owner), list, 0, 0, 0);
    return object;
  }

  std::vector<std::unique_ptr<CollisionBox>> boxes;
  std::vector<PathRecord> path;
  std::vector<std::unique_ptr<CModelNode>> nodes;
  std::vector<int32_t> falls;
};

}  // namespace block_test
