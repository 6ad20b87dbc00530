// The input latch, the action rules and the binding table.
#include "core/input.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/game.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_test_access.h"
#include "tools/language_pack_writer.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->SetDefaultKeyBindings();
    game->ResetInput(0, 1);
  }
  void Tick() {
    host::headless::Advance(16);
    game->UpdateInput();
  }

  BareGame bare;
  CGame* game = bare.game;
};

TEST_F(InputTest, PressAndReleaseBetweenTwoTicksIsSeen) {
  game->PressAction(KEY_LEFT);
  game->ReleaseAction(KEY_LEFT);
  Tick();
  EXPECT_EQ(game->Pressed(), KEY_LEFT | KEY_TOUCH);  // bit 30 marks any new press
  EXPECT_TRUE(IsKeyHeld(KEY_LEFT));
  EXPECT_EQ(game->Released(), 0u);
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_LEFT));
  Tick();
  EXPECT_EQ(game->Pressed(), 0u);
  EXPECT_EQ(game->Released(), KEY_LEFT);
  EXPECT_FALSE(IsKeyHeld(KEY_LEFT));
}

TEST_F(InputTest, HeldKeyIsPressedOnlyOnce) {
  game->PressAction(KEY_RIGHT);
  Tick();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_RIGHT));
  game->PressAction(KEY_RIGHT);
  Tick();
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_RIGHT));
  EXPECT_TRUE(IsActionHeld(GAME_ACTION_RIGHT));
}

TEST_F(InputTest, PressesDuringTheBlockAreLostReleasesApply) {
  game->PressAction(KEY_UP);
  Tick();
  game->ResetInput(3, 1);
  EXPECT_FALSE(IsKeyHeld(KEY_UP));
  for (int i = 0; i < 3; ++i) {
    game->PressAction(KEY_DOWN);
    Tick();
    EXPECT_EQ(game->Pressed(), 0u) << i;
  }
  game->ReleaseAction(KEY_DOWN);
  Tick();
  EXPECT_EQ(game->Released(), KEY_DOWN);
  game->PressAction(KEY_DOWN);
  Tick();
  EXPECT_EQ(game->Pressed(), KEY_DOWN | KEY_TOUCH);
}

TEST_F(InputTest, LevelRules) {
  game->SetActionRules(false, false);
  // JUMP answers to UP's keys and is therefore ruled out in a level.
  game->PressAction(KEY_UP);
  Tick();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_UP));
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_JUMP));
  EXPECT_FALSE(IsActionHeld(GAME_ACTION_JUMP));
  game->LiftActionRules();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_JUMP));

  // WALK and SKIP share the right soft key in scheme 2.
  game->SetControlScheme(2);
  game->PressAction(KEY_SOFT_RIGHT);
  Tick();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_WALK));
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_SKIP));
  game->SetActionRules(false, false);
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_WALK));
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_SKIP));
  game->SetActionRules(true, false);
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_WALK));
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_SKIP));
  // Rebinding lifts the rules until the world sets them again.
  game->BindActionKeys(GAME_ACTION_SPECIAL, 0x800, 0, 0, 0);
  EXPECT_FALSE(game->ActionRulesOn());
}

TEST_F(InputTest, WaitingMessageTakesBlockKeysFromOtherActions) {
  game->SetActionRules(false, true);
  game->PressAction(KEY_5);
  Tick();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_BLOCK));
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_ATTACK));
  EXPECT_FALSE(IsActionHeld(GAME_ACTION_ATTACK));
  // A message with a page to show lets the press through, not the hold.
  game->NoteMessagePage(true);
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_ATTACK));
  EXPECT_FALSE(IsActionHeld(GAME_ACTION_ATTACK));  // held ignores the page
}

