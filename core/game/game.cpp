#include "core/game/game.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/core_run.h"
#include "core/data_path.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/host.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"
#include "render/texture.h"
#include "sound/sound_manager.h"
#include "ui/menus/boot_state.h"
#include "ui/menus/pause_menu.h"
#include "ui/message_screens.h"
#include "ui/module_image.h"
#include "ui/sprite.h"
#include "ui/sprite_hud_painter.h"
#include "ui/touch_tracker.h"
#include "ui/world_screens.h"
#include "world/world.h"

CGame* g_game = nullptr;

namespace {

// A failed allocation tells the player; before the game object exists there is
// nobody to tell.
void PushLowMemoryScreen() {
  if (g_game != nullptr) g_game->PushScreen(g_game->lowMemoryScreen);
}

// The renderer draws into the running level.
CRenderScene* RunningLevel() {
  return g_game != nullptr ? g_game->world : nullptr;
}

// The renderer's clock, speed, pose workspace and view word are the game
// context's.
class CGameRenderRun final : public CRenderRun {
 public:
  int32_t& AnimTimeStep() override { return g_game->context->animTimeStep; }
  int32_t TimeScale() const override { return g_game->context->timeScale; }
  CPoseWorkspace& Pose() override { return g_game->context->pose; }
  void KeepCameraFov(int degrees) override { g_game->context->viewSettings[0] = degrees; }
};
CRenderRun* RunningGame() {
  static CGameRenderRun run;
  return g_game != nullptr && g_game->context != nullptr ? &run : nullptr;
}

// The current level's lists come from the current chapter's data.
const uint16_t* RunningLevelList(int list, int32_t* countOut) {
  if (g_game == nullptr || g_game->chapter < 0 || g_game->chapter >= kChapterCount) return nullptr;
  const CChapterData* data = g_game->chapterData[g_game->chapter];
  return data == nullptr ? nullptr : data->GetList(g_game->level, list, countOut);
}

// The base code's view of the game.
class CGameCoreRun final : public CCoreRun {
 public:
  CDataStreamBuffers* StreamBuffers() override {
    return g_game->context != nullptr ? &g_game->context->streamBuffers : nullptr;
  }
  CStringTable* Strings() override { return g_game->stringTable; }
  CSaveData* Save() override { return g_game->saveData; }
  int32_t& Chapter() override { return g_game->chapter; }
  int32_t& Level() override { return g_game->level; }
  int32_t& ControlScheme() override { return g_game->controlScheme; }
  bool Continuing() const override { return g_game->continuing != 0; }
  void ClearChestRemainder() override { g_game->chestRemainder = 0; }
};
CCoreRun* RunningCore() {
  static CGameCoreRun run;
  return g_game != nullptr ? &run : nullptr;
}

// The world's calls into the game object.
class CGameWorldLinks final : public CWorldGameLinks {
 public:
  CWorldGame* Running() override { return g_game; }
  uint32_t GameTime(const CWorldGame& game) override { return Game(game).GameTime(); }
  int32_t Random(CWorldGame& game, int32_t a, int32_t b) override { return Game(game).Random(a, b); }
  int GetLevelNumber(const CWorldGame& game, int chapter, int level) override {
    return Game(game).GetLevelNumber(chapter, level);
  }
  CDataStream* OpenLevelsStream(CWorldGame& game, int32_t offset, int32_t chapter) override {
    return Game(game).OpenLevelsStream(offset, chapter);
  }
  int LoadSpriteBanks(CWorldGame& game) override { return Game(game).LoadSpriteBanks(); }
  void ResetInput(CWorldGame& game, int blockTicks, int unused) override {
    Game(game).ResetInput(blockTicks, unused);
  }
  void StartFade(CWorldGame& game, int mode, int level, int period, int nextMode) override {
    Game(game).StartFade(mode, level, period, nextMode);
  }
  void PushScreen(CWorldGame& game, CScreen* screen) override { Game(game).PushScreen(screen); }
  void ReplaceScreen(CWorldGame& game, CScreen* screen) override { Game(game).ReplaceScreen(screen); }
  void DrawLevelBackdrop(CWorldGame& game, int32_t blitMode) override {
    g_blitMode = blitMode;
    Game(game).DrawLevelBackdrop();
    g_blitMode = 0;
  }
  void UpdateHealthGauge(CWorldGame& game) override { Game(game).UpdateHealthGauge(); }
  void DrawStatusPanel(CWorldGame& game) override { Game(game).DrawStatusPanel(); }
  bool IsSwitchBannerActive(const CWorldGame& game) override { return Game(game).IsSwitchBannerActive(); }
  void StartSwitchBanner(CWorldGame& game) override { Game(game).StartSwitchBanner(); }

