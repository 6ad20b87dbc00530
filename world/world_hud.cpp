// The world's 2D layer over the 3D scene: the HUD pass (chest progress,
// cut-scene bars and skip hint, pause icon, the framework's banner, companion
// controls and soft keys, the closing bars at level end), the message box
// with its speaker portraits and pages, the hint icons and the action prompts.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "render/rasterizer.h"
#include "world/hud_painter.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_internal.h"

namespace {

// Message box.
constexpr int32_t kPanelTop = 80;
constexpr int32_t kPanelHeight = 100;
constexpr int32_t kPanelTextDrop = 51;     // text centre below the panel's top
constexpr int32_t kPortraitDrop = 99;      // portrait anchor below the panel's top
constexpr int32_t kPortraitBankBase = 49;  // portrait bank = speaker + 49
constexpr int32_t kSpeakerCount = 5;       // speakers 0..4 have portraits
constexpr uint8_t kMessageAgeLimit = 50;
constexpr uint8_t kReadyAge = 21;
constexpr uint32_t kSkipBlockingKey = 0x200000;
// At most 10 pages of 4 lines; a longer text is cut.
constexpr int32_t kMaxMessageLines = kMessagePageCapacity * kMessagePageLines;

// HUD pass.
constexpr int32_t kSkipHintFontBank = 1;
constexpr int32_t kCutSceneBar = 66;
constexpr int32_t kPauseIconFrame = 44;
constexpr int32_t kPauseIconTop = 40;
constexpr int32_t kCornerScheme = 8;  // this control scheme puts the pause icon in the corner
constexpr int32_t kChestBank = 37;
constexpr int32_t kChestPhases[3] = {0, 2, 1};
constexpr int32_t kChestParts = 3;
constexpr int32_t kLetterboxStart = 66;
constexpr int32_t kLetterboxStep = 5;

// Prompts.
constexpr int32_t kPromptStep = 250;
constexpr int32_t kMashPress = 1000;
constexpr int32_t kGaugeFull = 10000;
constexpr int32_t kTimerFrames = 50;
constexpr int32_t kBalanceBar = 165;
constexpr int32_t kBalanceMarker = 166;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

// Hero states the box and the mash prompt look at.

int32_t FrameW() {
  return build::Current().frameWidth;
}
int32_t FrameH() {
  return build::Current().frameHeight;
}

// -1 or 1, as the first or second value of a draw of 0 or 1 (its low bit is
// bit 16 of the generator's next state).
int32_t RandomDirection(CWorldGame* game) {
  return game->Random(0, 1) == 0 ? -1 : 1;
}

}  // namespace

// The panels of the HUD that work on the level's state.
struct CWorld::HudPanels {
  static IHudPainter& PainterOf(const CWorld& world);
  static int32_t Portrait(const CWorld& world, int32_t speaker);
  static void LayOutPages(CWorld& world, const char* text, int32_t width);
  static void DrawPage(CWorld& world, int32_t x, int32_t y, int32_t width);
  static void DrawMessageSlot(CWorld& world, int slot);
  static void DrawChestProgress(CWorld& world);
  static void DrawClosingBars(CWorld& world);
};

IHudPainter& CWorld::HudPanels::PainterOf(const CWorld& world) {
  static CNoHudPainter none;
  return world.painter != nullptr ? *world.painter : none;
}

