// The saved records of a moving block, a pendulum blade and a trigger box,
// read one after the other from arbitrary bytes: whatever was read, each
// object saves again within its record's size and runs its frames without
// leaving the level it was loaded into.
#include <cstdint>
#include <memory>

#include "actors/hero/hero_states.h"
#include "core/save_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/world/objects/block_test_world.h"
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/trigger_box.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kBox[6] = {-kOne, kOne, -kOne, kOne, -kOne, kOne};

// A level of two linked stops, a box at the first, a scene node, a hero and
// an enemy under the blade.
block_test::BlockWorld& World() {
  static block_test::BlockWorld* world = [] {
    auto* w = new block_test::BlockWorld;
    w->SetRecords({block_test::PathRecord{0, 0, 0, {1, 2, 100}, {1}, 16},
                   block_test::PathRecord{1000, 0, 0, {0, 0, 30}, {0}, 0, 4}});
    w->AddLevelBox(kBox);
    w->nodes.push_back(std::make_unique<CModelNode>(16, 0));
    w->AddBlockHero(0, 0, 600)->heroState = +PlayerState::FALL;
    w->AddEnemy(0, 0, 600);
    return w;
  }();
  return *world;
}

struct Objects {
  CMovingBlock block{&World()};
  CPendulumBlade blade{&World()};
  CTriggerBox trigger{&World()};
  Objects() {
    // The box goes back to the start point the block looks for.
    CollisionBox* box = World().boxes[0].get();
    CCollisionWorld::SetBoxEnabled(box, true);
    box->minX = box->minY = box->minZ = -kOne;
    box->maxX = box->maxY = box->maxZ = kOne;
    World().collision.UpdateBox(box);
    (void)block.Init(1, 0, 1, 0, 0);
    block.AttachNode(0);
    (void)blade.Init(0, 0, 1000, 10, 1, 10, 0, 45, 1, 0);
    (void)trigger.Init(0, 0, 0, 100, 100, 100, 5, 1024, 1);
  }
};

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    Objects o;
    for (int i = 0; i < 4; ++i) o.block.Update();
    o.blade.StartRamp(30, 5, 8);
    tools::Bytes bytes(kMovingBlockRecordBytes + kBladeRecordMaxBytes + kTriggerBoxRecordBytes, 0);
    CMemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    o.block.Save(&stream);
    o.blade.Save(&stream);
    o.trigger.Save(&stream);
    bytes.resize(static_cast<size_t>(stream.position));
    return bytes;
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(level_objects_fuzz) {
  tools::Bytes record = fuzz::MakeInput(data, size, Seed());
  Objects o;
  CMemStream stream(record.data(), static_cast<int32_t>(record.size()));
  o.block.Load(&stream);
  o.blade.Load(&stream);
  o.trigger.Load(&stream);
  if (o.block.legFrames < 1 || o.block.frameCounter < 0 || o.block.frameCounter > o.block.legFrames)
    __builtin_trap();
  for (int i = 0; i < 40; ++i) {
    o.block.Update();
    o.blade.Update();
  }
  tools::Bytes again(kMovingBlockRecordBytes + kBladeRecordMaxBytes + kTriggerBoxRecordBytes, 0);
  CMemStream out(again.data(), static_cast<int32_t>(again.size()));
  o.block.Save(&out);
  o.blade.Save(&out);
  o.trigger.Save(&out);
  if (out.position > static_cast<int32_t>(again.size())) __builtin_trap();
  return 0;
}
