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
#include "ui/sprite.h"
#include "ui/sprite_hud_painter.h"
#include "ui/touch_tracker.h"
#include "world/world.h"

CGame* g_game = nullptr;

namespace {

// A failed allocation tells the player; before the game object exists there is
// nobody to tell.
void PushLowMemoryScreen() {
  if (g_game != nullptr) g_game->PushScreen(g_game->lowMemoryScreen);
}

constexpr int32_t kSoundOnVolume = 200;

}  // namespace

void LinkLayersToGame() {
  SetAllocFailureHook(PushLowMemoryScreen);
}

void SetRunningGame(CGame* game) {
  g_game = game;
  SetCoreRun(game);
  SetRunningWorldGame(game);
  SetRunningUiGame(game);
}

void RecordGameSoundSetting(void* owner, bool on) {
  CGame* game = static_cast<CGame*>(owner);
  if (game == nullptr || game->profile == nullptr) return;
  game->profile->sound = on ? kSoundOnVolume : 0;
  if (game->saveData != nullptr) SaveProfileOnly(game->profile, game->saveData->GetDataStream());
}

namespace {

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
  SetRunningGame(game);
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
  ClearPauseRequest();
  pauseMenuTime = 0;
  startFlag = 0;
  levelFlag = 0;

  // Without this screen a later allocation failure shows the memory-full one.
  lowMemoryScreen = new CLowMemoryScreen;
  context = GameNew<CGameContext>();
  SetRenderRun(context);

  controlScheme = 1;
  randomState = 5000;
  KeepStylusPoint({0, 0});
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
  SetStylusDown(false);
  fadeMode = fadeLevel = fadeNext = fadeTick = 0;
  newPresses = newReleases = 0;
  frameBuffer = nullptr;
  frameOwned = 0;
  ClearQuitRequest();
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
  if (context != nullptr) context->KeepCameraFov(GetCameraFov());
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
  SetRenderScene(world);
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
  AllowSaving();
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
  SetRenderScene(nullptr);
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
  SetRenderRun(nullptr);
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
    // before the player could see it: it does not answer the screen; nor,
    // on a screen that is read before it is answered, until it has shown for
    // its time. Keys still held stay held. A touch belongs to the screen it
    // went down on once that screen showed (and could be read).
    const bool seen = topDrawn && frameTime - topShownAt >= top->readBeforePressMs;
    if (!seen) pressed = 0;
    switch (GetTouchPhase()) {
      case 1:
        touchTaken = seen;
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
        if (GetCurrentScreen() == top && !topDrawn) {
          topDrawn = 1;
          topShownAt = frameTime;
        }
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
    if ((top->IsType(SCREEN_GAMEPLAY) || top->IsType(SCREEN_INTERACTION)) && !cutScene)
      RequestPauseMenuFromBackground();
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
    SeenAfresh();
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