namespace {

// The two colours of the banner and page bands.
constexpr uint32_t kBandLight = 0x05DCF6;
constexpr uint32_t kBandDark = 0x037582;

// A white 101 x 11 outline with a red bar of `length` (0..100) inside it.
void DrawGauge(IHudPainter& painter, int32_t x, int32_t y, int32_t length) {
  painter.DrawRect(kWhite, x, y, 100, 10);
  if (length > 0) painter.FillRect(kRed, x + 1, y + 1, length, 10);
}

// The balance bar with its marker sway/100 pixels off the middle.
void DrawBalance(IHudPainter& painter, int32_t bank, int32_t x, int32_t y, int32_t sway) {
  painter.DrawFrame(bank, kBalanceBar, x, y, 0);
  painter.DrawFrame(bank, kBalanceMarker, x + 100 + sway / 100, y - 2, 0);
}

void PlayLooped(IHudPainter& painter, int32_t bank, int32_t anim, int32_t x, int32_t y, int32_t channel) {
  painter.PlayAnimation(bank, anim, 1, x, y, 0, channel);
}

// The hint icons (a hint record's icon number, its animation in the hint
// bank) that teach the jump button: the level draws none of them, the jump
// button blinks in their place.
constexpr int32_t kJumpButtonHints[] = {2, 21, 22, 23, 29, 47, 48};

bool LightsTouchButton(int32_t icon) {
  return std::find(std::begin(kJumpButtonHints), std::end(kJumpButtonHints), icon) !=
         std::end(kJumpButtonHints);
}

}  // namespace

// The portrait bank of a speaker 0..4, when the box wants it and it is
// loaded; -1 otherwise.
int32_t CWorld::HudPanels::Portrait(const CWorld& world, int32_t speaker) {
  if (speaker < 0 || speaker >= kSpeakerCount) return -1;
  const int32_t bank = speaker + kPortraitBankBase;
  for (int i = 0; i < 3; ++i) {
    const uint16_t wanted = world.game->HudMark(i);
    if (wanted == bank) return PainterOf(world).HasBank(bank) ? bank : -1;
  }
  return -1;
}

// Lays the text out into pages: line breaks for '^', the action keys
// expanded, wrapped to the width in the message font (as it stands when the
// font is missing), then cut into pages of 4 lines.
void CWorld::HudPanels::LayOutPages(CWorld& world, const char* text, int32_t width) {
  world.FreeMessagePages();
  world.pagesBuilt = 1;
  world.pageCount = 0;
  world.page = 0;
  std::fill(std::begin(world.pageStarted), std::end(world.pageStarted), 0);
  char* broken = CopyWithLineBreaks(text);
  if (broken == nullptr) return;
  const char* expanded = ExpandActionKeys(broken, 0, 0);
  char* wrapped = PainterOf(world).InsertLineBreaks(kLevelMessageFontBank, expanded, width);
  const char* laid = wrapped != nullptr ? wrapped : expanded;

  // Every line ends at a line break; a last line without one counts too.
  int32_t starts[kMaxMessageLines];
  int32_t ends[kMaxMessageLines];
  int32_t lines = 0;
  for (int32_t i = 0, start = 0; lines < kMaxMessageLines; ++i) {
    if (laid[i] != '\n' && laid[i] != 0) continue;
    if (laid[i] == 0 && i == start) break;
    starts[lines] = start;
    ends[lines] = i;
    ++lines;
    if (laid[i] == 0) break;
    start = i + 1;
  }

  const int32_t count = (lines + kMessagePageLines - 1) / kMessagePageLines;
  world.pages = static_cast<char**>(GameAlloc(sizeof(char*) * kMessagePageCapacity));
  if (world.pages != nullptr) {
    for (int32_t p = 0; p < count; ++p) {
      const int32_t first = p * kMessagePageLines;
      const int32_t last = std::min(first + kMessagePageLines, lines) - 1;
      const size_t length = static_cast<size_t>(ends[last] - starts[first]);
      char* text = static_cast<char*>(GameAlloc(length + 1));
      if (text == nullptr) break;
      std::memcpy(text, laid + starts[first], length);
      world.pages[p] = text;
      world.pageCount = p + 1;
    }
  }
  GameFree(wrapped);
  GameFree(broken);
  world.NotePages();
}

