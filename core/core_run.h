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
  // The chapter (1..7, -1 before the first level) and the level within it
  // (from 0), which the profile sets as a level is chosen, continued or
  // finished.
  int32_t Chapter() const { return chapter; }
  int32_t Level() const { return level; }
  void SetChapter(int32_t n) { chapter = n; }
  void SetLevel(int32_t n) { level = n; }
  // The chapter's record as "levels.bar" gave it, or null before it was read.
  CChapterData* ChapterData(int32_t c) const { return chapterData[c]; }
  int32_t ControlScheme() const { return controlScheme; }
  void SetControlScheme(int32_t scheme) { controlScheme = scheme; }
  // A saved game is being continued.
  bool Continuing() const { return continuing != 0; }
  void SetContinuing(bool on) { continuing = on ? 1 : 0; }
  int32_t ChestRemainder() const { return chestRemainder; }
  void SetChestRemainder(int32_t remainder) { chestRemainder = remainder; }
  // The save image and the language pack the game made (or a test hands in).
  CSaveData* SaveData() const { return saveData; }
  void UseSaveData(CSaveData* save) { saveData = save; }
  CStringTable* StringTable() const { return stringTable; }
  void UseStringTable(CStringTable* table) { stringTable = table; }
  // The data streams' decoder buffers, the chunk-mode switch and the chunk
  // table.
  CDataStreamBuffers& StreamBuffers() { return streamBuffers; }

  // --- "levels.bar" (core/levels_archive.cpp) -----------------------------------------
  // The table of "levels.bar" as the openers last read it.
  const BarIndex& LevelsIndex() const { return barIndex; }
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
  // Frees every chapter's record but keep's (-1: all, at the game's end).
  void FreeChapterData(int32_t keep = -1);

  // --- clock and random numbers --------------------------------------------------
  // The game time counts from the tick count clockBase (ms).
  void SetClockBase(uint64_t base) { clockBase = base; }
  // Milliseconds since the clock's base.
  uint32_t GameTime() const;
  // The ticks run so far.
  uint32_t TickCount() const { return tickCount; }
  void CountTick() { ++tickCount; }
  void SetTickCount(uint32_t count) { tickCount = count; }
  // The game's one random sequence (core/random.cpp): a value from a to b,
  // both included, in either order.
  int32_t Random(int32_t a, int32_t b);
  uint32_t RandomState() const { return randomState; }
  void SeedRandom(uint32_t state) { randomState = state; }

  // --- the frame's keys (core/input.cpp) ---------------------------------------------
  // What the tick latched: newly pressed, held and released key bits.
  uint32_t Pressed() const { return pressed; }
  uint32_t Held() const { return held; }
  uint32_t Released() const { return released; }
  // What was latched this tick answers nothing: the presses are dropped (the
  // keys stay held).
  void DropPresses() { pressed = 0; }
  // The presses and releases since the last latch (the window's and the
  // touch controls'), and the latch of them once a tick.
  void NotePresses(uint32_t bits) { newPresses |= bits; }
  void NoteReleases(uint32_t bits) { newReleases |= bits; }
  uint32_t PressesSinceLatch() const { return newPresses; }
  uint32_t ReleasesSinceLatch() const { return newReleases; }
  void LatchKeys();
  // Forgets the presses and releases since the last latch.
  void DropLatchedKeys() { newPresses = newReleases = 0; }
  // The keys given are taken out of the held and of the pressed ones.
  void TakeKeys(uint32_t heldTaken, uint32_t pressedTaken) {
    held &= ~heldTaken;
    pressed &= ~pressedTaken;
  }
  // Only the keys in keep stay held and pressed (the rest were taken).
  void KeepOnlyKeys(uint32_t keep) {
    held &= keep;
    pressed &= keep;
  }
  // The ticks presses are still ignored for.
  int32_t InputBlock() const { return inputBlock; }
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
  // The keys in mask are held, and were in the oldest sample of the held
  // keys and the five newest.
  bool HeldLong(uint32_t mask) const;
  // A phone key the game does not take (the window's): the next action test
  // (IsActionPressed) reads as not pressed and lets the actions through
  // again; the window lets them through itself on its next stylus press
  // and shown frame.
  void SwallowNextAction() { swallowAction = 1; }
  void LetActionsThrough() { swallowAction = 0; }
  bool SwallowingAction() const { return swallowAction != 0; }
  // Forgets every key; presses are ignored for blockTicks ticks.
  void ResetInput(int blockTicks, int unused);

  // --- key names (core/key_names.cpp) ------------------------------------------------
  // The names of the keys of an action in the scheme (0: the current one).
  const char* FormatActionKeys(int32_t action, int keypadChars, int32_t scheme, int dropPadBits);
  // The buffer a text with its key names expanded is written into.
  char* TextBuffer() { return textBuffer; }

 private:
  friend struct GameTestAccess;  // the tests' way in (tests/support/game_test_access.h)
  int32_t chapter;
  int32_t level;
  CChapterData* chapterData[kChapterCount];
  int32_t controlScheme;
  uint32_t continuing;  // 1 while a saved game is being continued
  int32_t chestRemainder;
  CSaveData* saveData;
  CStringTable* stringTable;
  CDataStreamBuffers streamBuffers;
  BarIndex barIndex;
  uint64_t clockBase;  // tick count at game time 0 (ms)
  uint32_t tickCount;
  uint32_t randomState;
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
  char keyNameBuffer[68];
  // Text with its key names expanded.
  char textBuffer[512];
  uint8_t swallowAction;
  uint8_t actionRules;
  uint8_t softKeyWalks;
  uint8_t messageWaiting;
  uint8_t messageHasPage;
};

// The game object hands itself down when it is made; null takes it back.
void SetCoreRun(CCoreRun* run);
// The running game, or null.
CCoreRun* CurrentCoreRun();
