// Every boss fight of the demo in view, in each of the three builds: the
// captain's yard, the duelling ground, the armed champion's ground, the
// giant's hall and the duellist's ground. From the level's start the foe that
// fights the hero is the camera's subject. Then, wherever the fight takes the
// two (the hero along his road from wall to wall and back, in the air of a
// jump or a throw, on the hall's tables and the giant's shoulders; the foe at
// the places its fight takes it), each frame both stand in the picture the
// player sees: projected through the view camera inside the 3D view, clear of
// the touch controls drawn over it, with no box of the level between the eye
// and either of them. Felled, the foe stays in the picture through its fall,
// and then the camera frames the hero alone again.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/build_settings.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/collision/collision_world.h"
#include "world/game_camera.h"
#include "world/world.h"

namespace {

// A point on a figure: its shins and its head, some way in from its feet
// and its top.
constexpr int32_t kShins = 40, kBelowTop = 20;
// Frames the camera is given to come to a foe put down somewhere new, and
// the hero's pace along his way (a run is about 25 units a frame, a throw
// some 45).
constexpr int kSettleFrames = 40;
constexpr int32_t kStride = 30;
// Pixels from the picture's edges that a point must keep.
constexpr int32_t kEdge = 2;

struct Spot {
  int32_t x, y, z;
};

struct Fight {
  const char* name;
  int32_t chapter, level;
  uint32_t foeKind;
  int32_t foeHeight;
  // Where the hero stands for the foe to take him on.
  Spot engage;
  // Where the fight takes the foe.
  std::vector<Spot> foeSpots;
  // The hero's way, walked at kStride a frame between these points.
  std::vector<Spot> heroWay;
  // The foe falls (the duelling ground's duellist is only beaten), the hero
  // standing here.
  bool falls;
  Spot fallWatcher;
};

// The road from wall to wall and back, with jumps over the foe's places.
const std::vector<Spot> kRoad = {{-1150, 0, 0}, {-400, 0, 0},   {-200, 0, 250}, {0, 0, 0},
                                 {200, 0, 250}, {400, 0, 0},    {1150, 0, 0},   {600, 0, 250},
                                 {300, 0, 0},   {-300, 0, 250}, {-1150, 0, 0}};

// A foe that chases the hero along the road: from wall to wall.
const std::vector<Spot> kChaser = {{-1150, 0, 0}, {-600, 0, 0}, {0, 0, 0}, {600, 0, 0}, {1150, 0, 0}};

const Fight kFights[] = {
    {"the captain's yard",
     2,
     1,
     ENEMY_KIND_BOSS_35,
     206,
     {-800, 0, 0},
     // His line's ends and middle, his walks up to the hero within his yard.
     {{-350, 0, 0}, {200, 0, 0}, {440, 0, 0}, {-700, 0, 0}, {700, 0, 0}},
     kRoad,
     true,
     {-100, 0, 0}},
    {"the duelling ground",
     4,
     0,
     ENEMY_KIND_DUELIST,
     180,
     {-400, 0, 0},
     // Its place beside the road: wherever the hero stands on the road on its
     // ground, he is within its reach, and it never walks.
     {{-300, 100, 0}},
     kRoad,
     false,
     {}},
    {"the armed champion's ground",
     4,
     1,
     ENEMY_KIND_ARMED_BOSS,
     180,
     {-800, 0, 0},
     kChaser,
     kRoad,
     true,
     {-100, 0, 0}},
    {"the giant's hall",
     6,
     0,
     ENEMY_KIND_BOSS_38,
     380,
     {-800, 0, 0},
     // Its segment's ends and its place.
     {{60, 0, 0}, {200, 0, 0}, {400, 0, 0}},
     // Along the road to the near table and up onto it, the jump onto its
     // shoulders, the throw onto the far table, down off it and on to the
     // wall; back up onto the far table, the leap back onto the near one.
     {{-1150, 0, 0}, {-350, 0, 0},  {-350, 0, 160}, {-300, 0, 140}, {-60, 0, 140},
      {200, 0, 394}, {480, 0, 250}, {510, 0, 140},  {750, 0, 140},  {800, 0, 160},
      {800, 0, 0},   {1150, 0, 0},  {800, 0, 0},    {800, 0, 160},  {750, 0, 140},
      {200, 0, 300}, {-60, 0, 140}, {-350, 0, 160}, {-350, 0, 0},   {-1150, 0, 0}},
     true,
     {-450, 0, 0}},
    {"the duellist's ground",
     6,
     1,
     ENEMY_KIND_SOLDIER,
     180,
     {-800, 0, 0},
     kChaser,
     kRoad,
     true,
     {-100, 0, 0}},
};

std::string Where(const Spot& s) {
  std::ostringstream out;
  out << "(" << s.x << ", " << s.y << ", " << s.z << ")";
  return out.str();
}

// A build and a fight of kFights.
using BuildAndFight = std::tuple<const build::Settings*, size_t>;

class DemoFightsInView : public DemoGameFixture, public ::testing::WithParamInterface<BuildAndFight> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*std::get<0>(GetParam())));
    DemoGameFixture::SetUp();
  }
  void TearDown() override {
    DemoGameFixture::TearDown();
    build::Select(build::kPlain);
  }

  // The level's one enemy of the kind, or null.
  CActorHuman* FindFoe(uint32_t kind) {
    CActorHuman* foe = nullptr;
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
      if (actor == nullptr || (actor->Kind() & kind) == 0) continue;
      if (foe != nullptr) return nullptr;
      foe = static_cast<CActorHuman*>(actor);
    }
    return foe;
  }

  // What keeps the level point from the player's sight: "" when it is seen.
  std::string Unseen(int32_t x, int32_t y, int32_t z) {
    const build::Settings& b = build::Current();
    CRasterizer* r = Inside(*world).renderer;
    CViewCamera* eye = Inside(*world).camera;
    // The 3D view as the frame's render sets it up.
    const int32_t width = r->pitch;
    const int32_t height = r->targetHeight - b.sceneRowsBelow;
    r->SetViewport(0, 0, width, height);
    r->SetFieldOfView(-1, 1);
    r->BeginFrame();
    ProjVertex v;
    v.modelX = x;
    v.modelY = y;
    v.modelZ = z;
    r->TransformVertex(v);
    if ((v.clipFlags & (CLIP_DEPTH_RANGE | CLIP_NEAR)) != 0) return "behind the eye";
    r->ProjectVertex(Vec3{v.viewX, v.viewY, v.viewZ}, v);
    const int32_t sx = v.screenX, sy = v.screenY;
    std::ostringstream at;
    at << " at pixel " << sx << "," << sy << " (the eye at " << (eye->x.value >> 10) << ","
       << (eye->y.value >> 10) << "," << (eye->z.value >> 10) << ")";
    if (sx < kEdge || sx >= width - kEdge || sy < kEdge || sy >= height - kEdge)
      return "out of the picture" + at.str();
    // The touch controls drawn over the view.
    const int64_t px = sx - b.touchPadX, py = sy - b.touchPadY;
    if (px * px + py * py < b.touchPadRadiusSquared) return "under the pad" + at.str();
    for (const build::TouchBox& box : {b.touchJump, b.touchUpper, b.touchLower}) {
      if (sx > b.frameWidth - box.left && sx < b.frameWidth - box.right && sy > b.frameHeight - box.top &&
          sy < b.frameHeight - box.bottom)
        return "under a button" + at.str();
    }
    // The level's boxes between the eye and the point.
    const CCollisionWorld* collision = Inside(*world).collision;
    const FixedVec3 from = {LevelToFixed(eye->x.value >> 10), LevelToFixed(eye->y.value >> 10),
                            LevelToFixed(eye->z.value >> 10)};
    const FixedVec3 to = {LevelToFixed(x), LevelToFixed(y), LevelToFixed(z)};
    for (int32_t i = 0; collision != nullptr && i < collision->levelBoxCount; ++i) {
      if (CCollisionWorld::SegmentTouchesBox(from, to, collision->levelBoxes[i])) {
        const CollisionBox& box = collision->levelBoxes[i];
        std::ostringstream hid;
        hid << "behind the box from (" << FixedToLevel(box.minX) << ", " << FixedToLevel(box.minY) << ") to ("
            << FixedToLevel(box.maxX) << ", " << FixedToLevel(box.maxY) << ", " << FixedToLevel(box.maxZ)
            << ")";
        return hid.str() + at.str();
      }
    }
    return "";
  }

  // Both figures in the picture: each failure named once a figure.
  void ExpectSeen(const CGameObject* figure, int32_t height, const char* who, const std::string& when) {
    for (const int32_t up : {kShins, height - kBelowTop}) {
      const std::string why = Unseen(figure->X(), figure->Y(), figure->Z() + up);
      if (!why.empty()) {
        ADD_FAILURE() << who << " " << why << ", " << up << " up from his feet at " << figure->X() << ","
                      << figure->Y() << "," << figure->Z() << " " << when;
        ++misses;
        return;
      }
    }
  }

  void StepCamera() { Inside(*world).gameCamera->UpdatePath(); }

  // The hero walked along the way at the hero's pace, the camera stepped
  // each frame; both figures checked each frame.
  void WalkHero(const std::vector<Spot>& way, const CActorHuman* foe, const Fight& fight, CGameObject* seen) {
    for (size_t leg = 1; leg < way.size() && misses < 3; ++leg) {
      const Spot& a = way[leg - 1];
      const Spot& b = way[leg];
      const int32_t steps = std::max<int32_t>(
          1, static_cast<int32_t>(std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(b.z - a.z)})) /
                 kStride);
      for (int32_t s = 1; s <= steps && misses < 3; ++s) {
        const Spot at = {a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps,
                         a.z + (b.z - a.z) * s / steps};
        if (seen == Inside(*world).hero) {
          PlaceHero(at.x, at.y, at.z);
        } else {
          Inside(*seen).x = at.x, Inside(*seen).y = at.y, Inside(*seen).z = at.z;
        }
        StepCamera();
        const std::string when = std::string("on the way to ") + Where(b);
        ExpectSeen(seen, 175, seen == Inside(*world).hero ? "the hero" : "the Lady", when);
        ExpectSeen(foe, fight.foeHeight, "the foe", when);
      }
    }
  }

  CWorld* world = nullptr;
  int misses = 0;
};

