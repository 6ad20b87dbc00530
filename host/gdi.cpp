// Device contexts, 16-bit DIB sections and BitBlt. A window's DC draws on the
// phone's screen (the game's windows cover the whole screen); a copy into it
// is shown by the backend.
#include <algorithm>
#include <string>

#include "host/backend.h"
#include "host/model.h"

namespace host {

namespace {

using model::Get;
using model::Lock;

// The stock bitmap of a fresh memory DC (never deleted).
HostGdiObject g_stockBitmap;

// A window's DC draws on the screen image; a memory DC on its bitmap.
struct Target {
  uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
  bool bottomUp = false;  // rows stored bottom to top
  uint16_t* Row(int r) const { return pixels + size_t(bottomUp ? height - 1 - r : r) * size_t(pitch); }
};

bool TargetOf(HDC dc, Target* t) {
  if (dc == nullptr) return false;
  if (dc->window != nullptr) {
    if (!model::IsWindow(dc->window)) return false;
    model::State& s = Get();
    *t = {s.screen.data(), s.ScreenWidth(), s.ScreenHeight(), s.ScreenWidth(), false};
    return true;
  }
  HostGdiObject* b = dc->selected;
  if (b == nullptr || b == &g_stockBitmap || b->kind != GdiKind::Bitmap || b->pixels.empty()) return false;
  *t = {b->pixels.data(), b->width, b->height, b->stride, !b->topDown};
  return true;
}

}  // namespace

HDC GetDC(HWND window) {
  std::lock_guard lock(Lock());
  if (window != nullptr && !model::IsWindow(window)) return nullptr;
  auto* dc = new HostDC;
  dc->window = window != nullptr ? window : &Get().desktop;
  return dc;
}

int ReleaseDC(HWND, HDC dc) {
  if (dc == nullptr || dc->window == nullptr) return 0;
  delete dc;
  return 1;
}

HDC CreateCompatibleDC(HDC) {
  return new HostDC;
}

BOOL DeleteDC(HDC dc) {
  if (dc == nullptr) return FALSE;
  std::lock_guard lock(Lock());
  if (dc->selected != nullptr) --dc->selected->selections;
  delete dc;
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (dc == nullptr || object == nullptr || dc->window != nullptr) return nullptr;
  std::lock_guard lock(Lock());
  HGDIOBJ old = dc->selected;
  if (old != nullptr) --old->selections;
  ++object->selections;
  dc->selected = object;
  return old != nullptr ? old : &g_stockBitmap;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object == nullptr) return FALSE;
  std::lock_guard lock(Lock());
  // As on the phone, a bitmap still selected into a DC is not deleted.
  if (object == &g_stockBitmap || object->selections > 0) return object == &g_stockBitmap ? TRUE : FALSE;
  if (object->kind == GdiKind::Brush) --Get().liveBrushes;
  delete object;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Only the 16-bit sections the game makes; anything else fails.
  if (h.biBitCount != 16 || (h.biCompression != BI_BITFIELDS && h.biCompression != BI_RGB)) return nullptr;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 8192 || h.biHeight > 8192 || h.biHeight < -8192) {
    return nullptr;
  }
  {
    std::lock_guard lock(Lock());
    if (!backend::Active().CanCreateDibSection()) return nullptr;
  }
  auto* b = new HostGdiObject;
  b->width = h.biWidth;
  b->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  b->topDown = h.biHeight < 0;
  // Rows are padded to four bytes, as the phone's sections are.
  b->stride = (b->width + 1) & ~1;
  b->pixels.assign(size_t(b->stride) * size_t(b->height), 0);
  if (bits != nullptr) *bits = b->pixels.data();
  return b;
}

namespace {

// BitBlt's copy, under the model's lock; `presented` tells whether a window
// was drawn to.
BOOL CopyPixels(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                bool* presented) {
  std::lock_guard lock(Lock());
  Target to, from;
  if (!TargetOf(dest, &to) || !TargetOf(source, &from)) return FALSE;
  // Clip the rectangle to both pictures.
  int sx = sourceX, sy = sourceY, dx = x, dy = y, w = width, h = height;
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min({w, from.width - sx, to.width - dx});
  h = std::min({h, from.height - sy, to.height - dy});
  if (w <= 0 || h <= 0) return TRUE;
  for (int r = 0; r < h; ++r) std::copy_n(from.Row(sy + r) + sx, w, to.Row(dy + r) + dx);
  if (dest->window != nullptr) {
    backend::Active().Presented(dest->window, dx, dy, w, h, to.Row(dy) + dx, to.pitch);
    *presented = true;
  }
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  if (rop != SRCCOPY || width <= 0 || height <= 0) return FALSE;
  bool presented = false;
  BOOL result = CopyPixels(dest, x, y, width, height, source, sourceX, sourceY, &presented);
  if (presented) backend::Active().FrameDone();
  return result;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  std::lock_guard lock(Lock());
  auto* brush = new HostGdiObject;
  brush->kind = GdiKind::Brush;
  brush->colour = colour & 0x00FFFFFF;
  ++Get().liveBrushes;
  return brush;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr || brush == nullptr || brush->kind != GdiKind::Brush) return 0;
  std::lock_guard lock(Lock());
  Target t;
  if (!TargetOf(dc, &t)) return 0;
  const int left = std::max<int>(rect->left, 0), top = std::max<int>(rect->top, 0);
  const int right = std::min<int>(rect->right, t.width), bottom = std::min<int>(rect->bottom, t.height);
  if (left >= right || top >= bottom) return 1;
  // 0x00BBGGRR to 5-6-5.
  const DWORD c = brush->colour;
  const auto pixel = static_cast<uint16_t>(((c & 0xF8) << 8) | ((c >> 5) & 0x07E0) | ((c >> 19) & 0x1F));
  for (int r = top; r < bottom; ++r) std::fill(t.Row(r) + left, t.Row(r) + right, pixel);
  if (dc->window != nullptr)
    backend::Active().Presented(dc->window, left, top, right - left, bottom - top, t.Row(top) + left,
                                t.pitch);
  return 1;
}

int SetBkMode(HDC dc, int mode) {
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  std::lock_guard lock(Lock());
  const int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (dc == nullptr) return 0xFFFFFFFF;  // CLR_INVALID
  std::lock_guard lock(Lock());
  const COLORREF previous = dc->textColor;
  dc->textColor = color;
  return previous;
}

// The phone's text is recorded, not drawn: the host has no font of its own.
int DrawTextW(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format) {
  if (dc == nullptr || text == nullptr || rect == nullptr) return 0;
  std::wstring line = count < 0 ? std::wstring(text) : std::wstring(text, size_t(count));
  std::lock_guard lock(Lock());
  Get().textsDrawn.push_back({dc->window, line, *rect, format, dc->backgroundMode, dc->textColor});
  return 16;
}

}  // namespace host
