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
  if (g_game != nullptr) g_game->PushScreen(g_game->LowMemoryScreen());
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
  if (game == nullptr || game->Profile() == nullptr) return;
  game->Profile()->sound = on ? kSoundOnVolume : 0;
  if (game->SaveData() != nullptr) SaveProfileOnly(game->Profile(), game->SaveData()->GetDataStream());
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
  game->Surface().Reset();
  ResetTextureArenas();
  ResetSpriteArena();
  // The stack is empty from the start, so that an allocation failure during
  // initialisation finds no screen slot that was never filled.
  game->StartWithEmptyStack();
  game->SetOverlaySide(1);
  SetRunningGame(game);
  return game->Init() ? 0 : -1;
}

void DestroyGame(CGame* game) {
  game->Destroy();
  ResetSpriteArena();
  ResetTextureArenas();
  game->Surface().Reset();
}

int CGame::Init() {
  SetClockBase(0);
  clockHeld = 0;
  ResetBankBitmaps();
  NotePauseSeen(false);
  ClearPauseRequest();
  KeepPauseMenuTime(0);
  SetHudAfresh(false);
  SetLevelFlag(false);

  // Without this screen a later allocation failure shows the memory-full one.
  UseLowMemoryScreen(new CLowMemoryScreen);
  UseContext(GameNew<CGameContext>());
  SetRenderRun(Context());

  SetControlScheme(1);
  SeedRandom(5000);
  KeepStylusPoint({0, 0});
  StartFade(kFadeNone, 0, 1, kFadeNone);
  for (int bank = 0; bank < kSpriteBankCount; ++bank) WantBank(bank, false);
  for (int bank = 0; bank <= 9; ++bank) WantBank(bank, true);
  for (int bank = 11; bank <= 17; ++bank) WantBank(bank, true);
  WantBank(20, true);
  for (int bank = 22; bank <= 29; ++bank) WantBank(bank, true);
  WantBank(37, true);
  WantBank(19, false);
  ResetTouchTracker();
  UseStringTable(nullptr);
  SetStylusDown(false);
  StopFade();
  DropLatchedKeys();
  UseFrameBuffer(nullptr);
  frameOwned = 0;
  ClearQuitRequest();
  SetLevel(0);
  SetTickCount(0);
  paused = 0;
  UseWorld(nullptr);
  UseHudPainter(nullptr);
  UseSpriteBanks(nullptr);
  UseRenderer(nullptr);
  UseSoundManager(nullptr);

  ResetInput(0, 1);
  SetDefaultKeyBindings();

  SetChapter(-1);

  UseStringTable(GameNew<CStringTable>());
  if (StringTable() == nullptr) return 0;

  UseRenderer(GameNew<CRasterizer>());
  if (Renderer() == nullptr || Renderer()->Init() < 0) return 0;
  if (Renderer()->AllocDepthBuffer(&depthBuffer, &depthWords) < 0 || depthBuffer == nullptr) return 0;
  Renderer()->SetRenderTarget(FrameBuffer(), build::Current().frameStride, build::Current().frameHeight);
  Renderer()->SetFieldOfView(GetCameraFov(), 1);
  if (Context() != nullptr) Context()->KeepCameraFov(GetCameraFov());
  ResetTextureArenas();

  UseSoundManager(GameNew<CSoundManager>(RecordGameSoundSetting, this));
  if (SoundManager() == nullptr) return 0;
  UseProfile(GameNew<CProfile>());
  if (Profile() == nullptr) return 0;

  for (int i = 0; i < kChapterCount; ++i)
    std::snprintf(levelFileNames[i], sizeof levelFileNames[i], "level%02d.bar", i);
  for (int i = 0; i < 3; ++i) SetHudMark(i, kNoPortrait);
  for (int bank = 13; bank <= 17; ++bank) WantBank(bank, true);
  WantBank(20, true);
  WantBank(19, false);
  (void)LoadSpriteBanks();  // failures here are not fatal

  UseMemoryFullScreen(new CMemoryFullScreen);
  if (MemoryFullScreen() == nullptr) return 0;
  MemoryFullScreen()->SetOwner(this);

  UseWorld(GameNew<CWorld>());
  if (World() == nullptr) return 0;
  SetRenderScene(World());
  UseHudPainter(GameNew<CSpriteHudPainter>(this));
  if (HudPainter() == nullptr) return 0;
  World()->DrawHudWith(HudPainter());

  UseSaveData(GameNew<CSaveData>());
  if (SaveData() == nullptr || SaveData()->Init() != kSaveOk) return 0;

  StartWithEmptyStack();
  CBootState* boot = new CBootState;
  if (boot != nullptr) boot->SetOwner(this);
  PushScreen(boot);

  SetChestRemainder(0);
  World()->ResetCounters();
  pauseKeyDeadline = 0;
  AllowSaving();
  return 1;
}

