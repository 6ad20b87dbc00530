// Rules of the world's frame and of the level's start and end, on a small
// level built by hand inside a headless game and run as the game wires it:
// what each frame releases, when props hold for a message, the alarm
// script, what a sequence's end and a saving free, what the level's start
// sets and its unload forgets, the riding boss's fade.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actors/hero/actor_player.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_lists.h"
#include "tests/support/world_test_access.h"
#include "tools/level_script_writer.h"
#include "world/hud_painter.h"
#include "world/objects/prop.h"
#include "world/scripts/movers.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// An enemy that stands still when the frame steps it.
class StillEnemy : public EnemyDouble {
 public:
  StillEnemy(uint32_t kindBits, int32_t atY) : EnemyDouble(kindBits, 0, atY) {}
  int Update() override { return 0; }
  void Animate() override {}
};

// A painter that keeps the palette each bank was set to.
class PalettePainter final : public CNoHudPainter {
 public:
  bool HasBank(int32_t) const override { return true; }
  int32_t PaletteIndex(int32_t bank) const override { return palettes[bank]; }
  void SetPalette(int32_t bank, int32_t index) override { palettes[bank] = index; }
  int32_t palettes[kSpriteBankCount] = {};
};

class WorldFrameRules : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
  }
  void TearDown() override {
    Inside(*world).stimuli = nullptr;
    Inside(*world).scripts.Free();
    CDataStream::FreeSharedBuffers();
    GameFixture::TearDown();
  }

  template <class T>
  T* Place(int32_t list, int32_t slot, int32_t size, T* object) {
    return PlaceInList(world, list, slot, size, object);
  }

  // The level's script blob with these scripts, loaded as a level loads it.
  void LoadScripts(std::vector<std::vector<tools::BlobStep>> scripts) {
    tools::LevelScriptBlob blob;
    blob.records.emplace_back();
    for (auto& steps : scripts) blob.scripts.emplace_back().steps = std::move(steps);
    folder.Write("blob.bin", tools::WriteLevelScriptBlob(blob));
    CDataStream* stream = CDataStream::Open("blob.bin", 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(Inside(*world).scripts.Load(stream), 0);
    CDataStream::Close(&stream);
  }

  CWorld* world = nullptr;
  TestDataFolder folder;
  CStimulusList stimuli;
};

// The enemies' frozen animations play on and the taps of the frame are
// forgotten, every frame.
TEST_F(WorldFrameRules, EveryFrameReleasesTheEnemiesFrozenAnimationsAndForgetsTheTaps) {
  StillEnemy* enemy = Place(LIST_ACTORS, 0, 1, GameNew<StillEnemy>(2u, 0));
  Inside(enemy).animFrozen = 1;
  Inside(*world).tapWait = 1;
  Inside(*world).tapFlag = 1;
  world->Update();
  EXPECT_EQ(Inside(enemy).animFrozen, 0);
  EXPECT_EQ(Inside(*world).tapWait, 0);
  EXPECT_EQ(Inside(*world).tapFlag, 0);
}

// A drifting prop holds while a message is open, unless the sequence showing
// it lets the world run on.
TEST_F(WorldFrameRules, PropsDriftUnderAMessageOnlyWhileItRunsOn) {
  auto* prop = Place(LIST_PROPS, 0, 1, GameNew<CProp>(world));
  prop->Init(100, 0, 0, 0, 0, 0, 0, 0, -1, 0);
  Inside(*prop).flags |= kObjectActive;
  prop->StartDrift();
  prop->drift[0] = 5;
  Inside(*world).messageState = 1;
  Inside(*world).messageRunOn = 2;
  world->Update();
  EXPECT_EQ(prop->X(), 105);
  Inside(*world).messageRunOn = 0;
  world->Update();
  EXPECT_EQ(prop->X(), 105);
  Inside(*world).messageState = 0;
  world->Update();
  EXPECT_EQ(prop->X(), 110);
}

