// The demo set's texts by id, in the five languages (English, German,
// French, Italian, Spanish), each written once under an id that
// demo_text_ids.h names.
#pragma once

#include <array>
#include <map>
#include <string>

#include "tools/demo/demo_text_ids.h"

namespace tools {

using DemoText = std::array<const char*, 5>;

class DemoTexts {
 public:
  // Writes text `id`. An id no entry of demo_text_ids.h names, or one
  // written before, throws std::runtime_error naming the id and the places
  // of both writes (file and line, the caller's by default).
  void Set(int id, const DemoText& text, const char* file = __builtin_FILE(), int line = __builtin_LINE());
  // Writes `text` under every id of `ids` not yet written (the credits'
  // empty lines).
  void SetRest(TextIds ids, const DemoText& text, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
  const std::map<int, DemoText>& ById() const { return byId; }

 private:
  std::map<int, DemoText> byId;
  std::map<int, std::string> writtenAt;
};

}  // namespace tools
