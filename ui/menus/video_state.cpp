/*
 * Runs the cut-scene screen between levels and the game-complete screen. CVideoState::OnEnter
 * makes a CVideoPlayer, which only hands the file name to the game and keeps time, then draws the
 * backdrop, fills the three HUD portrait marks from the level's event list and asks for the next
 * level's text bank. Update waits for the block action or the video's end, then starts the next
 * level or, with no next chapter, puts CGameCompleteScreen in its place, whose Finish returns to
 * the main menu.
 */
#include "ui/menus/video_state.h"

#include <cstdio>

#include "core/alloc.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/menu_world.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr uint16_t kEmptySlot = 0xFFFF;
constexpr uint16_t kListEnd = 0xFFFF;
constexpr int32_t kPortraitBase = 49;
constexpr int32_t kVideoFrameRate = 20;
constexpr int32_t kFrameSprite = 5;
// A next chapter of this value means no level follows: Update goes to the game-complete screen and
// OnEnter loads the current level's text bank.
constexpr int32_t kNoNextChapter = 255;
constexpr int32_t kFirstLevelTextBank = 2;
// The game-complete line keeps this far inside the video area's sides.
constexpr int32_t kTextMargin = 24;

// An event of duration 1 that carries only a speaker; -1 means none.
constexpr CutSceneEvent E(int16_t speaker) {
  return CutSceneEvent{1, 0, 0, speaker};
}
constexpr CutSceneEvent kEnd = {kListEnd, 0, 0, -1};

constexpr CutSceneEvent kChapter1Level2[] = {E(-1), E(0), E(3), E(3),  E(3), E(3), E(3), E(0),
                                             E(3),  E(3), E(3), E(3),  E(3), E(3), E(3), E(3),
                                             E(3),  E(3), E(3), E(-8), E(3), kEnd};
constexpr CutSceneEvent kChapter13[] = {E(-1), E(21), E(0), E(-1), E(0), kEnd};
constexpr CutSceneEvent kChapter8Level3[] = {E(-1), kEnd};
constexpr CutSceneEvent kOther[] = {E(-1), E(10), E(10), E(-1), kEnd};

}  // namespace

// --- CVideoPlayer ---------------------------------------------------------------

void* CVideoPlayer::operator new(size_t size) noexcept {
  // A noexcept operator new, so a failed GameAlloc makes the new expression give nullptr, which
  // OnEnter checks.
  return GameAlloc(size);
}
void CVideoPlayer::operator delete(void* block) {
  GameFree(block);
}

int32_t CVideoPlayer::Open(const char* fileName, int32_t atX, int32_t atY, int32_t rate, uint32_t openFlags) {
  frameRate = rate;
  flags = openFlags;
  x = atX;
  y = atY;
  // Open only passes the file name on to the game and always reports success.
  if (RunningUiGame() != nullptr) RunningUiGame()->RequestVideo(fileName);
  return 0;
}

void CVideoPlayer::Start() {
  bufferedFrames = 0;
  startTime = RunningUiGame() != nullptr ? RunningUiGame()->GameTime() : 0;
}

bool CVideoPlayer::IsFinished() const {
  if (flags & kVideoNeverEnds) return false;
  return RunningUiGame() != nullptr && RunningUiGame()->IsVideoFinished();
}

void CVideoPlayer::Update() {
  // Keeps a window of frames ahead of the play time; nothing is shown.
  const uint32_t now = RunningUiGame() != nullptr ? RunningUiGame()->GameTime() : startTime;
  // The frame period is 1000 / frameRate whole ms: at 20 fps it is 50 ms, so 230 ms after Start
  // gives due 4 and a window of 5. The window only grows; a zero rate keeps it at 1.
  const int32_t due = frameRate > 0 ? static_cast<int32_t>((now - startTime) / (1000u / frameRate)) : 0;
  if (bufferedFrames < due + 1) bufferedFrames = due + 1;
}

void CVideoPlayer::Close() {
  if (RunningUiGame() != nullptr) RunningUiGame()->CancelVideo();
}

// --- cut-scene event lists ----------------------------------------------------------

const CutSceneEvent* CutSceneEvents(int32_t chapter, int32_t level) {
  // Chapter 13 matches at any level; every other chapter and level gets kOther.
  if (chapter == 1 && level == 2) return kChapter1Level2;
  if (chapter == 13) return kChapter13;
  if (chapter == 8 && level == 3) return kChapter8Level3;
  return kOther;
}

void SpeakerPortraits(const CutSceneEvent* events, uint16_t slots[3]) {
  slots[0] = slots[1] = slots[2] = kEmptySlot;
  int32_t filled = 0;
  // Stops at the list end, on a null list, or once three slots are filled; later speakers are
  // dropped.
  for (const CutSceneEvent* e = events; e != nullptr && e->duration != kListEnd && filled < 3; ++e) {
    if (e->speaker == -1) continue;
    // Traced on kChapter1Level2: speakers 0, 3 and -8 give slots 49, 52 and 41, repeats skipped.
    const uint16_t slot = static_cast<uint16_t>(e->speaker + kPortraitBase);
    bool present = false;
    for (int32_t i = 0; i < filled; ++i) present = present || slots[i] == slot;
    if (!present) slots[filled++] = slot;
  }
}

// --- CVideoState ----------------------------------------------------------------------

CVideoState::CVideoState(const char* name, int32_t first, int32_t second)
    : baseName(name), value1(first), value2(second) {}

