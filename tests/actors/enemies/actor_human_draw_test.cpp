// Drawing an enemy without a renderer's pixels: who gets a health bar, where
// the daze icon floats, the duel's root motion, and the item left where a
// capture took it. The pixels themselves are in the world's enemy frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemies/ai/ai_brain.h"
#include "core/build_settings.h"
#include "render/model_node.h"
#include "tests/actors/enemies/update_world.h"
#include "tests/support/character_test_access.h"

using update_test::RecordingHuman;
using update_test::UpdateTest;

namespace {

// A brain that only answers its kind.
class KindBrain : public CAIBrain {
 public:
  // The kind given here is what GetKind returns, so one brain object can stand in as either a
  // hunting brain or a patrolling brain in the health-bar cases.
  explicit KindBrain(int32_t kind) : kind(kind) {}
  // Release does nothing because the brains are locals of the test, and each case sets the enemy's
  // brain back to nullptr before the next one.
  void Release() override {}
  int32_t GetKind() const override { return kind; }
  int32_t kind;
};

// The daze icon: notes where it is drawn.
class IconProbe : public CModelNode {
 public:
  IconProbe() : CModelNode(1, 0) {}
  // Records the node's world position each time it is drawn and ignores the rasterizer and the
  // other arguments, so the daze cases can compare where the icon was placed.
  void Render(CRasterizer*, uint32_t, int32_t, int32_t) override {
    drawn.push_back({GetX(), GetY(), GetZ()});
  }
  // Holds one {x, y, z} entry per draw; each case clears it and then expects either one entry or
  // none.
  std::vector<std::vector<int32_t>> drawn;
};

class DrawTest : public UpdateTest {
 protected:
  // Drawn without a renderer: the rules run, no pixel is written.
  bool ShowsBar(CActorHuman* enemy) {
    // -1 is a marker: a drawn bar writes its per-mille value here, so any change means the bar
    // passed its rules, and a null renderer means no pixel is touched.
    world.barValue = -1;
    enemy->Render(nullptr);
    return world.barValue != -1;
  }
};

}  // namespace

// The hero-state cases mark the edges: states 68 and 72 hide a guard's bar, while 67 and 73 show
// it.
TEST_F(DrawTest, TheHealthBarRulesByKindStateAndBrain) {
  KindBrain hunt(AI_BRAIN_HUNT), patrol(AI_BRAIN_PATROL);
  struct Case {
    const char* name;
    uint32_t kind;
    AIState state;
    CAIBrain* brain;
    bool heroFights;
    int32_t heroState;
    bool sequence;
    bool bar;
  } cases[] = {
      {"townsman fighting", ENEMY_KIND_TOWNSMAN, AIState::ATTACK, nullptr, true, 0, false, false},
      {"townsman in the hunt", ENEMY_KIND_TOWNSMAN, AIState::IDLE, &hunt, false, 0, false, false},
      {"soldier fighting", ENEMY_KIND_SOLDIER, AIState::STUNNED, nullptr, false, 0, false, true},
      {"soldier idle, patrol", ENEMY_KIND_SOLDIER, AIState::IDLE, &patrol, true, 0, false, false},
      {"soldier idle, hunt", ENEMY_KIND_SOLDIER, AIState::IDLE, &hunt, false, 0, true, true},
      {"guard idle", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 0, false, true},
      {"guard in a cut-scene", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 0, true, false},
      {"guard, hero grabbing", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 68, false, false},
      {"guard, hero at 72", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 72, false, false},
      {"guard, hero at 73", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 73, false, true},
      {"guard, hero at 67", ENEMY_KIND_GUARD, AIState::IDLE, nullptr, false, 67, false, true},
      {"bowman, hero calm", ENEMY_KIND_BOWMAN, AIState::BOW_AIM, nullptr, false, 0, false, false},
      {"bowman, hero fighting", ENEMY_KIND_BOWMAN, AIState::BOW_AIM, nullptr, true, 0, false, true},
      {"duelist, hero fighting", ENEMY_KIND_DUELIST, AIState::IDLE, nullptr, true, 0, false, true},
      {"brute, hero fighting", ENEMY_KIND_BRUTE, AIState::IDLE, nullptr, true, 0, false, false},
  };
  for (const Case& c : cases) {
    // Every case adds a new enemy and overwrites the hero's fighting flag, the hero's state and
    // the sequence flag, so no setting carries over from the case before.
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0, c.kind);
    enemy->SetAIState(c.state);
    Inside(enemy).brain = c.brain;
    world.hero->fighting = c.heroFights;
    world.hero->state = c.heroState;
    world.sequence = c.sequence;
    EXPECT_EQ(ShowsBar(enemy), c.bar) << c.name;
    // Clearing the brain here leaves no enemy holding a pointer to the local brains once the loop
    // ends.
    Inside(enemy).brain = nullptr;
  }
}

