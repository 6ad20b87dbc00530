// Key names: the text that names the keys of an action, and the expansion of
// "^{GAME_ACTION_...}" placeholders in texts.
#include <cstdio>
#include <cstring>

#include "core/core_run.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"

namespace {

constexpr uint32_t kGlyph = 0x80000000;
// Font escape in front of a glyph code.
constexpr char kGlyphEscape = 2;
constexpr size_t kTextBufferSize = 512;

// Appends to a zero-ended text in a buffer of `size` bytes, cutting what does
// not fit.
void Append(char* buffer, size_t size, const char* text) {
  size_t used = std::strlen(buffer);
  if (used + 1 >= size) return;
  std::snprintf(buffer + used, size - used, "%s", text);
}

void AppendGlyph(char* buffer, size_t size, uint32_t code) {
  char glyph[3] = {kGlyphEscape, static_cast<char>(code & 0xFF), 0};
  Append(buffer, size, glyph);
}

// Reads a placeholder name ("GAME_ACTION_...") of length n: the action it
// names, or -1.
int32_t ActionByName(const char* name, size_t n) {
  static const char kSkipCutscene[] = "GAME_ACTION_SKIP_CUTSCENE";
  if (n >= 25 && std::strncmp(name, kSkipCutscene, 25) == 0) return kActionSkipCutscene;
  // Compared over the placeholder's length only: the first name that begins
  // with it wins.
  for (int32_t id = 0; id < 15; ++id) {
    if (std::strncmp(kActionNames[id], name, n) == 0) return id;
  }
  return -1;
}

}  // namespace

const uint32_t kKeyNames[kNamedKeyCount] = {
    kGlyph | 0x9A,
    kGlyph | 0x9C,
    kGlyph | 0x9E,
    kGlyph | 0xA0,
    kGlyph | 0xA2,
    kGlyph | 0xA4,
    kGlyph | 0xA6,
    kGlyph | 0xA8,
    kGlyph | 0xAA,
    kGlyph | 0xAC,
    kGlyph | 0xB0,
    kGlyph | 0xAE,
    texts::kTextKeyNames.At(0),
    texts::kTextKeyNames.At(1),
    texts::kTextKeyNames.At(2),
    texts::kTextKeyNames.At(3),
    texts::kTextKeyNames.At(4),
    texts::kTextKeyNames.At(5),
    texts::kTextKeyNames.At(6),
    texts::kTextKeyNames.At(7),
    texts::kTextKeyNames.At(8),
    texts::kTextKeyNames.At(9),
};

const char kKeypadChars[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '*', '#'};

const char kActionNames[15][26] = {
    "GAME_ACTION_LEFT",       "GAME_ACTION_RIGHT",   "GAME_ACTION_UP",
    "GAME_ACTION_DOWN",       "GAME_ACTION_ATTACK",  "GAME_ACTION_JUMP_LEFT",
    "GAME_ACTION_JUMP_RIGHT", "GAME_ACTION_GUARD",   "GAME_ACTION_WALK",
    "GAME_ACTION_JUMP",       "GAME_ACTION_SPECIAL", "GAME_ACTION_ATTACK_2",
    "GAME_ACTION_BLOCK",      "GAME_ACTION_SKIP",    "GAME_ACTION_CHANGE_WEAPON",
};

const char* CCoreRun::FormatActionKeys(int32_t action, int keypadChars, int32_t scheme, int dropPadBits) {
  char* out = keyNameBuffer;
  size_t size = sizeof keyNameBuffer;
  out[0] = 0;
  if (scheme == 0) scheme = controlScheme;
  bool blinkOff = (tickCount & 4) == 0;
  if (action == kActionSkipCutscene) {
    if (scheme != 1) {
      Append(out, size, GetText(texts::kTextKeyNames.At(0)));
    } else if (keypadChars) {
      Append(out, size, "5");
    } else {
      AppendGlyph(out, size, blinkOff ? 0xA5 : 0xA4);
    }
    return out;
  }
  uint32_t mask = GetActionKeys(action, scheme);
  if (dropPadBits) mask &= ~kPadKeys;
  bool first = true;
  // Only the keys with a name are named.
  for (int bit = 0; bit < kNamedKeyCount; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    if (!first) {
      char between[64];
      std::snprintf(between, sizeof between, " %s ", GetText(texts::kTextBetweenKeys));
      Append(out, size, between);
    }
    first = false;
    uint32_t name = kKeyNames[bit];
    if ((name & kGlyph) == 0) {
      Append(out, size, GetText(static_cast<int32_t>(name)));
    } else if (keypadChars) {
      char c[2] = {kKeypadChars[bit], 0};
      Append(out, size, c);
    } else {
      AppendGlyph(out, size, (name & 0xFF) + (blinkOff ? 1 : 0));
    }
  }
  return out;
}

const char* ExpandActionKeys(const char* text, int useIcons, int dropPadBits) {
  CCoreRun* run = CurrentCoreRun();
  if (run == nullptr || text == nullptr) return text;
  char* out = run->TextBuffer();
  std::memset(out, 0, kTextBufferSize);
  if (text[0] == 0 || std::strchr(text, '^') == nullptr) return text;
  size_t used = 0;
  auto put = [&](const char* s, size_t n) {
    for (size_t i = 0; i < n && used + 1 < kTextBufferSize; ++i) out[used++] = s[i];
  };
  const char* p = text;
  while (*p != 0) {
    if (*p != '^') {
      put(p++, 1);
      continue;
    }
    if (p[1] != '{') {
      ++p;  // a lone caret is dropped
      continue;
    }
    const char* name = p + 2;
    const char* close = std::strchr(name, '}');
    // A placeholder without its closing brace expands to nothing.
    if (close == nullptr) break;
    p = close + 1;
    int32_t action = ActionByName(name, static_cast<size_t>(close - name));
    if (action < 0) continue;
    const char* keys = run->FormatActionKeys(action, !useIcons, run->ControlScheme(), dropPadBits);
    put(keys, std::strlen(keys));
  }
  out[used] = 0;
  return out;
}
