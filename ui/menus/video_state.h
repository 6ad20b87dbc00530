// The cut-scene screen between levels, the video object it holds, and the
// screen at the end of the game. No video is decoded: the video object only
// records the request with the game; the screen shows a black video area on
// the menu background until the player skips it.
#pragma once

#include <cstdint>

#include "core/text_ids.h"
#include "ui/screen.h"

class CUiGame;
class CWorld;

constexpr int32_t kVideoWidth = 240;
constexpr int32_t kVideoHeight = 176;
constexpr uint32_t kVideoNeverEnds = 2;

class CVideoPlayer {
 public:
  CVideoPlayer() = default;
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  int32_t Open(const char* fileName, int32_t x, int32_t y, int32_t rate, uint32_t flags);
  void Start();
  int32_t GetWidth() const { return kVideoWidth; }
  int32_t GetHeight() const { return kVideoHeight; }
  int32_t GetCurrentFrame() const { return 0; }
  bool IsFinished() const;
  void Update();
  void Close();

  int32_t frameRate = 0;
  uint32_t flags = 0;
  int32_t x = 0;
  int32_t y = 0;
  // Play state: a buffering window and the start time (ms of game time).
  int32_t bufferedFrames = 0;
  uint32_t startTime = 0;
};

// One record of a cut-scene's event list; a duration of 0xFFFF ends the list.
struct CutSceneEvent {
  uint16_t duration;
  uint16_t textId;
  uint16_t kind;
  int16_t speaker;  // -1 none
};
// The event list of a chapter and level.
const CutSceneEvent* CutSceneEvents(int32_t chapter, int32_t level);
// The three speaker-portrait slots an event list gives (speaker + 49, each
// value once; 0xFFFF empty).
void SpeakerPortraits(const CutSceneEvent* events, uint16_t slots[3]);

class CVideoState : public CScreen {
 public:
  CVideoState(const char* baseName, int32_t value1, int32_t value2);
  ~CVideoState() override;
  int32_t IsType(int32_t type) override { return type == SCREEN_VIDEO; }
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;

  const char* baseName;
  int32_t value1;
  int32_t value2;
  CVideoPlayer* video = nullptr;
  uint32_t drawFlags = 1;
  CWorld* world = nullptr;
  const CutSceneEvent* events = nullptr;
};

// The video screen's picture: the menu background, its frame and the black
// video area in the middle.
void DrawVideoBackdrop(CUiGame* game);

// The end of the game: the video screen's picture with a line in its video
// area that says the game is finished and that a tap leads back to the main
// menu.
enum : int32_t { TEXT_GAME_COMPLETE = texts::kTextDemoFinished };

class CGameCompleteScreen : public CScreen {
 public:
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override { Finish(); }
  // Back to the main menu (the save screen above it while saving is enabled).
  void Finish();
};