// The page in the message font, starting in the colour it started in the
// first time it was drawn (colour codes change the font's palette as it
// draws and leave it changed).
void CWorld::HudPanels::DrawPage(CWorld& world, int32_t x, int32_t y, int32_t width) {
  IHudPainter& painter = PainterOf(world);
  const int32_t p = world.page;
  if (!painter.HasBank(kLevelMessageFontBank) || world.pages == nullptr || p < 0 || p >= world.pageCount ||
      world.pages[p] == nullptr)
    return;
  if (!world.pageStarted[p]) {
    world.pageStarted[p] = 1;
    world.pagePalette[p] = painter.PaletteIndex(kLevelMessageFontBank);
  } else {
    painter.SetPalette(kLevelMessageFontBank, world.pagePalette[p]);
  }
  painter.DrawParagraph(kLevelMessageFontBank, world.pages[p], x, y, width,
                        IHudPainter::kAlignCentre | IHudPainter::kAlignMiddle);
}

// One speaker slot's panel: frame lines, portrait and the current page.
void CWorld::HudPanels::DrawMessageSlot(CWorld& world, int slot) {
  IHudPainter& painter = PainterOf(world);
  const int32_t speaker = world.messageSpeaker[slot];
  const bool narrator = speaker == kNarrator;
  const int32_t portrait = narrator ? -1 : Portrait(world, speaker);
  // Speakers without a portrait (or whose portrait is not loaded) are skipped.
  if (!narrator && portrait < 0) return;

  const int32_t W = FrameW();
  const int32_t H = FrameH();
  const build::Settings& settings = build::Current();
  const int32_t y = world.messageLow[slot] ? H - settings.hudLowPanelBottom : kPanelTop;
  const int32_t height = std::min(kPanelHeight, H - settings.hudPanelBottomMargin - y);
  painter.DrawBandLine(kBandLight, y - 2);
  painter.DrawBandLine(kBandDark, y - 1);
  painter.DrawBandLine(kBandDark, y + height);
  painter.DrawBandLine(kBandLight, y + height + 1);
  // The panel between the lines is left as the scene drew it.

  int32_t textX = W / 2;
  int32_t textWidth = W - 10;
  if (!narrator) {
    const int32_t w = painter.FrameModuleWidth(portrait, 0, 0);
    textWidth = W - w - 10;
    if (world.messageSide[slot] == 0) {
      textX = (W - w) / 2;
      painter.DrawFrame(portrait, 0, W, y + kPortraitDrop, IHudPainter::kMirrorX);
    } else {
      textX = (W + w) / 2;
      painter.DrawFrame(portrait, 0, 0, y + kPortraitDrop, 0);
    }
  }
  if (world.messageState > 0 && !world.pagesBuilt) LayOutPages(world, world.messageText[slot], textWidth);
  DrawPage(world, textX, y + kPanelTextDrop, textWidth);
}

// The chest progress display: the phase's animation of the parts found,
// restarted at its last frame with the next phase; after the third phase
// the display stops.
void CWorld::HudPanels::DrawChestProgress(CWorld& world) {
  if (!world.chestProgressActive) return;
  IHudPainter& painter = PainterOf(world);
  const int32_t index = world.chestProgressPhase;
  const int32_t parts = world.chestProgressParts;
  const int32_t anim = index >= 0 && index < 3 && parts >= 0 && parts < kChestParts
                           ? kChestPhases[index] * kChestParts + parts
                           : -1;
  // Without its bank or animation the display has nothing to show and stops.
  const int32_t length = anim >= 0 ? painter.AnimationLength(kChestBank, anim) : 0;
  if (length == 0) {
    world.chestProgressActive = 0;
    world.chestProgressPhase = 0;
    return;
  }
  painter.PlayAnimation(kChestBank, anim, 0, FrameW() / 2, FrameH() / 2, 0, 0);
  const int32_t current = painter.AnimationFrame(kChestBank, anim);
  if (current < 0 || current < length - 1) return;
  painter.RewindAnimation(kChestBank, anim);
  world.chestProgressPhase = index + 1;
  if (world.chestProgressPhase == 2 && ++world.chestProgressParts >= kChestParts)
    world.chestProgressParts = 0;
  if (world.chestProgressPhase > 2) {
    world.chestProgressPhase = 0;
    world.chestProgressActive = 0;
  }
}

