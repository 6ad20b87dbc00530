// The portrait build's screen bitmap, its presentation and the landscape
// warning.
#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/string_table.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/present.h"
#include "platform/window.h"

namespace portrait {

// Starts with null handles and pixels. CreateBackBuffers fills it when the window is created, and
// DeleteBackBuffers clears it again.
BackBuffer g_screen{};

namespace {

constexpr host::COLORREF kBlack = 0x00000000;
constexpr host::COLORREF kWhite = 0x00FFFFFF;
// The band of the screen the warning's two lines are centred in.
constexpr int kWarningTop = 200;
constexpr int kWarningBottom = 280;

// Indexed by the game's language number. Each text's newline splits it into the two lines that
// DrawTextW draws in the band.
constexpr const wchar_t* kWarningTexts[] = {
    L"This game cannot run in landscape mode.\nPlease switch your screen back to portrait mode.",
    (L"Dieses Spiel kann nicht im Querformat gespielt werden.\n"
     L"Stelle deinen Bildschirm bitte wieder zur\u00fcck auf Hochformat."),
    L"Ce jeu ne peut pas fonctionner en mode paysage.\nVeuillez revenir en mode portrait.",
    L"Questo gioco non pu\u00f2 funzionare in modalit\u00e0 landscape.\nRitorna alla modalit\u00e0 portrait.",
    L"Este juego no es compatible con el modo apaisado.\nPor favor, cambia la pantalla a modo retrato.",
};

}  // namespace

const wchar_t* LandscapeWarningText(int32_t language) {
  constexpr int32_t kLanguages = static_cast<int32_t>(sizeof kWarningTexts / sizeof kWarningTexts[0]);
  // With five entries, language 4 gives the last text, while -1 or 5 fall back to entry 0.
  return language >= 0 && language < kLanguages ? kWarningTexts[language] : kWarningTexts[0];
}

// The window DC serves as both the compatible DC and the section's DC. It is released before
// returning because Present copies from the bitmap's own memory DC.
int CreateBackBuffers(host::HWND window) {
  host::HDC windowDC = host::GetDC(window);
  // No section, no pixels: the game then gets no frame and does not start.
  g_screen = MakeBackBuffer(windowDC, windowDC, g_backWidth, g_backHeight);
  host::ReleaseDC(window, windowDC);
  return 1;
}

void ResizeBackBuffers() {
  // The scale is truncated to a whole number: at scale 2, a 240-pixel-wide frame gives a
  // 480-pixel-wide bitmap.
  const int scale = static_cast<int>(g_scale);
  g_backWidth = build::Current().frameWidth * scale;
  g_backHeight = build::Current().frameHeight * scale;
  // Overwrites g_screen without deleting it, so the previous bitmap has to be deleted first, as
  // RebuildBackBuffers does.
  CreateBackBuffers(g_window);
}

void DeleteBackBuffers() {
  DeleteBackBuffer(g_screen);
}

void RebuildBackBuffers(int scale) {
  // The busy flag keeps Present from copying out of the bitmap while it is deleted and made again.
  AcquirePresentBusy();
  DeleteBackBuffers();
  g_scale = static_cast<float>(scale);
  ResizeBackBuffers();
  ReleasePresentBusy();
}

void Present(host::HDC windowDC) {
  // While landscape the frame is never shown: each presentation redraws the warning and pauses the
  // game again.
  if (g_landscape) {
    DrawLandscapeWarning();
    if (g_game != nullptr) g_game->Pause(0);
    return;
  }
  // An upright presentation rearms the warning's single black fill for the next landscape spell.
  g_warningClearCount = 0;
  if (g_game == nullptr || g_game->FrameBuffer() == nullptr) return;
  // Unlike AcquirePresentBusy this does not wait, so a frame that meets a rebuild is dropped.
  if (g_presentBusy.load(std::memory_order_relaxed) != 0) return;
  g_presentBusy.store(1, std::memory_order_relaxed);
  // The game drew straight into g_screen's pixels, so this one copy is the whole presentation,
  // with no conversion or enlargement.
  host::BitBlt(windowDC, 0, 0, g_backWidth, g_backHeight, g_screen.dc, 0, 0, host::SRCCOPY);
  g_presentBusy.store(0, std::memory_order_relaxed);
}

void DrawLandscapeWarning() {
  host::RECT screen;
  host::SetRect(&screen, 0, 0, host::GetSystemMetrics(host::SM_CXSCREEN),
                host::GetSystemMetrics(host::SM_CYSCREEN));
  // The window is stretched to the whole screen in its current orientation, so the black fill and
  // the text reach past the frame's width.
  host::MoveWindow(g_window, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                   host::TRUE);
  // Only the first call after an upright presentation fills the screen (the count goes from 0 to
  // 1). Later calls draw just the text, with a transparent background, over that black.
  if (g_warningClearCount == 0) {
    // The brush lives for this one fill.
    host::HBRUSH black = host::CreateSolidBrush(kBlack);
    host::FillRect(g_windowDC, &screen, black);
    host::DeleteObject(black);
    ++g_warningClearCount;
  }
  // Spans the full screen width from row 200 to row 280. DT_CENTER centres each line across the
  // width, and the lines start at the band's top.
  host::RECT band{0, kWarningTop, screen.right, kWarningBottom};
  host::SetBkMode(g_windowDC, host::TRANSPARENT);
  host::SetTextColor(g_windowDC, kWhite);
  const wchar_t* text = nullptr;
  // With no game yet the English text is shown; with a game, the text in its string table's
  // language.
  if (g_game == nullptr) {
    text = LandscapeWarningText(0);
  } else if (g_game->StringTable() != nullptr) {
    text = LandscapeWarningText(g_game->StringTable()->language);
  }
  // A game without its string table keeps the black screen without text.
  if (text != nullptr) host::DrawTextW(g_windowDC, text, -1, &band, host::DT_CENTER);
}

}  // namespace portrait
