#include "ui/boot_screen.h"

#include "core/game.h"
#include "core/profile.h"
#include "sound/sound_manager.h"
#include "ui/menus/language_menu.h"
#include "ui/title_screen.h"

void CBootScreen::Update() {
  CGame* g = game;
  if (g->soundManager != nullptr && g->soundManager->LoadSounds() != -3) g->soundManager->StartThread();
  g->LoadSpriteBanksAtBoot();
  const int language = g->profile != nullptr ? g->profile->language : kLanguageNotChosen;
  if (language < 0 || language > 4) {
    g->ReplaceScreen(new CLanguageMenu(1));
    return;
  }
  g->SetLanguage(language);
  g->ReplaceScreen(new CTitleScreen);
}
