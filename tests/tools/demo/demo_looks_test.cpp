// The demo set a player can read: every figure is drawn (the texture group
// its appearance draws is there, with its texture loaded), each kind of
// enemy and each boss in a body of its own colours, not the hero's.
#include "tools/demo/demo_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/lady/actor_lady.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_boss29.h"
#include "tools/demo/demo_boss38.h"
#include "tools/demo/demo_enemies.h"
#include "world/world.h"

namespace {

// What a figure shows: the colours of the faces it draws (0xBBGGRR) and the
// texture over them; drawn is false when its appearance draws nothing.
struct Look {
  bool drawn = false;
  std::set<uint32_t> colours;
  const CTexture* texture = nullptr;
};

Look LookOf(const CActor& actor) {
  Look look;
  if (actor.MeshPartCount() < 1 || actor.MeshParts() == nullptr || actor.MeshParts()[0] == nullptr)
    return look;
  const CMeshInstance& part = *actor.MeshParts()[0];
  if (part.mesh == nullptr || Inside(actor).appearance < 0 || Inside(actor).appearance >= kAppearanceRows)
    return look;
  // The appearance's texture group, as the character's drawing selects it.
  const int32_t selector = kActorAppearance[Inside(actor).appearance][3];
  int32_t first = 0, last = part.groupCount;
  if (part.anim != nullptr && part.anim->model != nullptr &&
      part.anim->model->GetTextureVertexLists() != nullptr) {
    // Only the group of that texture is drawn.
    first = last = 0;
    for (int32_t g = 0; g < part.groupCount && last == 0; ++g) {
      if (part.groupTextureIds != nullptr && part.groupTextureIds[g] == selector) {
        first = g;
        last = g + 1;
      }
    }
    if (last == 0) return look;
  }
  for (int32_t g = first; g < last; ++g) {
    if (part.mesh->polygonCounts[g] == 0) continue;
    look.drawn =
        part.textureRefs != nullptr && part.textureRefs[g] != nullptr && *part.textureRefs[g] != nullptr;
    if (look.drawn) look.texture = *part.textureRefs[g];
    for (int i = 0; i < part.mesh->polygonCounts[g]; ++i) {
      for (const PolygonCorner& c : part.mesh->groups[g][i].corners)
        look.colours.insert(c.red | c.green << 8 | c.blue << 16);
    }
  }
  return look;
}

// An enemy in play: its kind, its record type and its look.
struct Seen {
  uint32_t kind;
  int32_t type;
  Look look;
};

class DemoLooks : public DemoGameFixture {
 protected:
  // The level set up and its start scripts run, the hero standing at his
  // start or, when `at` is given, stepped to (x, y) on the floor; the looks
  // of the hero and of every enemy in play, by kind.
  void Visit(int32_t chapter, int32_t level, const int32_t* at = nullptr) {
    SetUpDemoLevel(chapter, level);
    CWorld* world = game->World();
    if (at != nullptr) PlaceHero(at[0], at[1], 0);
    for (int i = 0; i < 3; ++i) world->Update();
    hero = LookOf(*Inside(*world).hero);
    enemies.clear();
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* enemy = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
      if (enemy == nullptr || (enemy->Flags() & kObjectActive) == 0) continue;
      enemies.push_back({enemy->Kind(), Inside(enemy).recordType, LookOf(*enemy)});
    }
  }
  Look hero;
  std::vector<Seen> enemies;
};

// Each enemy in play is drawn, and not in the hero's colours.
void ExpectDrawnAndNotTheHero(const Look& hero, const std::vector<Seen>& enemies, const std::string& where) {
  ASSERT_TRUE(hero.drawn) << where;
  for (const Seen& e : enemies) {
    EXPECT_TRUE(e.look.drawn) << where << ": kind " << e.kind << " of type " << e.type;
    EXPECT_NE(e.look.colours, hero.colours) << where << ": kind " << e.kind << " of type " << e.type;
  }
}

TEST_F(DemoLooks, TheSoldiersOfTheFightingCornerWearTheirOwn) {
  // Stepped into the corner, which wakes them.
  const int32_t entry[2] = {tools::kDemoCornerWakeX, tools::kDemoCornerWakeY};
  Visit(1, 0, entry);
  ASSERT_EQ(enemies.size(), 3u);
  ExpectDrawnAndNotTheHero(hero, enemies, "the fighting corner");
  // Their figure shows the soldiers' texture (or a look's), not the hero's.
  for (const Seen& e : enemies) EXPECT_NE(e.look.texture, hero.texture);
}

TEST_F(DemoLooks, TheGuardsAndTheBackYardsFolkAreNotTheHero) {
  Visit(2, 0);
  ASSERT_GE(enemies.size(), 3u);
  ASSERT_EQ(std::count_if(enemies.begin(), enemies.end(), [](const Seen& e) { return e.type == 23; }), 1);
  ExpectDrawnAndNotTheHero(hero, enemies, "the guard post");
  // The townsman and the woman in their smocks, the guards in mail, the
  // thrower in the huntsman's green: three looks.
  std::set<std::set<uint32_t>> looks;
  for (const Seen& e : enemies) looks.insert(e.look.colours);
  EXPECT_GE(looks.size(), 3u);
}

// The watch's bowman keeps the model it was made with, the Lady's, and draws
// a figure of its own there: neither the hero's nor hers.
TEST_F(DemoLooks, TheWatchsBowmanIsNeitherTheHeroNorTheLady) {
  Visit(1, 1);
  const auto bowman =
      std::find_if(enemies.begin(), enemies.end(), [](const Seen& e) { return e.type == 12; });
  ASSERT_NE(bowman, enemies.end());
  ASSERT_NE(Inside(*game->World()).companion, nullptr);
  const Look lady = LookOf(*Inside(*game->World()).companion);
  ASSERT_TRUE(lady.drawn);
  ExpectDrawnAndNotTheHero(hero, {*bowman}, "the watch");
  EXPECT_NE(bowman->look.colours, lady.colours);
}

// Each boss is drawn whole, in its own colours, none of them the hero's or
// another boss's.
TEST_F(DemoLooks, EachBossIsDrawnInItsOwnLook) {
  struct Yard {
    int32_t chapter, level;
    int32_t type;
  };
  const Yard yards[] = {
      {2, 1, 35}, {tools::kBoss29Chapter, tools::kBoss29Level, 29}, {tools::kBoss38Chapter, 0, 38}};
  std::vector<std::set<uint32_t>> bosses;
  for (const Yard& yard : yards) {
    Visit(yard.chapter, yard.level);
    const std::string where = "boss of type " + std::to_string(yard.type);
    const auto boss =
        std::find_if(enemies.begin(), enemies.end(), [&](const Seen& e) { return e.type == yard.type; });
    ASSERT_NE(boss, enemies.end()) << where;
    EXPECT_TRUE(boss->look.drawn) << where;
    EXPECT_NE(boss->look.colours, hero.colours) << where;
    for (const std::set<uint32_t>& other : bosses) EXPECT_NE(boss->look.colours, other) << where;
    bosses.push_back(boss->look.colours);
    game->World()->Unload(0);
  }
}

}  // namespace