TEST_F(InputTest, HeldForAWhileNeedsTheHistory) {
  game->PressAction(KEY_LEFT);
  int ticks = 0;
  while (!IsActionPressed(GAME_ACTION_LEFT | kActionHeldLong) && ticks < 200) {
    Tick();
    ++ticks;
  }
  // Sixteen samples 50 ms apart must all have seen the key.
  EXPECT_GE(ticks * 16, 15 * 50);
  EXPECT_LT(ticks, 200);
  EXPECT_TRUE(IsActionHeld(GAME_ACTION_LEFT | kActionHeldLong));
  game->ReleaseAction(KEY_LEFT);
  Tick();
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_LEFT | kActionHeldLong));
}

TEST_F(InputTest, PauseKeyDeadline) {
  game->PressAction(KEY_SOFT_LEFT);
  EXPECT_EQ(game->PauseKeyDeadline(), game->GameTime() + 1500u);
  game->ReleaseAction(KEY_SOFT_LEFT);
  EXPECT_EQ(game->PauseKeyDeadline(), 0u);
}

TEST_F(InputTest, DefaultBindingsAfterReset) {
  struct Row {
    GameAction action;
    uint32_t keys;
  };
  const Row column1[] = {
      {GAME_ACTION_LEFT, 0x2010},         {GAME_ACTION_RIGHT, 0x4040},          {GAME_ACTION_UP, 0x8004},
      {GAME_ACTION_DOWN, 0x10100},        {GAME_ACTION_ATTACK, 0x1020},         {GAME_ACTION_JUMP_LEFT, 0x2},
      {GAME_ACTION_JUMP_RIGHT, 0x8},      {GAME_ACTION_GUARD, 0x40001},         {GAME_ACTION_WALK, 0x400},
      {GAME_ACTION_JUMP, 0x8004},         {GAME_ACTION_ATTACK_2, 0x400},        {GAME_ACTION_SPECIAL, 0},
      {GAME_ACTION_BLOCK, 0x1020},        {GAME_ACTION_CHANGE_WEAPON, 0x21020}, {GAME_ACTION_PAUSE, 0x20000},
      {GAME_ACTION_MENU_SELECT, 0x21020}, {GAME_ACTION_COMBO_1, 0x800000},      {GAME_ACTION_RESERVED, 0},
  };
  for (const Row& row : column1) EXPECT_EQ(GetActionKeys(row.action, 1), row.keys) << row.action;
  // Other schemes: every scheme but 2 and 8 uses column 1.
  EXPECT_EQ(GetActionKeys(GAME_ACTION_LEFT, 2), 0x2004u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_UP, 2), 0x8040u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_JUMP, 2), 0x8040u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_ATTACK_2, 8), 0x200000u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_LEFT, 5), 0x2010u);
  // The low byte names the action; ids beyond the table have no keys.
  EXPECT_EQ(GetActionKeys(GAME_ACTION_LEFT | kActionHeldLong, 1), 0x2010u);
  EXPECT_EQ(GetActionKeys(0xFF, 1), 0u);
  EXPECT_EQ(game->GetActionKeyIndex(GAME_ACTION_ATTACK), 5);
  EXPECT_EQ(game->GetActionKeyIndex(GAME_ACTION_SPECIAL), 0);
}

TEST_F(InputTest, RebindingAndConflictClasses) {
  // Mode 1 refuses keys that a movement row holds; mode 2 takes them away.
  EXPECT_EQ(game->BindActionKeys(GAME_ACTION_SPECIAL, 0x10, 1, 1, 0), 0);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_SPECIAL, 1), 0u);
  EXPECT_EQ(game->BindActionKeys(GAME_ACTION_SPECIAL, 0x10, 2, 1, 0), 1);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_SPECIAL, 1), 0x10u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_LEFT, 1), 0x2000u);
  // Class 64 (BLOCK) never checks conflicts.
  EXPECT_EQ(game->BindActionKeys(GAME_ACTION_BLOCK, 0x4040, 1, 1, 0), 1);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_RIGHT, 1), 0x4040u);
  // keepPadBit keeps the first pad key of the old mask.
  EXPECT_EQ(game->BindActionKeys(GAME_ACTION_UP, 0x100, 0, 1, 1), 1);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_UP, 1), 0x8100u);
  // Only the scheme's column changes; a reset restores it.
  EXPECT_EQ(GetActionKeys(GAME_ACTION_UP, 2), 0x8040u);
  game->ResetKeyBindings(1);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_UP, 1), 0x8004u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_LEFT, 1), 0x2010u);
  EXPECT_EQ(GetActionKeys(GAME_ACTION_SPECIAL, 1), 0u);
}