// The game's video request is cancelled before the player is freed through GameFree.
CVideoState::~CVideoState() {
  if (video != nullptr) video->Close();
  delete video;
}

void DrawVideoBackdrop(CUiGame* g) {
  g->DrawMenuBackground(1);
  if (CSprite* frame = MenuBank(g, kBankBackdrop))
    frame->DrawFrame(kFrameSprite, build::FrameWidth() / 2, build::FrameHeight() / 2, 0);
  g->Surface().SetColor(0);
  g->Surface().FillRect((build::FrameWidth() - kVideoWidth) / 2, (build::FrameHeight() - kVideoHeight) / 2,
                        kVideoWidth, kVideoHeight);
}

// Returns -1 when the player cannot be allocated; the video member stays for the destructor in any
// case.
int32_t CVideoState::OnEnter() {
  CUiGame* g = game;
  video = new CVideoPlayer;
  if (video == nullptr) return -1;
  char fileName[64];
  std::snprintf(fileName, sizeof fileName, "%s.mp4", baseName != nullptr ? baseName : "");
  if (video->Open(fileName, (build::FrameWidth() - kVideoWidth) / 2,
                  (build::FrameHeight() - kVideoHeight) / 2, kVideoFrameRate, 0) != 0)
    return -2;
  DrawVideoBackdrop(g);
  video->Start();
  events = CutSceneEvents(g->Chapter(), g->Level());
  world = g->World();
  CloseWorldMessage(world);
  uint16_t marks[3];
  SpeakerPortraits(events, marks);
  for (int i = 0; i < 3; ++i) g->SetHudMark(i, marks[i]);
  int32_t chapter = g->Chapter();
  int32_t level = g->Level();
  // The text bank is for the level that follows, as the world names it.
  if (world != nullptr && world->NextChapter() != kNoNextChapter) {
    chapter = world->NextChapter();
    level = world->NextLevel();
  }
  if (g->StringTable() != nullptr) {
    // The bank is the level number plus 2; a bank outside the table is skipped, but the pack load
    // still runs.
    const int32_t bank = g->GetLevelNumber(chapter, level) + kFirstLevelTextBank;
    if (bank >= 0 && bank < kStringBankCount) g->StringTable()->wanted[bank] = 1;
    (void)g->StringTable()->LoadLanguagePack(1);  // a failed load keeps the texts held
  }
  ResetMessageIndices(world);
  return 0;
}

void CVideoState::Render() {
  game->Surface().SetClip(0, 0, build::FrameWidth(), build::FrameHeight());
  DrawVideoBackdrop(game);
  // drawFlags starts at 1: the first Render clears bit 1, the next Update sets it to 6, and from
  // then on each Render advances the player through bit 2.
  drawFlags &= ~1u;
  if ((drawFlags & 2) && video != nullptr) video->Update();
}

void CVideoState::Update() {
  CUiGame* g = game;
  if ((drawFlags & 1) == 0) drawFlags = 6;
  const bool ended = video != nullptr && video->IsFinished();
  // Only the block action or the game reporting the video finished ends the screen; this player is
  // opened without kVideoNeverEnds.
  if (!IsActionPressed(GAME_ACTION_BLOCK) && !ended) return;
  if (g->SoundManager() != nullptr) g->SoundManager()->StopAll();
  // The level reached is recorded from the current chapter and level before the world's next one
  // is started.
  if (g->Profile() != nullptr) g->Profile()->RecordLevelReached(g->Chapter(), g->Level());
  CWorld* w = world;
  // A missing world also ends the game here.
  if (w == nullptr || w->NextChapter() == kNoNextChapter) {
    g->ReplaceScreen(new CGameCompleteScreen);  // this screen is gone now
    return;
  }
  g->StartLevel(w->NextChapter(), w->NextLevel());
  g->ReplaceScreen(new CLoadingScreen(1, 0, 0));
}

// --- CGameCompleteScreen --------------------------------------------------------------

int32_t CGameCompleteScreen::OnEnter() {
  (void)game->LeaveLevel();  // a failed pack load keeps the texts held
  return 0;
}

void CGameCompleteScreen::Update() {
  // The change-weapon action, or a released touch zone, ends the screen.
  if (IsActionPressed(GAME_ACTION_CHANGE_WEAPON)) Finish();
}

void CGameCompleteScreen::Render() {
  CUiGame* g = game;
  g->Surface().SetClip(0, 0, build::FrameWidth(), build::FrameHeight());
  DrawVideoBackdrop(g);
  if (CSprite* font = MenuBank(g, kBankItemFont))
    font->DrawParagraph(GetText(TEXT_GAME_COMPLETE), build::FrameWidth() / 2, build::FrameHeight() / 2,
                        kVideoWidth - kTextMargin, kAlignCentre | kAlignMiddle);
}

void CGameCompleteScreen::Finish() {
  CUiGame* g = game;
  // The completed bit is set before the saving screen goes on the stack.
  if (g->Profile() != nullptr) g->Profile()->unlockMask |= kUnlockCompletedBit;
  // The screens above the main menu go (this one first); a new main menu
  // only when none is left.
  if (CMenuScreen* menu = ReturnToMainMenu(g, MAIN_MENU_BELOW)) menu->SetFocus(1);
  // Pushed above the returned main menu, so the saving screen runs first.
  if (g->SavingEnabled()) g->PushScreen(new CSavingScreen(0));
}