// The closing bars at level end: they start 66 high and grow by 5 a frame
// from the top and the bottom until they meet; the frame in which they have
// met (still drawn) sets the closed state.
void CWorld::HudPanels::DrawClosingBars(CWorld& world) {
  const int32_t W = FrameW();
  const int32_t H = FrameH();
  if (world.letterboxState == 0) {
    world.letterboxHeight = kLetterboxStart;
    world.letterboxState = 1;
    return;
  }
  if (world.letterboxState != 1) return;
  if (world.letterboxHeight < H / 2 + 5)
    world.letterboxHeight += kLetterboxStep;
  else
    world.letterboxState = 2;
  const int32_t h = std::clamp(world.letterboxHeight, 0, H);
  PainterOf(world).FillRect(0, 0, 0, W, h);
  PainterOf(world).FillRect(0, 0, H - h, W, h);
}

// --- message box ---------------------------------------------------------------

void CWorld::ShowMessage(int32_t textId, int32_t side, int32_t speaker, int32_t twoSpeakers, int32_t low) {
  const char* text = textId == -1 ? "" : GetText(textId);
  OpenMessageBox(text, side, speaker, twoSpeakers, low);
  FreeMessagePages();
  // A new message starts in the font's first colour.
  HudPanels::PainterOf(*this).SetPalette(kLevelMessageFontBank, 0);
}

void CWorld::OpenMessageBox(const char* text, int32_t side, int32_t speaker, int32_t twoSpeakers,
                            int32_t low) {
  messageState = 1;
  messageAge = 0;
  messageSkip = 0;
  messageReady = 0;
  int slot = 0;
  if (twoSpeakers) {
    messageText[0] = messageText[1] = nullptr;
    if (messageSpeaker[0] >= 0 && messageSpeaker[0] != static_cast<int8_t>(speaker)) slot = 1;
  } else {
    messageSpeaker[1] = -1;
    if (game != nullptr) {
      game->ClearHudMarks();
      if (speaker >= 0 && speaker < kSpeakerCount)
        game->SetHudMark(0, static_cast<uint16_t>(speaker + kPortraitBankBase));
    }
  }
  messageText[slot] = text;
  messageSide[slot] = static_cast<uint8_t>(side);
  messageSpeaker[slot] = static_cast<int8_t>(speaker);
  messageLow[slot] = static_cast<uint8_t>(low);
}

void CWorld::CloseMessage() {
  if (messageState == 0) return;
  messageState = -1;
  messageRunOn = 0;
}

void CWorld::FreeMessagePages() {
  if (pages != nullptr) {
    for (int32_t p = 0; p < kMessagePageCapacity; ++p) GameFree(pages[p]);
    GameFree(pages);
    pages = nullptr;
  }
  pageCount = -1;
  pagesBuilt = 0;
  NotePages();
}

void CWorld::NotePages() {
  // The level's rules for the actions read it with the frame's keys.
  if (game != nullptr) game->NoteMessagePage(HasMessagePage());
}

void CWorld::UpdateMessageBox() {
  if (messageState < 0) {
    messageState = 0;
    DrawMessageBox();
  } else if (messageState > 0) {
    DrawMessageBox();
  }
}

void CWorld::FrameMessageBox() {
  if (cutScene != 0 || messageFlag != 0) {
    messageFlag = 0;
    UpdateMessageBox();
  } else if (messageState != 0) {
    if (messageState < 0) messageState = 0;
    DrawMessageBox();
  }
}

bool CWorld::MessageReadable() {
  return messageState > 0 && messageAge > 0 && GameClock() - messageShownAt >= kReadBeforePressMs;
}

bool CWorld::HasMessagePage() const {
  return pageCount > 0 && page >= 0 && page < pageCount;
}