TEST_F(InputTest, KeyNamesOfAnAction) {
  // Texts are missing without a language pack.
  std::string attack = game->FormatActionKeys(GAME_ACTION_ATTACK, 1, 1, 0);
  EXPECT_EQ(attack, "5 STRING ERROR STRING ERROR");
  EXPECT_STREQ(game->FormatActionKeys(GAME_ACTION_ATTACK, 1, 1, 1), "5");
  // Icons blink on bit 2 of the tick count.
  game->SetTickCount(0);
  EXPECT_STREQ(game->FormatActionKeys(GAME_ACTION_JUMP_LEFT, 0, 1, 0), "\x02\x9D");
  game->SetTickCount(4);
  EXPECT_STREQ(game->FormatActionKeys(GAME_ACTION_JUMP_LEFT, 0, 1, 0), "\x02\x9C");
  EXPECT_STREQ(game->FormatActionKeys(kActionSkipCutscene, 1, 1, 0), "5");
  EXPECT_STREQ(game->FormatActionKeys(kActionSkipCutscene, 0, 1, 0), "\x02\xA4");
  EXPECT_STREQ(game->FormatActionKeys(kActionSkipCutscene, 0, 2, 0), "STRING ERROR");
  // Combination keys have no names; a mask of many keys stays in the buffer.
  game->BindActionKeys(GAME_ACTION_SPECIAL, 0x3FFFFFFF, 0, 1, 0);
  const char* many = game->FormatActionKeys(GAME_ACTION_SPECIAL, 1, 1, 0);
  EXPECT_EQ(std::string(many).size(), sizeof InsideGame(*game).keyNameBuffer - 1);
}

TEST_F(InputTest, KeyNamesFromTheLanguagePack) {
  TestDataFolder folder;
  tools::LanguageBanks banks;
  for (int i = 0; i < 80; ++i) banks[0].push_back("text" + std::to_string(i));
  banks[0][68] = "Centre";
  banks[0][79] = "or";
  folder.Write("UK.bar", tools::BuildLanguagePack(banks));
  CStringTable table;
  table.wanted[0] = 1;
  ASSERT_EQ(table.LoadLanguagePack(1), 0);
  game->UseStringTable(&table);
  EXPECT_STREQ(ExpandActionKeys("^{GAME_ACTION_ATTACK}", 0, 0), "5 or Centre");
  EXPECT_STREQ(game->FormatActionKeys(GAME_ACTION_DOWN, 1, 1, 0), "8 or text72");
  EXPECT_STREQ(game->FormatActionKeys(kActionSkipCutscene, 1, 8, 0), "Centre");
  game->UseStringTable(nullptr);
}

TEST_F(InputTest, ExpandingPlaceholders) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case cases[] = {
      {"Press ^{GAME_ACTION_ATTACK} now", "Press 5 STRING ERROR STRING ERROR now"},
      {"a^b^", "ab"},
      {"^{GAME_ACTION_JUMP} jumps", "1 jumps"},  // selects JUMP_LEFT, the first match
      {"^{GAME_ACTION_SKIP_CUTSCENE}!", "5!"},
      {"x^{NOTHING}y", "xy"},
      {"open ^{GAME_ACTION_LEFT", "open "},
  };
  for (const Case& c : cases) EXPECT_STREQ(ExpandActionKeys(c.text, 0, 0), c.expanded) << c.text;
  const char* plain = "no placeholder";
  EXPECT_EQ(ExpandActionKeys(plain, 0, 0), plain);
  // The expansion is cut at 511 characters.
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "^{GAME_ACTION_ATTACK}";
  EXPECT_EQ(std::string(ExpandActionKeys(longText.c_str(), 0, 0)).size(), 511u);
}

}  // namespace