// The second and third builds write a line each time the bar's rules pass
// (a townsman's too, which then gets no bar) and another just before the
// bar; the plain build writes nothing.
TEST_F(DrawTest, TheLaterBuildsNameTheBarsRulesAndTheBar) {
  // The rules line is written whenever the bar's rules run, and the bar line is written only when
  // the bar is actually drawn.
  constexpr const char* kRules = "pre CActorHuman::DrawHealthBar\n";
  constexpr const char* kBar = "CActorHuman::DrawHealthBar\n";
  RecordingHuman* guard = world.AddEnemy(0, 0, 0, ENEMY_KIND_GUARD);
  RecordingHuman* townsman = world.AddEnemy(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  townsman->SetAIState(AIState::ATTACK);
  RecordingHuman* calm = world.AddEnemy(0, 0, 0, ENEMY_KIND_SOLDIER);
  const struct {
    const build::Settings* settings;
    std::string guard, townsman;
  } cases[] = {{&build::kPlain, "", ""},
               {&build::kWide, std::string(kRules) + kBar, kRules},
               {&build::kPortrait, std::string(kRules) + kBar, kRules}};
  for (const auto& c : cases) {
    // Selecting a build changes settings for the whole program, so the plain build is selected
    // again after the loop to keep later tests on it.
    ASSERT_TRUE(build::Select(*c.settings));
    // Each capture is ended by the GetCapturedStdout call that follows it, so each enemy's output
    // is compared on its own.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ShowsBar(guard));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.guard) << c.settings->programName;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ShowsBar(townsman));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.townsman) << c.settings->programName;
    testing::internal::CaptureStdout();
    // This idle soldier has no brain and the hero is not fighting, so it gets no bar and writes no
    // line even in the later builds.
    EXPECT_FALSE(ShowsBar(calm));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.settings->programName;
  }
  build::Select(build::kPlain);
}

TEST_F(DrawTest, TheBarShowsTheHealthInPerMille) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_GUARD);
  Inside(enemy).maxHealth = 300;
  Inside(enemy).health = 100;
  ASSERT_TRUE(ShowsBar(enemy));
  // The bar's value is the per-mille share of health: 100 × 1000 / 300 = 333.3, cut to 333.
  EXPECT_EQ(world.barValue, 333);
  // Drawing the bar also marks the enemy as on screen.
  EXPECT_EQ(Inside(enemy).onScreen, 1);
}

