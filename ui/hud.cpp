// The HUD overlay of the game object: the health gauge, the status panel with
// its health bars, the boss bar, the control-switch banner, the companion's
// control hints, the soft keys, the quartered menu backdrop and the video
// requests of cut-scene screens.
#include "ui/hud.h"

#include <cstdio>
#include <cstring>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "ui/font.h"
#include "ui/module_image.h"
#include "ui/sprite.h"
#include "ui/touch_images.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr uint32_t kBarFill = 0xDE6207;
constexpr uint32_t kBarLight = 0xF8910D;
constexpr uint32_t kBarDark = 0x774402;
constexpr int32_t kHiddenPanel = -50;
// The frames the switch banner shows the name alone at rest (half a second
// at the phone's pace) before it asks for a tap, which it takes once its
// prompt has shown another half second: the name shows a second before an
// answer.
constexpr int32_t kBannerReadFrames = 8;
// Its "Tap to go on" then blinks over six frames: shown in the first four,
// so that a look at the banner finds it more often than not.
constexpr int32_t kBannerBlinkShown = 4;

CSprite* Bank(const CUiGame* game, int k) {
  return GameBank(game, k);
}

void Fill(CUiGame* game, uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  game->Surface().SetColor(colour);
  game->Surface().FillRect(x, y, w, h);
}

// The filled length of a bar w long for health out of its maximum; at least 1
// while there is any health.
int32_t FillLength(const CActor* actor, int32_t w) {
  const int32_t maximum = actor->GetMaxHealth();
  if (maximum <= 0 || actor->Health() <= 0) return 0;
  const int32_t f = static_cast<int32_t>(int64_t{actor->Health()} * w / maximum);
  return f < 1 ? 1 : f > w ? w : f;
}

}  // namespace

CSprite* GameBank(const CUiGame* game, int k) {
  return game->SpriteBanks() != nullptr && k >= 0 && k < kSpriteBankCount ? game->SpriteBanks()[k] : nullptr;
}

void DrawBandLine(CUiGame* game, uint32_t colour, int32_t y) {
  game->Surface().SetColor(colour);
  game->Surface().FillRect(0, y, build::FrameWidth(), 1);
}

void CUiGame::UpdateHealthGauge(int32_t health, int32_t maxHealth) {
  const int32_t h = health;
  const int32_t m = maxHealth;
  int32_t gauge = m > 0 ? h * 120 / m : 0;
  if (gauge > 120) gauge = 120;
  if (h > 0 && gauge < 5) gauge = 5;
  healthGauge = gauge;
  if (h > gaugeHealth) {
    gaugeTimer = 0;
    gainFlash = 16;
  } else if (h < gaugeHealth) {
    gaugeTimer = 0;
    lossFlash = 16;
  }
  gaugeHealth = h;
}

// The companion's controls follow her state and whether she carries a prop.
void CUiGame::UpdateCompanionControls() {
  if ((SwitchBanner() >= kBannerAsked && SwitchBanner() <= kBannerLeaving) || SwitchBanner() > kBannerGone)
    return;
  g_heroButtons = 1;
  const CActorLady* lady = world != nullptr ? world->Companion() : nullptr;
  const int32_t ladyState = lady != nullptr ? lady->State() : static_cast<int32_t>(LadyState::STAND);
  const bool carrying = lady != nullptr && lady->IsCarrying() != 0;
  switch (CompanionControls()) {
    case kCompanionControlsAsked:
      SetCompanionControls(kCompanionControlsEntering);
      g_heroButtons = 0;
      companionWords[0] = 70;
      hintFrame = 13;
      companionControlsPos = 10;
      break;
    case kCompanionControlsEntering:
      companionControlsPos -= 5;
      if (companionControlsPos < 11) {
        companionControlsPos = 10;
        SetCompanionControls(kCompanionControlsShown);
      }
      g_heroButtons = 0;
      hintFrame = 14;
      break;
    case kCompanionControlsLeaving:
      companionControlsPos += 5;
      if (companionControlsPos >= build::FrameHeight() + 20) {
        companionControlsPos = build::FrameHeight() + 20;
        SetCompanionControls(kCompanionControlsOff);
      }
      g_heroButtons = 0;
      hintFrame = 14;
      break;
    case kCompanionControlsShown:
      g_heroButtons = 0;
      if (hintBlink >= 0 && ++hintBlink >= 16) hintBlink = -1;
      if (hintBlink == -1) hintFrame = 14;
      if (ladyState != static_cast<int32_t>(LadyState::AIM) && !carrying &&
          (IsActionPressed(GAME_ACTION_UP) || IsActionPressed(GAME_ACTION_JUMP_LEFT) ||
           IsActionPressed(GAME_ACTION_JUMP_RIGHT))) {
        hintFrame = 15;
        hintBlink = 0;
      }
      if (ladyState != static_cast<int32_t>(LadyState::LEVITATE) && !carrying) {
        if (IsActionPressed(GAME_ACTION_GUARD)) {
          hintFrame = 16;
          hintBlink = 0;
        }
        if (hintFrame == 16 && ladyState != static_cast<int32_t>(LadyState::AIM)) hintFrame = 14;
      }
      break;
    case kCompanionControlsRiding:
      g_heroButtons = 1;
      companionWords[1] = 200;
      companionWords[2] = 60;
      break;
    default:
      break;
  }
  if (world != nullptr && world->HeroUnderControl()) hintFrame = 14;
}