 private:
  // Every CWorldGame is the base of a game object.
  static CGame& Game(CWorldGame& game) { return static_cast<CGame&>(game); }
  static const CGame& Game(const CWorldGame& game) { return static_cast<const CGame&>(game); }
};
CGameWorldLinks g_worldLinks;

// The front end's calls into the game object.
class CGameUiLinks final : public CUiGameLinks {
 public:
  int GameplayFrame(CUiGame& game, int update) override { return Game(game).GameplayFrame(update); }
  int StartLevel(CUiGame& game, int chapter, int level) override {
    return Game(game).StartLevel(chapter, level);
  }
  int RestartLevel(CUiGame& game) override { return Game(game).RestartLevel(); }
  int RestartFromCheckpoint(CUiGame& game, int continueFlag) override {
    return Game(game).RestartFromCheckpoint(continueFlag);
  }
  int LoadChapterData(CUiGame& game, int32_t chapter) override { return Game(game).LoadChapterData(chapter); }
  int SetLanguage(CUiGame& game, int language) override { return Game(game).SetLanguage(language); }
  int LoadDefaultTexts(CUiGame& game) override { return Game(game).LoadDefaultTexts(); }
  int LoadSpriteBanksAtBoot(CUiGame& game) override { return Game(game).LoadSpriteBanksAtBoot(); }
  int LeaveLevel(CUiGame& game) override { return Game(game).LeaveLevel(); }
  void PopScreen(CUiGame& game) override { Game(game).PopScreen(); }
  void PopAllScreens(CUiGame& game) override { Game(game).PopAllScreens(); }
  CScreen* GetCurrentScreen(const CUiGame& game) override { return Game(game).GetCurrentScreen(); }
  CScreen* GetPreviousScreen(const CUiGame& game) override { return Game(game).GetPreviousScreen(); }
  void ShowMemoryFull(CUiGame& game) override { Game(game).ShowMemoryFull(); }

 private:
  // Every CUiGame is the base of a game object.
  static CGame& Game(CUiGame& game) { return static_cast<CGame&>(game); }
  static const CGame& Game(const CUiGame& game) { return static_cast<const CGame&>(game); }
};
CGameUiLinks g_uiLinks;

constexpr int32_t kSoundOnVolume = 200;

}  // namespace

void LinkLayersToGame() {
  SetAllocFailureHook(PushLowMemoryScreen);
  SetRenderSceneSource(RunningLevel);
  SetRenderRunSource(RunningGame);
  SetLevelListSource(RunningLevelList);
  SetCoreRunSource(RunningCore);
  SetWorldGameLinks(&g_worldLinks);
  // The screens the world puts up are the front end's.
  SetWorldScreenMakers(&kFrontEndWorldScreens);
  SetUiGameLinks(&g_uiLinks);
  SetInputRunSource(RunningGameInput);
}

void RecordGameSoundSetting(void* owner, bool on) {
  CGame* game = static_cast<CGame*>(owner);
  if (game == nullptr || game->profile == nullptr) return;
  game->profile->sound = on ? kSoundOnVolume : 0;
  if (game->saveData != nullptr) SaveProfileOnly(game->profile, game->saveData->GetDataStream());
}

