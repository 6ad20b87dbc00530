/*
 * Drives start-up one step per update: OnEnter loads the default texts and sprite banks, then each
 * Update runs Step, which loads the sounds, the object and texture library indexes and sprite
 * banks, holds the two logos and two notices for minimum times, and finally replaces this screen.
 * Render picks its picture from the current step. A negative result from any step is reported by
 * the data file that step reads, looked up from the step number and result, before the memory-full
 * screen. A separate check names the first boot data file absent from the data folder.
 */
#include "ui/boot_screen.h"

#include <cstring>

#include "core/build_settings.h"
#include "core/data_path.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "host/file.h"
#include "render/object_library.h"
#include "render/texture_library.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/hud.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/sound_question.h"
#include "ui/module_image.h"
#include "ui/sprite.h"
#include "ui/title_screen.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr int32_t kLastStep = 14;

// A notice text wrapped to the frame and centred on it.
void DrawNotice(CUiGame* game, int32_t textId) {
  game->Surface().SetColor(0);
  game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
  CSprite* font = GameBank(game, 1);
  if (font == nullptr) return;
  font->lineSpacing = 1;
  font->DrawParagraph(GetText(textId), build::FrameWidth() / 2, build::FrameHeight() / 2,
                      build::FrameWidth() - 10, kAlignCentre | kAlignMiddle);
}

// The data file a start-up step that failed was reading, or null where the
// step reads none (a failure of memory alone). Step -1 is the entry's texts
// and banks; the sprite banks' failures tell their file apart.
const char* BootStepFile(int32_t step, int32_t result, int32_t language) {
  // The cases follow the step numbers of Step, with -2 for OnEnter's texts. For bank loads the
  // result picks the file: kBanksBitmapFailed names bbms.bar, kBanksNoTable or kBanksNoBank name
  // none, and any other negative code names sprites.bar.
  switch (step) {
    case -2:
      return LanguagePackName(language);
    case -1:
    case 8:
    case 10:
    case 12:
      return result == kBanksBitmapFailed                        ? "bbms.bar"
             : result == kBanksNoTable || result == kBanksNoBank ? nullptr
                                                                 : "sprites.bar";
    case 0:
      return "sounds.bar";
    case 2:
      return kObjectLibraryFile;
    case 3:
    case 4:
    case 5:
      return kTextureLibraryFile;
    default:
      return nullptr;
  }
}

// A start-up that failed on a data file says so, naming the file and its
// folder, on the console and in the phone's message box, before the
// memory-full screen ends the game as on the phone.
void ReportDamagedBootFile(int32_t step, int32_t result, int32_t language) {
  const char* file = BootStepFile(step, result, language);
  // A step or result with no file prints nothing; the caller still shows the memory-full screen.
  if (file == nullptr) return;
  host::ReportProblem(
      "%s: the data file \"%s\" in the folder \"%s\" is damaged: the game could not read it as it "
      "started.\nPut a whole copy of it in its place.\n",
      build::Current().programName, file, g_dataFolder);
}

}  // namespace

// The order decides which name is reported when several files are missing.
const char* const kBootDataFiles[10] = {"UK.bar",         "DE.bar",         "FR.bar",   "IT.bar",
                                        "SP.bar",         "sprites.bar",    "bbms.bar", "sounds.bar",
                                        "objectslib.bar", "textureslib.bar"};

const char* FindMissingDataFile() {
  for (const char* name : kBootDataFiles) {
    char path[256];
    // A path that does not fit the 256-byte buffer counts as missing.
    if (!BuildDataPath(path, sizeof path, name) || !host::FileExists(path)) return name;
  }
  return nullptr;
}

bool ReportMissingDataFile() {
  const char* missing = FindMissingDataFile();
  if (missing == nullptr) return false;
  host::DebugPrint(
      "%s: the data file \"%s\" is missing from the folder \"%s\".\n"
      "The game's data files go beside the program. To try the game without them, make the demo\n"
      "data set: `make run` writes it beside the programs it builds, or run `make_demo_data %s`.\n",
      build::Current().programName, missing, g_dataFolder, g_dataFolder[0] != 0 ? g_dataFolder : ".");
  return true;
}

CBootScreen::~CBootScreen() = default;

int32_t CBootScreen::OnEnter() {
  // A text failure is reported as step -2, with language 0 passed for the pack name.
  if (game->LoadDefaultTexts() < 0) {
    ReportDamagedBootFile(-2, -1, 0);
    game->ShowMemoryFull();
    return -1;
  }
  if (const int banks = game->LoadSpriteBanksAtBoot(); banks < 0) {
    ReportDamagedBootFile(-1, banks, 0);
    game->ShowMemoryFull();
    return -2;
  }
  // -1 makes the first Update's increment land on step 0; step 1 sets firstLogoStart again, so the
  // value here only stands until then.
  step = -1;
  firstLogoStart = game->GameTime();
  return 0;
}