void CGame::Destroy() {
  if (frameOwned) GameFree(FrameBuffer());
  UseFrameBuffer(nullptr);
  frameOwned = 0;
  PopAllScreens();
  delete MemoryFullScreen();
  UseMemoryFullScreen(nullptr);
  if (SoundManager() != nullptr) SoundManager()->StopAll();
  GameDelete(Profile());
  UseProfile(nullptr);
  FreeChapterData();
  if (World() != nullptr) World()->Destroy();
  GameDelete(World());
  UseWorld(nullptr);
  SetRenderScene(nullptr);
  GameDelete(HudPainter());
  UseHudPainter(nullptr);
  GameDelete(SaveData());
  UseSaveData(nullptr);
  if (CSprite** banks = SpriteBanks(); banks != nullptr) {
    for (int bank = 0; bank < kSpriteBankCount; ++bank) {
      if (banks[bank] != nullptr) banks[bank]->Release();
      Release(banks[bank]);
    }
    GameFree(banks);
    UseSpriteBanks(nullptr);
  }
  if (Renderer() != nullptr) Renderer()->Free();
  GameDelete(Renderer());
  UseRenderer(nullptr);
  // The sound thread is asked to stop and joined; it is never killed.
  if (SoundManager() != nullptr) {
    SoundManager()->StopThread();
    SoundManager()->Free();
  }
  GameDelete(SoundManager());
  UseSoundManager(nullptr);
  GameDelete(StringTable());
  UseStringTable(nullptr);
  delete LowMemoryScreen();
  UseLowMemoryScreen(nullptr);
  ReleasePortraitBanks();
  CDataStream::FreeSharedBuffers();
  GameDelete(Context());
  UseContext(nullptr);
  SetRenderRun(nullptr);
}

int CGame::CreateFrameBuffer() {
  const build::Settings& frame = build::Current();
  UseFrameBuffer(static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * frame.frameStride * frame.frameHeight)));
  if (FrameBuffer() == nullptr) return 0;
  frameOwned = 1;
  Surface().SetTarget(FrameBuffer(), frame.frameStride, frame.frameHeight);
  if (Renderer() != nullptr) Renderer()->SetRenderTarget(FrameBuffer(), frame.frameStride, frame.frameHeight);
  return 1;
}

int CGame::CreateFrameBuffer(uint16_t* pixels) {
  const build::Settings& frame = build::Current();
  UseFrameBuffer(pixels);
  frameOwned = 0;
  if (pixels == nullptr) return 0;
  Surface().SetTarget(FrameBuffer(), frame.frameStride, frame.frameHeight);
  if (Renderer() != nullptr) Renderer()->SetRenderTarget(FrameBuffer(), frame.frameStride, frame.frameHeight);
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
    const bool seen = TopDrawn() && frameTime - TopShownAt() >= top->readBeforePressMs;
    if (!seen) DropPresses();
    switch (GetTouchPhase()) {
      case 1:
        SetTouchTaken(seen);
        if (TouchTaken()) top->OnTouchDown();
        break;
      case 2:
        if (TouchTaken() && (GetTouchDeltaX() != 0 || GetTouchDeltaY() != 0)) top->OnTouchMove();
        break;
      case 3:
        if (TouchTaken()) top->OnTouchUp();
        SetTouchTaken(false);
        break;
      default:
        break;
    }
    if (GetCurrentScreen() == top) {
      top->Update();
      if (GetCurrentScreen() == top) {
        top->Render();
        if (GetCurrentScreen() == top && !TopDrawn()) {
          MarkTopDrawn(frameTime);
        }
      }
    }
  }
  CountTick();
}

// The clock pauses once: a second pause must not move the stored time.
void CGame::Pause(int keepRunning) {
  if (clockHeld) return;
  clockHeld = 1;
  pausedElapsed = GameTime();
  pauseKeyDeadline = 0;
  if (!keepRunning) paused = 1;
  NotePauseSeen(true);
  if (CScreen* top = GetCurrentScreen()) {
    const bool cutScene = World() != nullptr && World()->InCutScene();
    if ((top->IsType(SCREEN_GAMEPLAY) || top->IsType(SCREEN_INTERACTION)) && !cutScene)
      RequestPauseMenuFromBackground();
    ResetInput(3, 1);
  }
  if (SoundManager() != nullptr) SoundManager()->PauseDevices();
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
    if (!(top != nullptr && top->IsType(SCREEN_INTERACTION)) && SoundManager() != nullptr)
      SoundManager()->RestartDevices();
  }
  if (!clockHeld) return;
  clockHeld = 0;
  SetClockBase(static_cast<uint32_t>(host::GetTickCount() - static_cast<uint32_t>(pausedElapsed)));
}

uint32_t CGame::UpdateMenuTiming() {
  const uint32_t now = GameTime();
  // The pause menu (bit 0) and a running sequence (bit 1) both hold the
  // play time.
  if (FollowMenuFlags(now)) previousFrameTime = frameTime = now;
  return PlayClockStamp();
}
