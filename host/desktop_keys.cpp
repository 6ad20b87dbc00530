#include "host/desktop_keys.h"

#include "host/host.h"

namespace host {

int WindowKeyOf(std::string_view name) {
  struct Named {
    std::string_view name;
    int key;
  };
  static constexpr Named kKeys[] = {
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
  for (const Named& k : kKeys) {
    if (k.name == name) return k.key;
  }
  if (name.size() == 1) {
    char c = name[0];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  return 0;
}

}  // namespace host