namespace {

// Chapter and level pairs whose chest bytes count toward the health bonus.
constexpr int kChestLevels[12][2] = {{1, 1}, {1, 2}, {3, 1}, {2, 1}, {2, 2}, {3, 2},
                                     {4, 1}, {5, 1}, {4, 2}, {5, 2}, {6, 1}, {6, 2}};

// Sprite banks of each level: two entries per (chapter, level); 0 is none.
constexpr int kLevelBanks[kChapterCount][2][2] = {
    {{0, 0}, {0, 0}},   {{30, 0}, {30, 0}}, {{32, 0}, {32, 0}}, {{32, 0}, {32, 0}},
    {{34, 0}, {35, 0}}, {{35, 0}, {36, 0}}, {{36, 0}, {36, 0}},
};

template <class T>
void Release(T*& object) {
  GameDelete(object);
  object = nullptr;
}

}  // namespace

char* MakeDataPath(char* buffer, const char* name) {
  std::memset(buffer, 0, 256);
  // A path too long for the buffer stays empty, so that it simply fails to
  // open instead of naming some other file.
  if (!BuildDataPath(buffer, 256, name)) std::memset(buffer, 0, 256);
  return buffer;
}

int CreateGame() {
  void* block = GameAlloc(sizeof(CGame));
  if (block == nullptr) return -1;
  CGame* game = new (block) CGame;
  game->surface.Reset();
  ResetTextureArenas();
  ResetSpriteArena();
  // The stack is empty from the start, so that an allocation failure during
  // initialisation finds no screen slot that was never filled.
  game->topScreen = -1;
  game->overlaySide = 1;
  g_game = game;
  return game->Init() ? 0 : -1;
}

void DestroyGame(CGame* game) {
  game->Destroy();
  ResetSpriteArena();
  ResetTextureArenas();
  game->surface.Reset();
}

int CGame::Init() {
  clockBase = 0;
  clockHeld = 0;
  ResetBankBitmaps();
  pauseSeen = 0;
  pauseRequest = 0;
  pauseMenuTime = 0;
  startFlag = 0;
  levelFlag = 0;

  // Without this screen a later allocation failure shows the memory-full one.
  lowMemoryScreen = new CLowMemoryScreen;
  context = GameNew<CGameContext>();

  controlScheme = 1;
  randomState = 5000;
  touchX = touchY = 0;
  fadePeriod = 1;
  std::memset(bankWanted, 0, sizeof bankWanted);
  for (int bank = 0; bank <= 9; ++bank) bankWanted[bank] = 1;
  for (int bank = 11; bank <= 17; ++bank) bankWanted[bank] = 1;
  bankWanted[20] = 1;
  for (int bank = 22; bank <= 29; ++bank) bankWanted[bank] = 1;
  bankWanted[37] = 1;
  bankWanted[19] = 0;
  ResetTouchTracker();
  stringTable = nullptr;
  stylusDown = 0;
  fadeMode = fadeLevel = fadeNext = fadeTick = 0;
  newPresses = newReleases = 0;
  frameBuffer = nullptr;
  frameOwned = 0;
  quitRequest = 0;
  level = 0;
  tickCount = 0;
  paused = 0;
  world = nullptr;
  hudPainter = nullptr;
  spriteBanks = nullptr;
  renderer = nullptr;
  soundManager = nullptr;

  ResetInput(0, 1);
  SetDefaultKeyBindings();

  chapter = -1;
  for (CChapterData*& data : chapterData) data = nullptr;

  stringTable = GameNew<CStringTable>();
  if (stringTable == nullptr) return 0;

  renderer = GameNew<CRasterizer>();
  if (renderer == nullptr || renderer->Init() < 0) return 0;
  if (renderer->AllocDepthBuffer(&depthBuffer, &depthWords) < 0 || depthBuffer == nullptr) return 0;
  renderer->SetRenderTarget(frameBuffer, build::Current().frameStride, build::Current().frameHeight);
  renderer->SetFieldOfView(GetCameraFov(), 1);
  ResetTextureArenas();

  soundManager = GameNew<CSoundManager>(RecordGameSoundSetting, this);
  if (soundManager == nullptr) return 0;
  profile = GameNew<CProfile>();
  if (profile == nullptr) return 0;

  for (int i = 0; i < kChapterCount; ++i)
    std::snprintf(levelFileNames[i], sizeof levelFileNames[i], "level%02d.bar", i);
  hudMarks[0] = hudMarks[1] = hudMarks[2] = 65535;
  for (int bank = 13; bank <= 17; ++bank) bankWanted[bank] = 1;
  bankWanted[20] = 1;
  bankWanted[19] = 0;
  (void)LoadSpriteBanks();  // failures here are not fatal

  memoryFullScreen = new CMemoryFullScreen;
  if (memoryFullScreen == nullptr) return 0;
  memoryFullScreen->SetOwner(this);

  world = GameNew<CWorld>();
  if (world == nullptr) return 0;
  hudPainter = GameNew<CSpriteHudPainter>(this);
  if (hudPainter == nullptr) return 0;
  world->DrawHudWith(hudPainter);

  saveData = GameNew<CSaveData>();
  if (saveData == nullptr || saveData->Init() != kSaveOk) return 0;

  topScreen = -1;
  CBootState* boot = new CBootState;
  if (boot != nullptr) boot->SetOwner(this);
  PushScreen(boot);

  chestRemainder = 0;
  world->ResetCounters();
  pauseKeyDeadline = 0;
  savingEnabled = 1;
  return 1;
}