bool CUiGame::IsSwitchBannerActive() const {
  return SwitchBanner() >= kBannerAsked && SwitchBanner() <= kBannerLeaving;
}

void CUiGame::StartSwitchBanner() {
  SetSwitchBanner(kBannerAsked);
}

void CUiGame::DrawSwitchBanner() {
  if (SwitchBanner() == kBannerNone || SwitchBanner() == kBannerGone) return;
  const int32_t h = build::FrameHeight() < 134 ? build::FrameHeight() - 71 : 62;
  DrawBandLine(this, kBandLight, 66);
  DrawBandLine(this, kBandLight, 69 + h);
  DrawBandLine(this, kBandDark, 67);
  DrawBandLine(this, kBandDark, 68 + h);
  const bool heroControlled = world == nullptr || world->HeroUnderControl();
  switch (SwitchBanner()) {
    case kBannerAsked:
      bannerX = build::FrameWidth() + 60;
      bannerStylusLifted = 0;
      bannerPromptShown = 0;
      bannerReady = 0;
      SetSwitchBanner(kBannerEntering);
      break;
    case kBannerEntering:
      bannerX -= 50;
      if (bannerX <= build::FrameWidth() / 2) {
        bannerX = build::FrameWidth() / 2;
        bannerBlink = 0;
        bannerReadFrames = kBannerReadFrames;
        SetSwitchBanner(kBannerAtRest);
      }
      break;
    case kBannerAtRest: {
      // At rest it names whom the player now leads a moment before it asks
      // for the tap. Its "Tap to go on" then blinks, and answers only what
      // was begun once it had shown for half a second: the weapon key
      // pressed since, or a touch begun since (the stylus seen up then). A
      // press meant for play as it came (a blow, a stream of sword taps, the
      // pad) does not take it away unread.
      if (bannerReadFrames > 0) {
        --bannerReadFrames;
        break;
      }
      ++bannerBlink;
      if (bannerBlink <= kBannerBlinkShown) {
        if (CSprite* font = Bank(this, 1))
          font->DrawTextById(texts::kTextTapToGoOn, build::FrameWidth() / 2,
                             build::FrameHeight() - build::Current().bannerPromptLift, 0x11, 0);
        if (!bannerPromptShown) {
          bannerPromptShown = 1;
          bannerPromptAt = GameTime();
        }
      } else if (bannerBlink > 5) {
        bannerBlink = 0;
      }
      // The pause key is one of the weapon's keys, but a pause is no
      // answer: it opens the pause menu over the banner, which still waits.
      const bool answered = bannerReady != 0 && ((IsActionPressed(GAME_ACTION_CHANGE_WEAPON) &&
                                                  !IsKeyPressed(GetActionKeys(GAME_ACTION_PAUSE, 0))) ||
                                                 (StylusIsDown() && bannerStylusLifted != 0));
      bannerReady = bannerPromptShown && GameTime() - bannerPromptAt >= kReadBeforePressMs ? 1 : 0;
      if (bannerReady && !StylusIsDown()) bannerStylusLifted = 1;
      if (answered) SetSwitchBanner(kBannerLeaving);
      break;
    }
    case kBannerLeaving:
      bannerX -= 50;
      if (bannerX < -59) {
        SetSwitchBanner(kBannerGone);
        if (heroControlled) {
          SetCompanionControls(kCompanionControlsLeaving);
          SetStatusPanel(kPanelToHero);
        } else {
          SetCompanionControls(kCompanionControlsAsked);
          SetStatusPanel(kPanelToCompanion);
        }
        return;
      }
      break;
    default:
      break;
  }
  if (SwitchBanner() >= kBannerEntering && SwitchBanner() <= kBannerLeaving) {
    if (CSprite* font = Bank(this, 9))
      font->DrawTextById(heroControlled ? texts::kTextTheHero : texts::kTextTheLady, bannerX, 99, 0x11, 0);
  }
}