// The alarm script runs once and is forgotten after it ran: an alarm script
// that arms another alarm script arms nothing.
// The hero as his input reaches him: the masks of each frame; he takes the
// keys in `strip` out of them, as a locked jump does.
class InputHero final : public CActorPlayer {
 public:
  uint32_t HandleInput(uint32_t held, uint32_t pressed) override {
    seen.push_back({held, pressed});
    return strip;
  }
  int Update() override { return 0; }
  std::vector<std::array<uint32_t, 2>> seen;  // held, pressed
  uint32_t strip = 0;
};

// While a message is open its soft keys (its X and its =, and Escape's back
// key) are its own: a press of them, and its hold until it is let go, does
// not reach the character under control, though other keys do; without a
// message they reach him. What he takes out of the keys stays out.
TEST_F(WorldFrameRules, AMessagesSoftKeysDoNotReachTheCharacter) {
  auto* hero = Place(LIST_HERO, 0, 1, GameNew<InputHero>());
  Inside(*world).hero = hero;
  Inside(*world).controlled = hero;
  Inside(*world).heroControlled = 1;
  const uint32_t soft = KEY_SOFT_RIGHT | KEY_SOFT_LEFT;
  struct Frame {
    int8_t message;
    uint32_t held, pressed;  // the game's masks in the frame
    uint32_t heldSeen, pressedSeen;
  };
  const Frame frames[] = {
      {1, soft | KEY_RIGHT, soft | KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},        // pressed over the message
      {0, soft | KEY_RIGHT, 0, KEY_RIGHT, 0},                               // held on after it closed
      {0, KEY_RIGHT, 0, KEY_RIGHT, 0},                                      // let go
      {0, KEY_SOFT_RIGHT, KEY_SOFT_RIGHT, KEY_SOFT_RIGHT, KEY_SOFT_RIGHT},  // no message: his
  };
  for (const Frame& f : frames) {
    Inside(*world).messageState = f.message;
    InsideGame(*game).held = f.held;
    InsideGame(*game).pressed = f.pressed;
    world->Update();
    ASSERT_FALSE(hero->seen.empty());
    EXPECT_EQ(hero->seen.back()[0], f.heldSeen) << hero->seen.size();
    EXPECT_EQ(hero->seen.back()[1], f.pressedSeen) << hero->seen.size();
  }
  hero->strip = KEY_1;
  InsideGame(*game).held = InsideGame(*game).pressed = KEY_1 | KEY_SOFT_RIGHT;
  Inside(*world).messageState = 1;
  world->Update();
  EXPECT_EQ(game->Held(), KEY_SOFT_RIGHT);
  EXPECT_EQ(game->Pressed(), KEY_SOFT_RIGHT);
}

TEST_F(WorldFrameRules, TheAlarmScriptIsForgottenAfterItRan) {
  // Script 0 arms script 1 with a countdown of 5.
  LoadScripts({{{689, {1, 5, 0}}}, {}});
  Inside(*world).stimuli = &stimuli;
  stimuli.SetAlarmPercent(100);
  Inside(*world).alarmScript = 0;
  Inside(*world).alarmCountdown = 0;
  Inside(*world).alarmReload = 0;
  world->Update();
  EXPECT_EQ(Inside(*world).alarmReload, 5);  // script 0 ran
  EXPECT_EQ(Inside(*world).alarmScript, -1);
}

// The camera block's object and word belong to the level: the unload
// forgets them (the object is gone with the level).
TEST_F(WorldFrameRules, UnloadForgetsTheCameraBlocksObjectAndWord) {
  Inside(*world).cameraObject = Place(LIST_PROPS, 0, 1, GameNew<CProp>(world));
  Inside(*world).cameraWord = 7;
  world->Unload(0);
  EXPECT_EQ(Inside(*world).cameraObject, nullptr);
  EXPECT_EQ(Inside(*world).cameraWord, -1);
}