void CGame::Destroy() {
  if (frameOwned) GameFree(frameBuffer);
  frameBuffer = nullptr;
  frameOwned = 0;
  PopAllScreens();
  delete memoryFullScreen;
  memoryFullScreen = nullptr;
  if (soundManager != nullptr) soundManager->StopAll();
  Release(profile);
  for (CChapterData*& data : chapterData) {
    if (data != nullptr) data->Free();
    Release(data);
  }
  if (world != nullptr) world->Destroy();
  Release(world);
  Release(hudPainter);
  Release(saveData);
  if (spriteBanks != nullptr) {
    for (int bank = 0; bank < kSpriteBankCount; ++bank) {
      if (spriteBanks[bank] != nullptr) spriteBanks[bank]->Release();
      Release(spriteBanks[bank]);
    }
    GameFree(spriteBanks);
    spriteBanks = nullptr;
  }
  if (renderer != nullptr) renderer->Free();
  Release(renderer);
  // The sound thread is asked to stop and joined; it is never killed.
  if (soundManager != nullptr) {
    soundManager->StopThread();
    soundManager->Free();
  }
  Release(soundManager);
  Release(stringTable);
  delete lowMemoryScreen;
  lowMemoryScreen = nullptr;
  for (CSprite*& bank : portraitBanks) {
    if (bank != nullptr) bank->Release();
    Release(bank);
  }
  CDataStream::FreeSharedBuffers();
  Release(context);
}

int CGame::CreateFrameBuffer() {
  const build::Settings& frame = build::Current();
  frameBuffer = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * frame.frameStride * frame.frameHeight));
  if (frameBuffer == nullptr) return 0;
  frameOwned = 1;
  surface.SetTarget(frameBuffer, frame.frameStride, frame.frameHeight);
  if (renderer != nullptr) renderer->SetRenderTarget(frameBuffer, frame.frameStride, frame.frameHeight);
  return 1;
}

int CGame::CreateFrameBuffer(uint16_t* pixels) {
  const build::Settings& frame = build::Current();
  frameBuffer = pixels;
  frameOwned = 0;
  if (pixels == nullptr) return 0;
  surface.SetTarget(frameBuffer, frame.frameStride, frame.frameHeight);
  if (renderer != nullptr) renderer->SetRenderTarget(frameBuffer, frame.frameStride, frame.frameHeight);
  return 1;
}

// --- frame and clock ---------------------------------------------------------

uint32_t CGame::GameTime() const {
  return host::GetTickCount() - static_cast<uint32_t>(clockBase);
}

void CGame::Tick() {
  if (paused) return;
  UpdateInput();
  UpdateMenuTiming();
  previousFrameTime = frameTime;
  frameTime = GameTime();
  if (paused) return;
  CScreen* top = GetCurrentScreen();
  if (top != nullptr) {
    // Until the top screen has been drawn, what this tick latched was pressed
    // before the player could see it: it does not answer the screen. Keys
    // still held stay held. A touch belongs to the screen it went down on
    // once that screen showed.
    if (!topDrawn) pressed = 0;
    switch (GetTouchPhase()) {
      case 1:
        touchTaken = topDrawn;
        if (touchTaken) top->OnTouchDown();
        break;
      case 2:
        if (touchTaken && (GetTouchDeltaX() != 0 || GetTouchDeltaY() != 0)) top->OnTouchMove();
        break;
      case 3:
        if (touchTaken) top->OnTouchUp();
        touchTaken = 0;
        break;
      default:
        break;
    }
    if (GetCurrentScreen() == top) {
      top->Update();
      if (GetCurrentScreen() == top) {
        top->Render();
        if (GetCurrentScreen() == top) topDrawn = 1;
      }
    }
  }
  ++tickCount;
}

