// Program entry: a demonstration until the game's own entry is built. It
// opens the game's window, shows a test picture and plays a short tone
// through a wave-out device, pumping messages until the window is closed.
#include <cmath>
#include <cstdlib>

#include "host/file.h"
#include "host/host.h"
#include "platform/build_config.h"

namespace {

using namespace host;

HDC g_windowDC = nullptr;
bool g_turned = false;
// The stylus, drawn as a square while it is down.
bool g_stylusDown = false;
int g_stylusX = 0, g_stylusY = 0;

LRESULT DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_windowDC = GetDC(window);
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SETTINGCHANGE:
      g_turned = true;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      g_stylusDown = message != WM_LBUTTONUP;
      g_stylusX = LOWORD(static_cast<uintptr_t>(lParam));
      g_stylusY = HIWORD(static_cast<uintptr_t>(lParam));
      return 0;
    case WM_KEYDOWN:
      DebugPrint("demo: key %u\n", static_cast<unsigned>(wParam));
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Colour bars with a moving stripe and the screen's outline.
void Paint(uint16_t* pixels, int width, int height, DWORD time) {
  static const uint16_t kBars[8] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x0000};
  int stripe = static_cast<int>((time / 8) % static_cast<DWORD>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t c = kBars[x * 8 / width];
      if (y > height * 3 / 4) c = static_cast<uint16_t>(((x * 31 / width) << 11) | ((y * 63 / height) << 5));
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == stripe) c = 0xFFFF;
      if (g_stylusDown && x >= g_stylusX - 8 && x < g_stylusX + 8 && y >= g_stylusY - 8 &&
          y < g_stylusY + 8) {
        c = 0x0000;
      }
      pixels[y * width + x] = c;
    }
  }
}

struct Picture {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  uint16_t* pixels = nullptr;
  int width = 0, height = 0;
};

void MakePicture(Picture* p) {
  if (p->dc != nullptr) DeleteDC(p->dc);
  if (p->bitmap != nullptr) DeleteObject(p->bitmap);
  p->width = GetSystemMetrics(SM_CXSCREEN);
  p->height = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = p->width;
  info.bmiHeader.biHeight = -p->height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_BITFIELDS;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(p->width * p->height * 2);
  info.bmiColors[0] = 0xF800;
  info.bmiColors[1] = 0x07E0;
  info.bmiColors[2] = 0x001F;
  void* bits = nullptr;
  p->bitmap = CreateDIBSection(g_windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  p->pixels = static_cast<uint16_t*>(bits);
  p->dc = CreateCompatibleDC(g_windowDC);
  if (p->bitmap != nullptr) SelectObject(p->dc, p->bitmap);
}

// Half a second of a 440 Hz tone, fading out.
struct Tone {
  HWAVEOUT device = nullptr;
  WAVEHDR header = {};
  int16_t samples[11025] = {};
};

void PlayTone(Tone* tone) {
  WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  for (int i = 0; i < 11025; ++i) {
    double fade = 1.0 - i / 11025.0;
    tone->samples[i] =
        static_cast<int16_t>(8000.0 * fade * std::sin(i * 2.0 * 3.14159265358979 * 440.0 / 22050.0));
  }
  if (waveOutOpen(&tone->device, 0, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    DebugPrint("demo: no wave-out device\n");
    tone->device = nullptr;
    return;
  }
  tone->header.lpData = reinterpret_cast<char*>(tone->samples);
  tone->header.dwBufferLength = sizeof tone->samples;
  waveOutPrepareHeader(tone->device, &tone->header, sizeof tone->header);
  if (waveOutWrite(tone->device, &tone->header, sizeof tone->header) == MMSYSERR_NOERROR) RunLog("sound 0");
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, const wchar_t*, int showCommand) {
  WCHAR title[100], className[100];
  LoadStringW(instance, 1, title, 100);
  LoadStringW(instance, 3, className, 100);
  HWND other = FindWindowW(className, title);
  if (other != nullptr) {
    SetForegroundWindow(other);
    ShowWindow(other, SW_SHOW);
    return 0;
  }
  WNDCLASSW windowClass = {
      CS_HREDRAW | CS_VREDRAW, DemoProc, 0, 0, instance, nullptr, nullptr, nullptr, nullptr, className};
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, className, title, WS_VISIBLE, 0, 0, build::kBackHeight, build::kBackWidth,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 0;
  ShowWindow(window, showCommand);
  RunLog("screen 0 Demo");

  Picture picture;
  MakePicture(&picture);
  Tone tone;
  PlayTone(&tone);

  int exitCode = 0;
  for (;;) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        exitCode = static_cast<int>(msg.wParam);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    if (g_turned) {
      g_turned = false;
      MakePicture(&picture);
    }
    if (picture.pixels != nullptr) {
      Paint(picture.pixels, picture.width, picture.height, GetTickCount());
      BitBlt(g_windowDC, 0, 0, picture.width, picture.height, picture.dc, 0, 0, SRCCOPY);
    }
    Sleep(16);
  }

  if (tone.device != nullptr) {
    waveOutReset(tone.device);
    waveOutUnprepareHeader(tone.device, &tone.header, sizeof tone.header);
    waveOutClose(tone.device);
  }
  DeleteDC(picture.dc);
  DeleteObject(picture.bitmap);
  ReleaseDC(window, g_windowDC);
  DestroyWindow(window);
  return exitCode;
}