void CWorld::DrawMessageBox() {
  if (game == nullptr) return;
  if (messageAge == 0) messageShownAt = GameClock();
  if (messageAge < kMessageAgeLimit) ++messageAge;
  if (messageAge >= kReadyAge && !SequenceRuns()) messageReady = 1;
  if (messageRunOn > 0) --messageRunOn;
  const int32_t heroState = HeroState(*this);
  if (messageSkip && (heroState == +PlayerState::DEAD || heroState == +PlayerState::SCRIPT_DEAD))
    hero->SkipDeathWait();

  for (int slot = 0; slot < 2; ++slot)
    if (messageText[slot] != nullptr) HudPanels::DrawMessageSlot(*this, slot);

  // A message that has not yet been read takes no press: the back key (or
  // the X) pressed as it came was meant for what was there before.
  if (MessageReadable() && IsActionPressed(GAME_ACTION_MENU_BACK) && !IsKeyPressed(kSkipBlockingKey)) {
    messageSkip = 1;
    // The back key on a message skips the sequence that shows it.
    if (sequencer.running != 0) sequencer.Finish();
    FreeMessagePages();
    if (messageState > 0) messageRunOn = 0;
    messageState = 0;
  }
}

char* CopyWithLineBreaks(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(GameAlloc(n + 1));
  if (copy == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) copy[i] = text[i] == '^' && text[i + 1] != '{' ? '\n' : text[i];
  return copy;
}

// --- HUD pass --------------------------------------------------------------------

// The cut-scene's black bands: one at the top, the other the build's distance
// above the bottom (in the portrait build above the touch controls).
void CWorld::DrawLetterbox() {
  IHudPainter& hud = HudPanels::PainterOf(*this);
  const int32_t W = FrameW();
  hud.FillRect(0, 0, 0, W, kCutSceneBar);
  hud.FillRect(0, 0, FrameH() - build::Current().hudCutSceneBarBottom, W, kCutSceneBar);
}

void CWorld::DrawHud() {
  if (game == nullptr) return;
  const int32_t W = FrameW();
  const int32_t H = FrameH();
  const build::Settings& settings = build::Current();
  HudPanels::DrawChestProgress(*this);
  IHudPainter& hud = HudPanels::PainterOf(*this);
  hud.DrawSwitchBanner();
  if (!SequenceRuns()) {
    hud.UpdateCompanionControls();
    if (!SequenceRuns() && letterboxState != 1) {
      if (game->ControlScheme() == kCornerScheme)
        hud.DrawFrame(settings.hudPauseBank, kPauseIconFrame, 1, 1, 0);
      else
        hud.DrawFrame(settings.hudPauseBank, kPauseIconFrame, W - settings.hudPauseRight, kPauseIconTop, 0);
    }
  } else {
    DrawLetterbox();
  }
  if (messageState > 0) hud.DrawSoftKeys(1, 1, 0, 1, HasMessagePage() ? 1 : 0, 0);
  if (SequenceRuns() && messageState <= 0 && hud.HasBank(kSkipHintFontBank))
    hud.DrawString(kSkipHintFontBank, ExpandActionKeys(GetText(texts::kTextSkipHint), 0, 0), W / 2,
                   H - settings.hudSkipTextBottom, IHudPainter::kAlignCentre | IHudPainter::kAlignBottom);
  HudPanels::DrawClosingBars(*this);
}

// --- hint icons -----------------------------------------------------------------

void CWorld::DrawHintIcons() {
  int32_t recordCount = 0;
  LevelRecord* records = Records(&recordCount);
  IHudPainter& hud = HudPanels::PainterOf(*this);
  const int32_t bank = build::Current().hudIconBank;
  const bool canProject = renderer != nullptr && renderer->matrices.top != nullptr;
  const int32_t count = std::min(hintCount, kHintEntryCapacity);
  for (int32_t i = 0; i < count; ++i) {
    HintEntry* entry = hintEntries[i];
    // Only records of the level's own table.
    if (entry == nullptr || records == nullptr || std::less<const LevelRecord*>()(entry->record, records) ||
        !std::less<const LevelRecord*>()(entry->record, records + recordCount))
      continue;
    const LevelRecord& record = *entry->record;
    if (record.flags & kRecordDisabled) continue;
    // Icons beyond the bank's 50 are skipped.
    if (entry->icon < 0 || entry->icon >= kHintIconCount) continue;
    if (canProject) renderer->ProjectPoint(record.x, record.y, record.z, &entry->screenX, &entry->screenY);
    if (LightsTouchButton(entry->icon)) {
      if (!entry->seen && g_jumpBlink < 0) {
        g_jumpBlink = 0;
        entry->seen = 1;
      }
      continue;
    }
    PlayLooped(hud, bank, entry->icon, entry->screenX, entry->screenY, entry->order);
    g_jumpBlink = -1;
  }
}

