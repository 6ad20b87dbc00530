// The game's texts mark a line break with '^'; the screens that lay a text
// out in lines take a copy with the breaks made.
#pragma once

// A GameAlloc copy of text in which every '^' that does not open a "^{"
// placeholder becomes a line feed; the caller frees it. Null without memory.
char* CopyWithLineBreaks(const char* text);
