// The props the demo levels place are drawn: every prop record of every
// level of the road names a model the game draws a placed object with
// (numbered up to 999; one above is drawn as nothing), and the prop the level
// makes of it has that model's parts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/level_order.h"
#include "world/objects/game_object.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace {

using DemoPropModels = DemoGameFixture;

TEST_F(DemoPropModels, EveryPropOfEveryLevelHasAModelTheGameDraws) {
  int props = 0;
  for (const LevelPosition& position : LevelOrder) {
    SCOPED_TRACE("level " + std::to_string(position.chapter) + "." + std::to_string(position.level));
    game->SetChapter(position.chapter);
    game->SetLevel(position.level - 1);
    game->PrepareLevel(0, 0);  // the riding flag of the riding chapters
    SetUpDemoLevel(position.chapter, position.level - 1);
    CWorld* world = game->World();
    int32_t count = 0;
    const LevelRecord* records = world->Records(&count);
    for (int32_t i = 0; i < count; ++i) {
      const LevelRecord& r = records[i];
      if (r.type != REC_PROP && r.type != REC_SPARE_PROP) continue;
      const int32_t model = RecordParam(r, 0);
      if (model <= 0) continue;
      ++props;
      EXPECT_LE(model, static_cast<int32_t>(kMaxModelId)) << "record " << i;
      const CGameObject* prop = world->ObjectAt(LIST_PROPS, r.propIndex);
      ASSERT_NE(prop, nullptr) << "record " << i;
      EXPECT_GT(prop->MeshPartCount(), 0) << "record " << i << ", model " << model;
    }
    world->Unload(0);
  }
  EXPECT_GT(props, 20);
}

}  // namespace