TEST_P(DemoFightsInView, TheHeroAndHisFoeStayInThePicture) {
  {
    const Fight& fight = kFights[std::get<1>(GetParam())];
    SCOPED_TRACE(std::string(build::Current().programName) + ": " + fight.name);
    misses = 0;
    world = game->World();
    SetUpDemoLevel(fight.chapter, fight.level);
    CActorHuman* foe = FindFoe(fight.foeKind);
    ASSERT_NE(foe, nullptr);
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    // The fight begins: the foe that takes the hero on is the camera's
    // subject from then on.
    PlaceHero(fight.engage.x, fight.engage.y, fight.engage.z);
    for (int i = 0; i < 30 && Inside(*world).cameraSubject != foe; ++i) world->Update();
    ASSERT_EQ(Inside(*world).cameraSubject, foe);
    Inside(hero).health = Inside(hero).maxHealth;

    // Wherever the fight takes the two.
    for (const Spot& spot : fight.foeSpots) {
      SCOPED_TRACE("the foe at " + Where(spot));
      misses = 0;
      Inside(*foe).x = spot.x, Inside(*foe).y = spot.y, Inside(*foe).z = spot.z;
      PlaceHero(fight.heroWay.front().x, fight.heroWay.front().y, fight.heroWay.front().z);
      for (int i = 0; i < kSettleFrames; ++i) StepCamera();
      WalkHero(fight.heroWay, foe, fight, hero);
    }

    // The giant's hall: the Lady's turn in her yard beside the road, as she
    // floats up and over to the trap, the giant held in the trap.
    if (fight.foeKind == ENEMY_KIND_BOSS_38) {
      misses = 0;
      CActorLady* lady = Inside(*world).companion;
      ASSERT_NE(lady, nullptr);
      Inside(*foe).x = 200, Inside(*foe).y = 0, Inside(*foe).z = 0;
      // Control is hers (without the banner that hands it over, which would
      // hold the level's frames).
      Inside(*world).controlled = lady;
      Inside(*world).heroControlled = 0;
      Inside(*lady).x = -500, Inside(*lady).y = 600, Inside(*lady).z = 0;
      for (int i = 0; i < kSettleFrames; ++i) StepCamera();
      // From her start up and over towards the trap on its stand (at x 0),
      // down beside it and round her yard.
      WalkHero({{-500, 600, 0},
                {-500, 600, 250},
                {-100, 600, 250},
                {-100, 600, 0},
                {-700, 700, 0},
                {-700, 500, 0},
                {-100, 500, 0}},
               foe, fight, lady);
      Inside(*world).controlled = hero;
      Inside(*world).heroControlled = 1;
    }

    // Its fall (as the level orders it), played by the level, the hero
    // standing by: seen to its end;
    // then the camera frames him alone.
    if (fight.falls) {
      misses = 0;
      Inside(*foe).x = 200, Inside(*foe).y = 0, Inside(*foe).z = 0;
      PlaceHero(fight.fallWatcher.x, fight.fallWatcher.y, fight.fallWatcher.z);
      for (int i = 0; i < kSettleFrames; ++i) StepCamera();
      foe->Die(0);
      // Fallen: out of play, or (the duellist) lying where it fell, dead.
      const auto down = [foe] {
        return (foe->Flags() & kObjectActive) == 0 || foe->State() == AIState::DEAD;
      };
      int frames = 0;
      for (; frames < 400 && !down() && misses < 3; ++frames) {
        world->Update();
        if (!down()) ExpectSeen(foe, fight.foeHeight, "the falling foe", "");
        ExpectSeen(hero, 175, "the hero", "as the foe falls");
      }
      EXPECT_TRUE(down()) << "still falling after " << frames << " frames " << Inside(foe).health << " "
                          << CurrentAnimation(foe) << " " << Inside(foe).bossParam;
      world->Update();
      EXPECT_EQ(Inside(*world).cameraSubject, nullptr);
    }
    world->Unload(0);
  }
}

const char* const kFightNames[] = {"CaptainsYard", "DuellingGround", "ChampionsGround", "GiantsHall",
                                   "DuellistsGround"};
static_assert(std::size(kFightNames) == std::size(kFights));

INSTANTIATE_TEST_SUITE_P(
    Builds, DemoFightsInView,
    ::testing::Combine(::testing::Values(&build::kPlain, &build::kWide, &build::kPortrait),
                       ::testing::Range<size_t>(0, std::size(kFights))),
    [](const ::testing::TestParamInfo<BuildAndFight>& info) {
      const build::Settings* b = std::get<0>(info.param);
      const std::string program = b == &build::kPlain ? "Plain" : b == &build::kWide ? "Wide" : "Portrait";
      return program + "_" + kFightNames[std::get<1>(info.param)];
    });

}  // namespace
