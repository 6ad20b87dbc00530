// The stylus builds' question at start: play with sound? Every way of
// answering, what each answer leaves in the sound manager and the profile,
// and the title screen that follows.
#include "ui/menus/sound_question.h"

#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/title_screen.h"

namespace {

enum class Answer { kTouchYes, kTouchNo, kSelectNo, kBack, kPause };

class SoundQuestionTest : public MenuFixture, public ::testing::WithParamInterface<const build::Settings*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()));
    MenuFixture::SetUp();
  }
  void TearDown() override {
    MenuFixture::TearDown();
    build::Select(build::kPlain);
  }
  CSoundQuestionDialog* Ask() {
    ClearStack();
    CSoundQuestionDialog* dialog = Push(new CSoundQuestionDialog);
    game->Tick();  // the question shows
    return dialog;
  }
};

// The phone's volume is up, yet the game starts silent until asked.
TEST_P(SoundQuestionTest, TheSoundStaysOffUntilTheQuestionIsAnswered) {
  EXPECT_EQ(game->SoundManager()->volume.load(), 0);
  EXPECT_EQ(game->SoundManager()->soundOn, 0);
  CSoundQuestionDialog* dialog = Ask();
  EXPECT_EQ(dialog->IsType(SCREEN_DIALOG), 1);
  EXPECT_EQ(dialog->IsType(10), 1);
  EXPECT_EQ(dialog->IsType(SCREEN_TITLE), 0);
  EXPECT_STREQ(dialog->messageText, GetText(TEXT_SOUND_QUESTION));
}

// Yes: sound on at volume 200; No: off at volume 0; the pause key answers Yes
// even with No focused, the back key No. Either way every sound stops, the
// profile keeps the choice and the title screen takes the question's place.
TEST_P(SoundQuestionTest, EachAnswerSetsTheSoundAndLeadsToTheTitle) {
  struct Case {
    Answer answer;
    bool on;
  };
  const Case cases[] = {{Answer::kTouchYes, true},
                        {Answer::kTouchNo, false},
                        {Answer::kSelectNo, false},  // No is focused at first
                        {Answer::kBack, false},
                        {Answer::kPause, true}};
  LoadSounds();
  CSoundManager* sound = game->SoundManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    sound->volume = c.on ? 0 : 200;  // the other way round before the answer
    sound->soundOn = c.on ? 0 : 1;
    game->Profile()->sound = c.on ? 0 : 200;
    sound->Channel(5)->requested = SOUND_PLAY;
    CSoundQuestionDialog* dialog = Ask();
    switch (c.answer) {
      case Answer::kTouchYes:
        Touch(dialog, TEXT_YES);
        break;
      case Answer::kTouchNo:
        Touch(dialog, TEXT_NO);
        break;
      case Answer::kSelectNo:
        Tap(GAME_ACTION_MENU_SELECT);
        break;
      case Answer::kBack:
        Tap(GAME_ACTION_MENU_BACK);
        break;
      case Answer::kPause:
        Tap(GAME_ACTION_PAUSE);
        break;
    }
    EXPECT_EQ(sound->volume.load(), c.on ? 200 : 0);
    EXPECT_EQ(sound->soundOn, c.on ? 1 : 0);
    EXPECT_EQ(game->Profile()->sound, c.on ? 200 : 0);
    EXPECT_EQ(sound->Channel(5)->requested.load(), static_cast<uint32_t>(SOUND_STOP));
    EXPECT_TRUE(Top()->IsType(SCREEN_TITLE));
    EXPECT_EQ(game->TopScreenIndex(), 0);  // in the question's place
  }
}

INSTANTIATE_TEST_SUITE_P(StylusBuilds, SoundQuestionTest, ::testing::Values(&build::kWide, &build::kPortrait),
                         [](const auto& info) {
                           return std::string(info.param == &build::kWide ? "Wide" : "Portrait");
                         });

}  // namespace
