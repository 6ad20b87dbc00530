// Which build suits the device.
#include "installer/device.h"

#include <cmath>
#include <cstring>

#include "host/host.h"

namespace velmic {
namespace {

struct DeviceModel {
  const char* text;
  int build;
};

constexpr DeviceModel kDeviceModels[] = {
    {"Touch Pro2", BUILD_THIRD},
    {"Diamond2", BUILD_THIRD},
    {"Touch HD", BUILD_THIRD},
    {"TG01", BUILD_SECOND},
    {"ACER S2", BUILD_SECOND},
    {"ACER F1", BUILD_SECOND},
    {"GT-I8000", BUILD_PLAIN_MEASURED},
    {"LGE-GW820", BUILD_SECOND},
    {"Vulcan", BUILD_THIRD},
};

constexpr unsigned kOemBufferChars = 256;
constexpr size_t kOemKeptChars = 100;

// Primary language and the range of sublanguages that speak it.
struct LanguageRange {
  unsigned primary;
  unsigned firstSub;
  unsigned lastSub;
  int index;
};

constexpr LanguageRange kLanguages[] = {
    {0x07, 1, 5, 2},   // German
    {0x0C, 1, 6, 1},   // French
    {0x10, 1, 2, 3},   // Italian
    {0x0A, 1, 20, 4},  // Spanish
};

}  // namespace

int LanguageIndexOf(uint16_t languageId) {
  unsigned primary = languageId & 0x3FF;
  unsigned sub = languageId >> 10;
  for (const LanguageRange& language : kLanguages) {
    if (primary == language.primary && sub >= language.firstSub && sub <= language.lastSub) {
      return language.index;
    }
  }
  return 0;
}

int GetLanguageIndex() {
  return LanguageIndexOf(host::GetSystemDefaultLangID());
}

int MatchDeviceModel() {
  host::WCHAR oem[kOemBufferChars] = {};
  if (!host::SystemParametersInfoW(host::SPI_GETOEMINFO, kOemBufferChars, oem, 0)) oem[0] = 0;
  oem[kOemBufferChars - 1] = 0;

  // The first 100 characters, each narrowed to its low byte.
  char narrow[kOemKeptChars];
  size_t length = 0;
  while (length < kOemKeptChars && oem[length] != 0) {
    narrow[length] = static_cast<char>(oem[length] & 0xFF);
    ++length;
  }

  // A model's last character is not compared, so "Touch Pro" followed by any
  // character names model 0.
  for (const DeviceModel& model : kDeviceModels) {
    size_t modelLength = std::strlen(model.text);
    if (length < modelLength) continue;
    for (size_t start = 0; start <= length - modelLength; ++start) {
      if (std::memcmp(narrow + start, model.text, modelLength - 1) == 0) return model.build;
    }
  }
  return -1;
}

int BuildForElapsed(double milliseconds) {
  if (milliseconds < 1500.0) return BUILD_SECOND;
  if (milliseconds < 1700.0) return BUILD_PLAIN_MEASURED;
  return BUILD_THIRD;
}

int MeasureSpeed() {
  host::LARGE_INTEGER frequency = {};
  // A counter that reports no ticks per second cannot time anything either.
  if (!host::QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return BUILD_PLAIN;

  host::HANDLE thread = host::GetCurrentThread();
  int oldPriority = host::GetThreadPriority(thread);
  host::SetThreadPriority(thread, host::THREAD_PRIORITY_HIGHEST);

  host::LARGE_INTEGER start = {}, end = {};
  host::QueryPerformanceCounter(&start);
  host::Sleep(1000);
  volatile double value = 0.25;
  for (int round = 0; round < 30000; ++round) value = std::cos(std::cos(value));
  host::QueryPerformanceCounter(&end);

  host::SetThreadPriority(thread, oldPriority);

  // The low words only; their difference is right across one wrap-around.
  host::DWORD ticks = end.u.LowPart - start.u.LowPart;
  return BuildForElapsed(ticks * 1000.0 / static_cast<double>(frequency.QuadPart));
}

int SelectBuild() {
  int build = MatchDeviceModel();
  return build != -1 ? build : MeasureSpeed();
}

}  // namespace velmic