// The clock pauses once: a second pause must not move the stored time.
void CGame::Pause(int keepRunning) {
  if (clockHeld) return;
  clockHeld = 1;
  pausedElapsed = GameTime();
  pauseKeyDeadline = 0;
  if (!keepRunning) paused = 1;
  pauseSeen = 1;
  if (CScreen* top = GetCurrentScreen()) {
    const bool cutScene = world != nullptr && world->InCutScene();
    if ((top->IsType(SCREEN_GAMEPLAY) || top->IsType(SCREEN_INTERACTION)) && !cutScene) pauseRequest = 1;
    ResetInput(3, 1);
  }
  if (soundManager != nullptr) soundManager->PauseDevices();
}

// A resume without a pause leaves the clock alone.
void CGame::Resume(int force) {
  if (!clockHeld && !force) return;
  if (paused || force) {
    paused = 0;
    ResetInput(3, 1);
    pauseKeyDeadline = 0;
    CScreen* top = GetCurrentScreen();
    if (!(top != nullptr && top->IsType(SCREEN_INTERACTION)) && soundManager != nullptr)
      soundManager->RestartDevices();
  }
  if (!clockHeld) return;
  clockHeld = 0;
  clockBase = static_cast<uint32_t>(host::GetTickCount() - static_cast<uint32_t>(pausedElapsed));
}

uint32_t CGame::UpdateMenuTiming() {
  const uint32_t now = GameTime();
  // The pause menu (bit 0) and a running sequence (bit 1) both hold the
  // play time.
  if (inGameMenu != 0 && menuStamp == 0) {
    menuStamp = now;
    playTime += now - static_cast<uint32_t>(playSegmentStart);
  } else if (inGameMenu == 0 && menuStamp != 0) {
    playSegmentStart = static_cast<int32_t>(now);
    previousFrameTime = frameTime = now;
    menuStamp = 0;
  }
  return menuStamp;
}

int CGame::GameplayFrame(int update) {
  if (world == nullptr) return 0;
  int result = 0;
  if (update) {
    if (world->Collision() != nullptr) world->Collision()->SetDebugFlags(3);
    CScreen* top = GetCurrentScreen();
    result = world->Update();
    if (GetCurrentScreen() != top) return 0;
  }
  world->Render();
  world->FrameMessageBox();
  if (update && !world->PauseBarred()) {
    const bool pausePressed = IsActionPressed(GAME_ACTION_PAUSE);
    if (!pausePressed && !pauseRequest) {
      UpdateFade();
      return result;
    }
    // The pause sign answers over a message shown, which stays under the
    // pause menu; a pause asked for from the background waits for it.
    if (fadeMode == 0 && !world->LevelEnding() && !world->InCutScene() &&
        (world->MessageBoxClear() || pausePressed)) {
      pauseRequest = 0;
      pauseMenuTime = static_cast<uint64_t>(GameTime()) * 1000;
      PushScreen(new CPauseMenu);
      inGameMenu |= 1;
      return 0;
    }
  }
  UpdateFade();
  return result;
}

// --- fades -------------------------------------------------------------------

void CGame::StartFade(int mode, int startLevel, int period, int nextMode) {
  fadeMode = mode;
  fadeLevel = startLevel;
  fadePeriod = period;
  fadeNext = nextMode;
  fadeTick = 0;
}

void CGame::UpdateFade() {
  ++fadeTick;
  const bool step = fadeTick == fadePeriod;
  if (fadeMode == 2) {
    if (step) ++fadeLevel;
    if (fadeLevel >= 1) {
      fadeLevel = 0;
      fadeMode = fadeNext;
    }
  } else if (fadeMode == 1) {
    if (step) --fadeLevel;
    if (fadeLevel < -16) {
      fadeLevel = -16;
      fadeMode = fadeNext;
    }
  }
  if (step) fadeTick = 0;
}