// --- action prompts ---------------------------------------------------------------

void CWorld::ShowPrompt(int32_t x, int32_t y, int32_t kind, int32_t iconFrame) {
  promptX = x;
  promptY = y;
  promptKind = kind;
  switch (kind) {
    case PROMPT_BALANCE:
    case PROMPT_SWAY:
      swayValue = 0;
      swayDirection = 0;
      break;
    case PROMPT_MASH:
      mashValue = 0;
      break;
    case PROMPT_ICON:
      promptFrame = iconFrame;
      mashValue = 0;
      break;
    case PROMPT_TIMER:
      promptTimer = 0;
      break;
    default:
      break;
  }
}

void CWorld::ClearPrompt() {
  promptKind = PROMPT_NONE;
}

void CWorld::DrawPrompt() {
  if (game == nullptr) return;
  IHudPainter& hud = HudPanels::PainterOf(*this);
  const int32_t bank = build::Current().hudIconBank;
  const int32_t x = promptX;
  const int32_t y = promptY;
  switch (promptKind) {
    case PROMPT_BALANCE:
      DrawBalance(hud, bank, x, y, swayValue);
      if (IsActionHeld(GAME_ACTION_LEFT) || IsActionHeld(GAME_ACTION_RIGHT)) {
        if (swayDirection == 0) swayDirection = RandomDirection(game);
        swayValue = std::clamp(swayValue + swayDirection * kPromptStep, -kGaugeFull, kGaugeFull);
      } else if (swayDirection != 0) {
        swayValue -= swayDirection * kPromptStep;
        // Back in the middle: the sway settles.
        if (swayValue * swayDirection <= 0) {
          swayValue = 0;
          swayDirection = 0;
        }
      }
      break;
    case PROMPT_MASH:
      DrawGauge(hud, x, y, mashValue * 100 / kGaugeFull);
      if (IsActionPressed(GAME_ACTION_ATTACK))
        mashValue = std::min(mashValue + kMashPress, kGaugeFull);
      else
        mashValue = std::max(mashValue - kPromptStep, 0);
      PlayLooped(hud, bank, 5, x + 50, y - 45, 0);
      if (HeroState(*this) != +PlayerState::GRABBED_BY_BOSS) {
        promptKind = PROMPT_NONE;
        mashValue = 0;
      }
      break;
    case PROMPT_ICON:
      PlayLooped(hud, bank, promptFrame, x + 50, y - 25, 0);
      break;
    case PROMPT_TIMER:
      if (promptTimer < kTimerFrames) ++promptTimer;
      DrawGauge(hud, x, y, (kTimerFrames - promptTimer) * 100 / kTimerFrames);
      break;
    case PROMPT_SWAY:
      DrawBalance(hud, bank, x, y, swayValue);
      if (IsActionPressed(GAME_ACTION_LEFT)) {
        swayValue = std::max(swayValue - kPromptStep, -kGaugeFull);
        swayDirection = -1;
      } else if (IsActionPressed(GAME_ACTION_RIGHT)) {
        swayValue = std::min(swayValue + kPromptStep, kGaugeFull);
        swayDirection = 1;
      } else {
        if (swayDirection == 0) swayDirection = RandomDirection(game);
        swayValue = std::clamp(swayValue + swayDirection * kPromptStep, -kGaugeFull, kGaugeFull);
      }
      PlayLooped(hud, bank, 4, x - 20, y + 10, 0);
      PlayLooped(hud, bank, 6, x + 220, y + 10, 0);
      break;
    default:
      break;
  }
}
