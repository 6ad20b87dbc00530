// How the desktop window shows the phone's screen. The player holds a phone
// whose screen is taller than wide sideways, so by default the window is
// landscape and shows the screen turned a quarter counter-clockwise: the
// screen's top-right corner sits at the window's top-left. The upright view
// shows the phone as it stands; a screen wider than tall is always shown as
// it is. Plain arithmetic, nothing of SDL.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace host::view {

struct Size {
  int width;
  int height;
};

struct Point {
  int x;
  int y;
};

// True when the window shows the screen turned.
constexpr bool Turned(Size screen, bool sideways) {
  return sideways && screen.height > screen.width;
}

// The window's picture, in screen pixels.
constexpr Size PictureSize(Size screen, bool sideways) {
  return Turned(screen, sideways) ? Size{screen.height, screen.width} : screen;
}

// The screen pixel under a point of the window's picture (picture pixels, the
// window scale undone); points off the picture fall on its nearest edge.
constexpr Point ScreenPoint(Point window, Size screen, bool sideways) {
  Size picture = PictureSize(screen, sideways);
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  int x = std::clamp(window.x, 0, picture.width - 1);
  int y = std::clamp(window.y, 0, picture.height - 1);
  if (!Turned(screen, sideways)) return {x, y};
  return {screen.width - 1 - y, x};
}

// Writes the turned picture of a screen (width x height, rows of width
// pixels) into `picture` (height x width, rows of height pixels).
inline void TurnPicture(const uint16_t* screen, Size size, uint16_t* picture) {
  for (int y = 0; y < size.width; ++y) {
    const uint16_t* column = screen + (size.width - 1 - y);
    uint16_t* row = picture + static_cast<std::ptrdiff_t>(y) * size.height;
    for (int x = 0; x < size.height; ++x) row[x] = column[static_cast<std::ptrdiff_t>(x) * size.width];
  }
}

struct Rect {
  int x, y, width, height;
};

// SDL's own message box on X lays itself across its parent window: centred
// on the parent's width, a third down its height, counted from the parent's
// place on the screen plus the place the parent's attributes give (for a
// window that no frame of the desktop holds, that place again: a parent in
// the middle of the screen puts the box off its edge). A parent at the
// screen's origin counts nothing twice. This parent, never shown, puts the
// box where it stands so on `display` (in the screen's coordinates).
constexpr Rect MessageBoxParent(Rect display) {
  return {0, 0, 2 * display.x + display.width, 3 * display.y + display.height};
}
// Where the box of size `box` then stands (its top-left corner), as SDL
// places it on a parent at the origin.
constexpr Point MessageBoxAt(Rect parent, Size box) {
  return {parent.x + (parent.width - box.width) / 2, parent.y + (parent.height - box.height) / 3};
}

}  // namespace host::view