// --- levels ------------------------------------------------------------------

int CGame::GetLevelNumber(int inChapter, int inLevel) const {
  static constexpr int kLevelCounts[kChapterCount] = {0, 2, 2, 2, 2, 2, 2};
  int number = inLevel;
  for (int c = 0; c < inChapter && c < kChapterCount; ++c) number += kLevelCounts[c];
  return number;
}

int CGame::StartLevel(int newChapter, int newLevel) {
  const int chapterChanged = newChapter != chapter;
  if (world != nullptr) world->SaveProgress();
  chapter = newChapter;
  level = newLevel;
  if (world != nullptr) world->PlayFromStart();
  if (profile != nullptr) {
    const int difficulty = profile->difficulty;
    int chests = 0;
    for (const auto& pair : kChestLevels) {
      // (6, 2) on the hardest difficulty lies one past the table: no chests.
      const int index = (difficulty * 7 + pair[0]) * 2 + pair[1];
      if (index >= 0 && index < kProfileLevelSlots)
        chests += std::popcount(static_cast<unsigned>(profile->levelBits[index]));
    }
    const int bonus = GetChestHealthBonus();
    profile->bonusHealth = (chests / 3) * bonus;
    profile->bonusSteps = profile->bonusHealth * 6 / bonus;
    chestRemainder = chests % 3;
    profile->levelCounter = 0;
    profile->levelKills = 0;
    profile->levelSpare = 0;
  }
  playSegmentStart = 0;
  return PrepareLevel(chapterChanged, 0);
}

int CGame::RestartLevel() {
  if (world != nullptr) {
    world->SaveProgress();
    world->PlayAgainFromStart();
  }
  if (profile != nullptr) profile->RestoreLevelEntry();
  return PrepareLevel(0, 0);
}

int CGame::RestartFromCheckpoint(int continueFlag) {
  if (world != nullptr) world->PlayFromCheckpoint();
  return PrepareLevel(0, continueFlag);
}

int CGame::PrepareLevel(int, int continueFlag) {
  if (!continueFlag) {
    levelFlag = 0;
    playSegmentStart = 0;
  }
  const bool ridingChapter = chapter == 3 || chapter == 5;
  statusPanelState = 2;
  companionPanelOffset = -50;
  heroPanelOffset = 0;
  companionControlsState = ridingChapter ? 6 : 0;
  if (soundManager != nullptr) {
    soundManager->StopAll();
    soundManager->ResumeAll();
  }
  if (world != nullptr) {
    world->Unload(continueFlag);
    world->MarkRidingLevel(ridingChapter && (level == 0 || level == 1));
  }
  if (chapter >= 0 && chapter < kChapterCount && level >= 0 && level < 2) {
    for (int bank : kLevelBanks[chapter][level])
      if (bank > 0) bankWanted[bank] = 1;
  }
  // Failures are not fatal: a missing bank is drawn as nothing.
  (void)LoadSpriteBanks();
  (void)LoadSpriteBanks();
  return 1;
}

// --- texts and sprite banks --------------------------------------------------

int CGame::SetLanguage(int language) {
  if (stringTable != nullptr) {
    stringTable->language = language;
    // Only the boot acts on a failed load: the banks keep what they held.
    (void)stringTable->LoadLanguagePack(1);
  }
  for (int bank : {0, 1, 5, 6, 7, 8, 9}) bankWanted[bank] = 1;
  return 1;
}

int CGame::LoadDefaultTexts() {
  if (stringTable == nullptr) return -1;
  stringTable->language = 0;
  for (int bank : {0, 1, 13, 14}) stringTable->wanted[bank] = 1;
  return stringTable->LoadLanguagePack(1) < 0 ? -1 : 0;
}

void CGame::ResetBankBitmaps() {
  for (int32_t& bitmap : bankBitmap) bitmap = -1;
  for (int bank = 2; bank <= 8; ++bank) bankBitmap[bank] = bank - 2;
  bankBitmap[12] = 7;
  bankBitmap[17] = 0;
}
