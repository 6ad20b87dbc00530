// The running game as the base code sees it: the position and settings the
// profile records, the chapters' tables, the language pack and the save
// image, the decoder buffers, the clock and the random sequence, and the
// frame's keys with the rules the level puts on them. The game object is
// built on it (the world's view of the game, CWorldGame, derives from it) and
// hands itself down when it is made (SetCoreRun); while none is handed down
// the base code does with its own buffers, no key is down and a text keeps
// its placeholders.
#pragma once

#include <cstdint>

#include "core/data_stream.h"

class CChapterData;
class CFileReader;
class CSaveData;
class CStringTable;

constexpr int kChapterCount = 7;
// The held keys are sampled every kKeySampleMs into a ring of kKeyHistory.
constexpr int kKeyHistory = 16;
constexpr uint32_t kKeySampleMs = 50;

// The game object has no constructor: it is allocated zero-filled and filled
// by its Init.
class CCoreRun {
 public:
  // --- position and settings ---------------------------------------------------
  int32_t chapter;  // 1..7, -1 before the first level
  int32_t level;    // within the chapter, from 0
  CChapterData* chapterData[kChapterCount];
  int32_t controlScheme;
  uint32_t continuing;  // 1 while a saved game is being continued
  int32_t chestRemainder;
  CSaveData* saveData;
  CStringTable* stringTable;
  // The data streams' decoder buffers, the chunk-mode switch and the chunk
  // table.
  CDataStreamBuffers streamBuffers;

  // --- "levels.bar" (core/levels_archive.cpp) -----------------------------------------
  // The table of "levels.bar" as the openers last read it.
  BarIndex barIndex;
  // The level's number counted over the chapters before it.
  int GetLevelNumber(int chapter, int level) const;
  // The openers read the table into barIndex and stand at the chapter's
  // entry + offset (chapter < 0: the current one); null when the file or the
  // entry is missing.
  CDataStream* OpenLevelsStream(int32_t offset, int32_t chapter);
  CFileReader* OpenLevelsFile(int32_t offset, int32_t chapter);
  // kChapterOk, or the kChapter... code of the failing step.
  [[nodiscard]] int ReadChapterData(int32_t chapter);
  // As ReadChapterData; a failure frees the partly read record.
  [[nodiscard]] int LoadChapterData(int32_t chapter);

  // --- clock and random numbers --------------------------------------------------
  uint64_t clockBase;  // tick count at game time 0 (ms)
  uint32_t tickCount;
  uint32_t randomState;
  // Milliseconds since the clock's base.
  uint32_t GameTime() const;
  // The game's one random sequence (core/random.cpp): a value from a to b,
  // both included, in either order.
  int32_t Random(int32_t a, int32_t b);

  // --- the frame's keys (core/input.cpp) ---------------------------------------------
  // What the tick latched: newly pressed and held key bits.
  uint32_t pressed;
  uint32_t held;
  // The latch's own state: releases held back a tick, the presses and
  // releases since the last latch, the ticks presses are ignored for, and
  // the held keys sampled every 50 ms for the actions held a while.
  uint32_t released;
  uint32_t deferredRelease;
  uint32_t newPresses;
  uint32_t newReleases;
  int32_t inputBlock;
  int32_t historyIndex;
  uint32_t history[kKeyHistory];
  uint32_t nextSample;
  // A running level's rules for the actions, which the world sets each step
  // (SetActionRules): the rules on at all, the right soft key walking (else
  // it skips), a message waiting for the player; the play frame lifts them
  // after its step, and so does a change of the key bindings. The message box
  // notes whether the message has a page to show.
  void SetActionRules(bool softKeyWalksNow, bool messageWaitingNow) {
    actionRules = 1;
    softKeyWalks = softKeyWalksNow ? 1 : 0;
    messageWaiting = messageWaitingNow ? 1 : 0;
  }
  void LiftActionRules() { actionRules = 0; }
  void NoteMessagePage(bool hasPage) { messageHasPage = hasPage ? 1 : 0; }
  bool ActionRulesOn() const { return actionRules != 0; }
  bool SoftKeyWalks() const { return softKeyWalks != 0; }
  bool MessageWaiting() const { return messageWaiting != 0; }
  bool MessageHasPage() const { return messageHasPage != 0; }
  // Forgets every key; presses are ignored for blockTicks ticks.
  void ResetInput(int blockTicks, int unused);

  // --- key names (core/key_names.cpp) ------------------------------------------------
  char keyNameBuffer[68];
  // Text with its key names expanded.
  char textBuffer[512];
  // The names of the keys of an action in the scheme (0: the current one).
  const char* FormatActionKeys(int32_t action, int keypadChars, int32_t scheme, int dropPadBits);

 private:
  uint8_t actionRules;
  uint8_t softKeyWalks;
  uint8_t messageWaiting;
  uint8_t messageHasPage;
};

// The game object hands itself down when it is made; null takes it back.
void SetCoreRun(CCoreRun* run);
// The running game, or null.
CCoreRun* CurrentCoreRun();
