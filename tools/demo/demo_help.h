// The demo set's texts that teach the game: the help pages of the two sets
// (controls and hints) and the first level's message, which says how to
// move. Each text in the five languages (English, German, French, Italian,
// Spanish). Braces show the words between them in the font's second colour.
#pragma once

#include <utility>
#include <vector>

#include "tools/demo/demo_texts.h"

namespace tools {

// The help pages: 12 of the controls (kTextControlsPages) and 7 hints
// (kTextHintsPages).
std::vector<std::pair<int, DemoText>> HelpPageTexts();

// The narrator's message on the first level, kFirstLevelMessageText: a text
// of that level's own bank (bank 2: the first level's number in the game is
// 0). Its lines are short: the message panel lies between the touch pad and
// the buttons.
DemoText FirstLevelMessage();

}  // namespace tools
