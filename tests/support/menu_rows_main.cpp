// menu_rows BUILD FOLDER: where the menus lay out their rows, for the whole
// runs to tap a row by its place in its menu (menu_row_point and menu_tap in
// headless_run.cmake). BUILD is a program's name (Karvessa, _Karvessa,
// TKarvessa); FOLDER holds the data set the run plays (its sprite banks give
// the rows' heights). Nothing is written there.
//
// The first line is "frame W H", the build's frame. Then each menu is opened
// on a fresh game as the front end opens it (with the touch scheme every
// build starts in), and each row it shows is printed as "MENU ROW X0 Y0 X1
// Y1": its touch zone in frame pixels (both corners within it), the rows
// counted from 1 from the top. The menus:
//   language     the language menu of the first start
//   main         the main menu while no game can be continued (New game first)
//   main_saved   the main menu with a game to continue (Continue first)
//   options, difficulty, help
//   pause        the pause menu
//   dialog       a yes/no question (quit, back to the menu, restart, retry,
//                the sound question): row 1 Yes, row 2 No
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/data_path.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "platform/window.h"
#include "ui/menus/difficulty_menu.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/yes_no_dialog.h"
#include "world/game_context.h"

namespace {

const build::Settings* BuildNamed(const char* name) {
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait})
    if (std::strcmp(settings->programName, name) == 0) return settings;
  return nullptr;
}

// The rows `menu` shows, top to bottom, as "NAME ROW X0 Y0 X1 Y1" lines: the
// zones of its items that a tap can reach (a row scrolled out of sight has
// an empty zone).
void PrintRows(const char* name, CMenuScreen& menu) {
  std::vector<TouchZone> rows;
  for (int32_t i = 0; i < menu.itemCount; ++i) {
    const TouchZone* zone = menu.FindZone(menu.items[i].id);
    if (zone != nullptr && zone->x1 > zone->x0 && zone->y1 > zone->y0) rows.push_back(*zone);
  }
  std::sort(rows.begin(), rows.end(), [](const TouchZone& a, const TouchZone& b) { return a.y0 < b.y0; });
  for (size_t k = 0; k < rows.size(); ++k)
    std::printf("%s %zu %d %d %d %d\n", name, k + 1, rows[k].x0, rows[k].y0, rows[k].x1, rows[k].y1);
}

// Opens `menu` on the empty stack, lets `prepare` set it as the run finds it,
// prints its rows and empties the stack again.
template <class Menu, class Prepare>
bool Probe(CGame* game, const char* name, Menu* menu, Prepare prepare) {
  if (menu == nullptr) return false;
  game->PushScreen(menu);
  if (game->GetCurrentScreen() != menu) {
    std::fprintf(stderr, "menu_rows: the %s menu did not open\n", name);
    return false;
  }
  prepare(*menu);
  PrintRows(name, *menu);
  game->PopAllScreens();
  return true;
}

void Nothing(CMenuScreen&) {}

// The difficulty menu's title takes no part in its layout.
constexpr int32_t kAnyTitle = 0;

}  // namespace

int main(int argc, char** argv) {
  const build::Settings* settings = argc == 3 ? BuildNamed(argv[1]) : nullptr;
  const std::string folder = argc == 3 ? std::string(argv[2]) + "/" : "";
  if (settings == nullptr || folder.size() >= sizeof g_dataFolder) {
    std::fprintf(stderr, "usage: menu_rows Karvessa|_Karvessa|TKarvessa FOLDER\n");
    return 2;
  }
  if (!build::Select(*settings)) return 2;
  LinkLayersToGame();
  host::headless::Reset(1000);
  ResetShellState();
  std::memcpy(g_dataFolder, folder.c_str(), folder.size() + 1);
  if (CreateGame() != 0 || g_game->CreateFrameBuffer() == 0) {
    std::fprintf(stderr, "menu_rows: no game over %s\n", folder.c_str());
    return 3;
  }
  CGame* game = g_game;
  game->PopAllScreens();
  std::printf("frame %d %d\n", build::FrameWidth(), build::FrameHeight());

  bool ok = Probe(game, "language", new CLanguageMenu(1), Nothing);
  ok = ok && Probe(game, "main", new CMainMenu, [](CMainMenu& menu) {
         menu.items[0].flags = kMenuItemDisabled;
         menu.LayoutItems();
       });
  ok = ok && Probe(game, "main_saved", new CMainMenu, [](CMainMenu& menu) {
         menu.items[0].flags = 0;
         menu.game->Context()->menuFirstRow = 0;
         menu.LayoutItems();
       });
  ok = ok && Probe(game, "options", new COptionsMenu, Nothing);
  ok = ok && Probe(game, "difficulty", new CDifficultyMenu(kAnyTitle), Nothing);
  ok = ok && Probe(game, "help", new CHelpMenu, Nothing);
  ok = ok && Probe(game, "pause", new CPauseMenu, Nothing);
  ok = ok && Probe(game, "dialog", new CYesNoDialog(nullptr, TEXT_QUIT_QUESTION), Nothing);

  DestroyGame(game);
  return ok ? 0 : 1;
}