// A sequence's end frees the timeline and the path movers unless the
// sequence asked to keep them; a progress save frees them too.
TEST_F(WorldFrameRules, SequenceEndAndProgressSaveFreeTheTimelineAndThePathMovers) {
  auto* prop = Place(LIST_PROPS, 0, 1, GameNew<CProp>(world));
  auto startPaths = [&] {
    world->FreeTimeline();
    Inside(*world).timeline = GameNew<TimelineCursor>();
    PathMover* mover = GameNew<PathMover>();
    mover->object = prop;
    mover->prev = mover->next = mover;
    Inside(*world).moverRing = mover;
  };
  for (int clear : {1, 0}) {
    SCOPED_TRACE(clear);
    startPaths();
    Inside(*world).sequencer.running = 1;
    Inside(*world).sequencer.clearPaths = static_cast<uint8_t>(clear);
    Inside(*world).sequencer.Finish();
    EXPECT_EQ(Inside(*world).sequencer.running, 0);
    EXPECT_EQ(Inside(*world).timeline == nullptr, clear == 1);
    EXPECT_EQ(Inside(*world).moverRing == nullptr, clear == 1);
  }
  startPaths();
  ASSERT_EQ(world->SaveProgress(), 1);
  EXPECT_EQ(Inside(*world).timeline, nullptr);
  EXPECT_EQ(Inside(*world).moverRing, nullptr);
}

// The level's start: the footsteps' sound, and messages in the font's first
// colour.
TEST_F(WorldFrameRules, TheLevelStartSetsTheFootstepsAndTheMessageFontsFirstColour) {
  game->UseFootstepSound(0);
  ASSERT_GE(world->LoadLevel(0), 0);
  EXPECT_EQ(game->FootstepSound(), 28);

  PalettePainter painter;
  IHudPainter* gamePainter = Inside(*world).painter;
  Inside(*world).painter = &painter;
  painter.palettes[9] = 3;  // the last level's message left it there
  ASSERT_GE(world->LoadLevel(4), 0);
  EXPECT_EQ(painter.palettes[9], 0);
  Inside(*world).painter = gamePainter;
}

// Opcode 320 sets the actor's scale and, with it, the scale it grows toward;
// the second alone changes nothing.
TEST_F(WorldFrameRules, Opcode320SetsBothScales) {
  StillEnemy* enemy = Place(LIST_ACTORS, 0, 1, GameNew<StillEnemy>(2u, 0));
  Inside(*enemy).recordIndex = 5;
  LoadScripts({{{320, {5, 0, 150, 50}}}, {{320, {5, 0, 0, 75}}}});
  world->ExecuteScript(0, -1, 0);
  EXPECT_EQ(Inside(enemy).actorScale, 48);  // 150 % of 32
  EXPECT_EQ(Inside(enemy).targetScale, 16);
  world->ExecuteScript(1, -1, 0);
  EXPECT_EQ(Inside(enemy).actorScale, 48);
  EXPECT_EQ(Inside(enemy).targetScale, 16);
}

// A pouncer (the riding foe of variant 2) far ahead is faded out; at exactly
// 3000 ahead it keeps its fade.
TEST_F(WorldFrameRules, TheRidingPouncerFadesOutOnlyBeyond3000Ahead) {
  Inside(*world).riding = 1;
  CActorRider* rider = Place(LIST_RIDER, 0, 1, GameNew<CActorRider>());
  Inside(*world).rider = rider;
  Inside(rider).scrollSpeed = 0;
  const int32_t ahead[] = {3000, 3001};
  StillEnemy* bosses[2];
  for (int i = 0; i < 2; ++i) {
    bosses[i] = Place(LIST_ACTORS, i, 2, GameNew<StillEnemy>(4096u, ahead[i]));
    Inside(bosses[i]).ridingPhase = 2;  // a pouncer
    Inside(*bosses[i]).fadeLevel = 0x1F00;
  }
  world->Update();
  EXPECT_EQ(bosses[0]->FadeLevel(), 0x1F00);
  EXPECT_EQ(bosses[1]->FadeLevel(), 0);
}

}  // namespace