// The waits compare elapsed time, so they hold across the tick count's wrap.
void CBootScreen::Update() {
  // step is read after Step returns, so the report names the step that failed.
  if (const int32_t result = Step(); result < 0) {
    ReportDamagedBootFile(step, result, game->Profile()->language);
    game->ShowMemoryFull();
  }
}

int32_t CBootScreen::Step() {
  // A waiting step undoes this increment, so it runs again next update and Render meanwhile sees
  // the step below it: while case 9 waits, step is 8 and the first logo stays up; while 12 waits,
  // step is 11 and the demo notice shows.
  ++step;
  if (step > kLastStep) return 0;
  const uint32_t now = game->GameTime();
  CSoundManager* sound = game->SoundManager();
  CProfile* profile = game->Profile();
  switch (step) {
    case 0: {
      const int result = sound->LoadSounds();
      if (result < 0) return result;
      sound->StartThread();
      // Without a sound thread id the step ends here, before the first-run check and the language.
      if (g_soundThreadId.load(std::memory_order_relaxed) == 0) return 0;
      // An unchosen language marks the first run; language 0 is used until step 14 opens the
      // language menu.
      if (profile->language == kLanguageNotChosen) {
        firstRun = 1;
        profile->language = 0;
      }
      game->StringTable()->wanted[0] = 1;
      game->StringTable()->wanted[1] = 1;
      game->SetLanguage(profile->language);
      return 0;
    }
    case 1:
      // The first logo's 3000 ms minimum, checked in case 9, counts from here, after the sounds
      // have loaded.
      firstLogoStart = now;
      return 0;
    case 2:
      return game->World()->Objects()->LoadIndex();
    case 3:
      return game->World()->Textures()->OpenIndex();
    case 4:
      return game->World()->Textures()->ReadIndex();
    case 5:
      return game->World()->Textures()->ReadSizes();
    case 8:
      secondLogoStart = now;
      game->WantBank(19, 1);
      return game->LoadSpriteBanks();
    case 9:
      // Elapsed time is an unsigned difference: start 0xFFFFFF00 and now 0x00000B00 give 0xC00,
      // 3072 ms, past 3000.
      if (now - firstLogoStart < 3000) {
        --step;
        return 0;
      }
      // The second logo's 4000 ms count from when it first shows, not from step 8.
      secondLogoStart = now;
      return 0;
    case 10:
      if (now - secondLogoStart <= 4000) {
        --step;
        return 0;
      }
      if (build::Current().soundQuestion) {
        // The first logo's bank is wanted again until the notices end.
        game->WantBank(20, 1);
        const int result = game->LoadSpriteBanks();
        return result < 0 ? result : 0;
      }
      return 0;
    case 11:
      noticeStart = now;
      return 0;
    case 12: {
      if (now - noticeStart <= 4000) {
        --step;
        return 0;
      }
      game->WantBank(19, 0);
      game->WantBank(20, 0);
      const int result = game->LoadSpriteBanks();
      secondNoticeStart = now;
      return result < 0 ? result : 0;
    }
    case 13:
      if (now - secondNoticeStart <= 4000) --step;
      return 0;
    case 14:
      // Only the path to the title screen sets the volume from the profile.
      if (firstRun) {
        game->ReplaceScreen(new CLanguageMenu(1));
        return 0;
      }
      game->SetLanguage(profile->language);
      if (build::Current().soundQuestion) {
        // The sound is asked at every start, not taken from the profile.
        game->ReplaceScreen(new CSoundQuestionDialog);
        return 0;
      }
      if (profile->sound) {
        sound->volume = 200;
        sound->soundOn = 1;
      } else {
        sound->volume = 0;
        sound->soundOn = 0;
      }
      sound->SetVolume();
      sound->StopAll();
      game->ReplaceScreen(new CTitleScreen);
      return 0;
    default:
      return 0;  // 6 and 7 take one tick each
  }
}

void CBootScreen::Render() {
  if (step >= 1 && step <= 8) {
    game->Surface().SetColor(0xFFFFFF);
    game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
    if (CSprite* logo = GameBank(game, 20))
      logo->DrawFrame(0, build::FrameWidth() / 2, build::FrameHeight() / 2, 0);
  } else if (step == 9) {
    game->Surface().SetColor(0);
    game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
    if (CSprite* logo = GameBank(game, 19)) {
      // Blit mode 2 applies to this logo only and is reset before the text.
      SetBlitMode(2);
      logo->DrawFrame(0, build::FrameWidth() / 2, build::FrameHeight() / 2, 0);
      SetBlitMode(0);
    }
    if (CSprite* font = GameBank(game, 1))
      font->DrawParagraph(GetText(texts::kTextSecondLogoLine), build::FrameWidth() / 2,
                          game->ControlScheme() == 1 ? build::FrameHeight() - 70 : build::FrameHeight() - 40,
                          build::FrameWidth() - 10, kAlignCentre);
  } else if (step == 11) {
    DrawNotice(game, texts::kTextDemoNotice);
  } else if (step == 12) {
    DrawNotice(game, texts::kTextAbout);
  }
}
