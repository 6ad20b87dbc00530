/*
 * Each text write is checked against the ids demo_text_ids.h names, and the place of each id's
 * first write is kept so that a second write can name both places.
 */
#include "tools/demo/demo_texts.h"

#include <stdexcept>

namespace tools {

void DemoTexts::Set(int id, const DemoText& text, const char* file, int line) {
  const std::string here = std::string(file) + ":" + std::to_string(line);
  if (FindTextIds(id) == nullptr)
    throw std::runtime_error("text " + std::to_string(id) + " written at " + here +
                             " has no name in tools/demo/demo_text_ids.h");
  // On a repeated id, emplace leaves the first place stored, so the message names the earlier
  // write.
  const auto [at, fresh] = writtenAt.emplace(id, here);
  if (!fresh)
    throw std::runtime_error("text " + std::to_string(id) + " written twice: at " + at->second + " and at " +
                             here);
  byId[id] = text;
}

void DemoTexts::SetRest(TextIds ids, const DemoText& text, const char* file, int line) {
  // Ids already written are skipped, and the rest still go through Set's checks.
  for (int id = ids.first; id < ids.End(); ++id)
    if (byId.count(id) == 0) Set(id, text, file, line);
}

}  // namespace tools
