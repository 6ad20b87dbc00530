/*
 * Converts between desktop key names and the virtual keys the window receives, in both directions
 * over one shared table; letters and digits stand for themselves.
 */
#include "host/desktop_keys.h"

#include "host/host.h"

namespace host {

namespace {

struct Named {
  std::string_view name;
  int key;
};
// Order matters: DesktopKeyName returns the first entry whose key matches, so "RETURN" must come
// before "ENTER" and "KEYPAD ENTER".
constexpr Named kKeys[] = {
    {"RETURN", VK_ACCEPT},
    {"ENTER", VK_ACCEPT},
    {"KEYPAD ENTER", VK_ACCEPT},
    {"ESCAPE", VK_BROWSER_BACK},
    {"BACKSPACE", VK_BROWSER_BACK},
    {"PAUSE", VK_ESCAPE},
    {"UP", VK_UP},
    {"DOWN", VK_DOWN},
    {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},
    {"F6", VK_F6},
    {"F7", VK_F7},
};
// The letters and digits, each its own key and name.
constexpr std::string_view kLettersAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

int WindowKeyOf(std::string_view name) {
  for (const Named& k : kKeys) {
    if (k.name == name) return k.key;
  }
  // A single capital letter or digit is its own key code, e.g. "A" gives 65; lowercase "a" gives
  // 0.
  if (name.size() == 1 && kLettersAndDigits.find(name[0]) != std::string_view::npos) return name[0];
  return 0;
}

std::string_view DesktopKeyName(int windowKey) {
  for (const Named& k : kKeys) {
    if (k.key == windowKey) return k.name;
  }
  const size_t at = kLettersAndDigits.find(static_cast<char>(windowKey));
  // The range check stops wrapped values from matching, e.g. 321 casts to char 65 ('A') but is
  // refused.
  if (windowKey > 0 && windowKey < 128 && at != std::string_view::npos)
    return kLettersAndDigits.substr(at, 1);
  return "";
}

}  // namespace host