void CUiGame::DrawStatusPanel() {
  if (world != nullptr && !world->MessageBoxClear()) return;
  const auto sliding = [](int32_t state) {
    return state == kPanelSlidingToCompanion || state == kPanelSlidingToHero;
  };
  const bool slid = sliding(StatusPanel());
  switch (StatusPanel()) {
    case kPanelCompanion:
      SetCompanionPanelOffset(0);
      g_heroButtons = 0;
      break;
    case kPanelHero:
      heroPanelOffset = 0;
      g_heroButtons = 1;
      break;
    case kPanelToCompanion:
      SetCompanionPanelOffset(kHiddenPanel);
      heroPanelOffset = 0;
      SetStatusPanel(kPanelSlidingToCompanion);
      break;
    case kPanelToHero:
      SetCompanionPanelOffset(0);
      heroPanelOffset = kHiddenPanel;
      SetStatusPanel(kPanelSlidingToHero);
      break;
    case kPanelSlidingToCompanion:
      if (heroPanelOffset > kHiddenPanel) {
        heroPanelOffset -= 5;
      } else if (CompanionPanelOffset() < 0) {
        SetCompanionPanelOffset(CompanionPanelOffset() + 5);
        if (CompanionPanelOffset() >= 0) SetStatusPanel(kPanelCompanion);
      }
      break;
    case kPanelSlidingToHero:
      if (CompanionPanelOffset() > kHiddenPanel) {
        SetCompanionPanelOffset(CompanionPanelOffset() - 5);
      } else if (heroPanelOffset < 0) {
        heroPanelOffset += 5;
        if (heroPanelOffset >= 0) SetStatusPanel(kPanelHero);
      }
      break;
    default:
      break;
  }
  // The panel that is (or becomes) shown: the companion's while its offset is
  // the higher one.
  const bool companionShown = CompanionPanelOffset() > heroPanelOffset;
  const int32_t o = companionShown ? CompanionPanelOffset() : heroPanelOffset;
  // While one panel slides away and the other in, the buttons show the set
  // of the panel in sight: never the hero's panel over her buttons, nor hers
  // over his.
  if (slid || sliding(StatusPanel())) g_heroButtons = companionShown ? 0 : 1;
  if (CSprite* panel = Bank(this, 22)) panel->DrawFrame(companionShown ? 12 : 7, 0, o, 0);

  int32_t length = 0;
  if (Profile() != nullptr) {
    if (Profile()->bonusHealth > 0) {
      bonusBarTarget = Profile()->bonusHealth * 6 / GetChestHealthBonus();
      if (Profile()->bonusSteps < bonusBarTarget) {
        ++Profile()->bonusSteps;
        Surface().SetColor(0xFF0000);
        for (int32_t k = 0; k < 3; ++k)
          Surface().DrawLine(build::FrameWidth() / 2 - 1 + k, build::FrameHeight() / 2 - 61,
                             Profile()->bonusSteps + 195 + k, o + 39);
        if (Profile()->bonusSteps >= bonusBarTarget && world != nullptr) {
          if (world->Hero() != nullptr) static_cast<CActor*>(world->Hero())->AddHealth(100000);
          if (world->Companion() != nullptr) static_cast<CActor*>(world->Companion())->AddHealth(100000);
        }
      }
    }
    length = Profile()->bonusSteps;
  }
  DrawHealthBars(74, o + 39, length + 108);
  if (Profile() != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", Profile()->levelCounter);
    if (CSprite* digits = Bank(this, 5)) digits->DrawString(text, 130, o + 48, 0, 0);
  }
}