TEST_F(DrawTest, TheDazeIconFloatsOverStunnedAndFlooredEnemies) {
  IconProbe icon;
  world.iconKind = 3;
  world.iconNode = &icon;
  struct Case {
    const char* name;
    AIState state;
    int32_t timer, heading;
    bool drawn;
    int32_t x, y, z;
  } cases[] = {
      // z + 32 x 180 / 32 - 10
      {"stunned", AIState::STUNNED, 0, 0, true, 1000, 2000, 470},
      // (0, 70) turned by the heading, 50 up
      {"knocked down, lying after a slide", AIState::KNOCKED_DOWN, 12, 0, true, 1000, 2070, 350},
      {"knocked down, timer out", AIState::KNOCKED_DOWN, 0, 0, false, 0, 0, 0},
      {"downed, facing +x", AIState::DOWNED, 0, 1024, true, 930, 2000, 350},
      // (0, -70) turned, z + 180 - 15
      {"the duel's daze", static_cast<AIState>(86), 0, 0, true, 1000, 1930, 465},
      {"idle", AIState::IDLE, 5, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Every case starts from (1000, 2000, 300), and the expected points are that origin plus the
    // offsets given in the case comments.
    RecordingHuman* enemy = world.AddEnemy(1000, 2000, 300, ENEMY_KIND_SOLDIER);
    enemy->SetAIState(c.state);
    // A knocked-down enemy shows the icon only while its timer runs: with timer 12 the icon is
    // drawn, and with timer 0 it is not.
    Inside(enemy).stateTimer = c.timer;
    Inside(*enemy).heading = c.heading;
    icon.drawn.clear();
    enemy->PreRender(nullptr);
    if (!c.drawn) {
      EXPECT_TRUE(icon.drawn.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(icon.drawn.size(), 1u) << c.name;
    // For heading 1024 the (0, 70) offset turns into (-70, 0), which moves x from 1000 to 930 and
    // leaves y at 2000.
    EXPECT_EQ(icon.drawn[0], (std::vector<int32_t>{c.x, c.y, c.z})) << c.name;
  }
}

// Root offsets are sixteenths turned by the heading: 160 is 10 world units.
TEST_F(DrawTest, TheDuelsRootMotionShiftsForTheDrawOrMovesForGood) {
  // With rootTotal 160 and rootDelta 80, a draw shift is 160 / 16 = 10 units, and a lasting move
  // is 80 / 16 = 5 units.
  struct Case {
    const char* name;
    uint32_t kind;
    int32_t state, animation;
    int answer;
    int32_t dx, x;  // the reported shift, and x after the draw's offset
  } cases[] = {
      {"grabber resting: shifted for the draw", ENEMY_KIND_ARMED_BOSS, 45, 326, 1, 10, 10},
      {"grabber lunging: moved for good", ENEMY_KIND_ARMED_BOSS, 45, 361, 1, 0, 5},
      {"duelist outside the duel: nothing", ENEMY_KIND_DUELIST, 1, 100, 0, 0, 0},
      {"soldier outside the duel: untouched", ENEMY_KIND_SOLDIER, 1, 326, 0, 0, 0},
      {"townsman: shifted, answers 1", ENEMY_KIND_TOWNSMAN, 1, 100, 1, 10, 10},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0, c.kind);
    enemy->SetAnimation(c.animation, 17);
    Inside(enemy).aiState = c.state;
    Inside(*enemy).heading = 0;
    Inside(*enemy).rootTotal[0] = 160;
    Inside(*enemy).rootDelta[0] = 80;
    // Both outputs start at -1, so a case that never wrote them would fail the checks below, where
    // dy is always 0.
    int32_t dx = -1, dy = -1;
    EXPECT_EQ(enemy->GetRenderOffset(&dx, &dy), c.answer) << c.name;
    EXPECT_EQ(dx, c.dx) << c.name;
    EXPECT_EQ(dy, 0) << c.name;
    // The resting grabber's x reads 10 while the draw shift is applied; the lunging grabber
    // reports a shift of 0 but ends at x 5 because it has really moved.
    EXPECT_EQ(enemy->X(), c.x) << c.name;
  }
}

TEST_F(DrawTest, TheDrawPutsAShiftedEnemyBack) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_ARMED_BOSS);
  enemy->SetAnimation(+EnemyAnim::GRABBER_REST, 17);
  Inside(enemy).aiState = +AIState::GRAB_AWAIT;
  Inside(*enemy).rootTotal[0] = 160;
  enemy->Render(nullptr);
  // Render applies the 10-unit shift and then takes it back, so x is 0 again after the draw.
  EXPECT_EQ(enemy->X(), 0);
}

TEST_F(DrawTest, TheCapturedItemStaysWhereTheCaptureTookIt) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  ASSERT_EQ(enemy->AllocAttachments(4), 0);
  Inside(enemy).attachmentBones[1] = 1;
  Inside(enemy).grabEffectState = GrabEffectState::CAPTURE_STARTED;
  world.captureFlag = 1;
  enemy->Render(nullptr);
  EXPECT_EQ(Inside(enemy).grabEffectState, GrabEffectState::DRAWN_AT_CAPTURE);
  // The capture flag is cleared during the same draw that moves the state to DRAWN_AT_CAPTURE.
  EXPECT_EQ(world.captureFlag, 0);
  EXPECT_EQ(Inside(enemy).attachmentBones[1], -1);  // drawn at the capture instead
  // A second draw keeps the state at DRAWN_AT_CAPTURE rather than starting the capture again.
  enemy->Render(nullptr);
  EXPECT_EQ(Inside(enemy).grabEffectState, GrabEffectState::DRAWN_AT_CAPTURE);
}