// The boss bar shows the first living boss of the riding sequence, or
// outside riding the boss that made itself the world's bar holder.
void CUiGame::DrawHealthBars(int32_t x, int32_t y, int32_t w) {
  if (world == nullptr) return;
  if (CompanionPanelOffset() >= 0) {
    x -= 4;
    y -= 1;
    w -= 1;
  }
  const CActor* actor = world->IsRiding()              ? static_cast<const CActor*>(world->Rider())
                        : CompanionPanelOffset() < -30 ? static_cast<const CActor*>(world->Hero())
                                                       : static_cast<const CActor*>(world->Companion());
  if (actor != nullptr) {
    Fill(this, 0, x, y, w, 4);
    const int32_t f = FillLength(actor, w);
    Fill(this, kBarFill, x, y, f, 8);
    Fill(this, kBarLight, x, y, f, 2);
    Fill(this, kBarDark, x, y + 6, f, 2);
  }

  const CActor* boss = nullptr;
  if (world->IsRiding()) {
    const int32_t actorCount = world->ObjectCount(LIST_ACTORS);
    for (int32_t i = 0; i < actorCount && boss == nullptr; ++i) {
      const CActor* a = world->EnemyAt(i);
      if (a != nullptr && (a->Flags() & 0x80000000u) && a->Health() > 0 && a->Kind() == 16384) boss = a;
    }
  } else {
    boss = dynamic_cast<const CActor*>(world->BossBarHolder());
  }
  // The giant of kind 32768 shows its bar only in its first phase, the
  // fight (its boss word 1); walking its segment or standing it shows none.
  const auto* giant = boss != nullptr && boss->Kind() == 32768 ? dynamic_cast<const CEnemy*>(boss) : nullptr;
  const bool fighting = giant != nullptr && giant->BossParam() == 1;
  if (boss == nullptr || (boss->Kind() != 8192 && boss->Kind() != 16384 && !fighting)) return;
  const bool wideScheme = ControlScheme() == 2 || ControlScheme() == 8;
  const int32_t bw = wideScheme ? 159 : 106;
  const int32_t by = wideScheme ? 207 : 289;
  const int32_t bx = (build::FrameWidth() - bw) / 2;
  const int32_t f = FillLength(boss, bw);
  Fill(this, 0, bx, by, bw, 6);
  Fill(this, kBarFill, bx, by, f, 6);
  Fill(this, kBarLight, bx, by + 1, f, 1);
  Fill(this, kBarDark, bx, by + 2, f, 1);
}

void CUiGame::DrawSoftKeys(int left, int right, int hints, int altLeft, int leftToo, int altRight) {
  if (!left && !right) return;
  CSprite* icons = Bank(this, 12);
  if (icons == nullptr) return;
  int32_t rightFrame = altRight ? 19 : 4;
  int32_t leftFrame = altLeft ? 6 : 8;
  if (IsActionPressed(GAME_ACTION_MENU_BACK))
    ++rightFrame;
  else if (IsActionPressed(GAME_ACTION_PAUSE))
    ++leftFrame;
  if (right) {
    if (ControlScheme() == 2) {
      icons->DrawFrame(rightFrame, build::FrameWidth() - 76, 32, 0);
    } else if (ControlScheme() == 1) {
      if (hints)
        icons->DrawFrame(15, build::FrameWidth() - build::Current().softKeyHintRight, build::FrameHeight(),
                         0);
      icons->DrawFrame(rightFrame, build::FrameWidth() - build::Current().softKeyRight, build::FrameHeight(),
                       0);
    } else {
      icons->DrawFrame(rightFrame, 1, build::FrameHeight(), 0);
    }
  }
  if (left && leftToo) {
    if (ControlScheme() == 2) {
      icons->DrawFrame(leftFrame, build::FrameWidth() - 70, build::FrameHeight(), 0);
    } else if (ControlScheme() == 1) {
      if (hints) icons->DrawFrame(14, 2, build::FrameHeight(), 0);
      icons->DrawFrame(leftFrame, 2, build::FrameHeight(), 0);
    } else {
      icons->DrawFrame(leftFrame, 1, 30, 0);
    }
  }
}

void CUiGame::DrawBackdropQuarters() {
  if (Bank(this, 13) == nullptr) return;
  const int32_t x = build::FrameWidth() / 2 - 3, y = build::FrameHeight() / 2;
  const int32_t kPlaces[4][2] = {{0, 0}, {x, 0}, {0, y}, {x, y}};
  for (int k = 0; k < 4; ++k)
    if (CSprite* quarter = Bank(this, 13 + k)) quarter->DrawFrame(0, kPlaces[k][0], kPlaces[k][1], 0);
}

void CUiGame::DrawMenuBackground(int) {
  const build::Settings& settings = build::Current();
  if (settings.menuBackdropOpaque) {
    SetBlitMode(2);
    DrawBackdropQuarters();
    SetBlitMode(0);
  } else {
    DrawBackdropQuarters();  // under whatever blit mode is set
  }
  if (CSprite* frame = Bank(this, 17)) frame->DrawFrame(0, 0, settings.menuFrameY, 0);
}

const char* CUiGame::RequestVideo(const char* name) {
  std::memset(videoName, 0, sizeof videoName);
  if (name != nullptr) std::snprintf(videoName, sizeof videoName, "%s", name);
  videoState = kVideoAsked;
  return videoName;
}

void CUiGame::CancelVideo() {
  videoState = kVideoNone;
}

// No video is ever played here, so nothing sets it finished.
bool CUiGame::IsVideoFinished() const {
  return videoState == kVideoFinished;
}
