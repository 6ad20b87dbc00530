// The level's blackboard of stimuli: what the characters post during a frame
// (a blow that lands, a body pushed aside, a noise) for the enemies to notice
// in the same frame, and beside it the level's alarm gauge, which the enemy
// brains raise while they hunt the player and which decays by itself.
#pragma once

#include <cstdint>

constexpr int32_t kStimulusCapacity = 512;
// The alarm gauge runs 0..240 for 0..100 %.
constexpr int32_t kAlarmFull = 240;
// What the gauge falls every frame.
constexpr int32_t kAlarmDecay = 10;

// Positions in level units; the kind is the poster's (0 a body pushed aside,
// 4 a sweeping blow, ...), stored as given.
struct Stimulus {
  int32_t x, y, z;
  int32_t kind;
};

class CStimulusList {
 public:
  CStimulusList() = default;
  ~CStimulusList() = default;
  CStimulusList(const CStimulusList&) = delete;
  CStimulusList& operator=(const CStimulusList&) = delete;

  // Empties the list and lets the alarm fall by one frame's decay (not below
  // 0). Runs once a frame before the characters and objects move.
  void BeginFrame();
  // Appends a stimulus; dropped when the list is full.
  void Post(int32_t kind, int32_t x, int32_t y, int32_t z);
  int32_t Count() const { return count; }
  // The fields of entry i; past the end (or below 0) the outputs are left as
  // they were. A null output is not written.
  void Get(int32_t i, int32_t* kind, int32_t* x, int32_t* y, int32_t* z) const;
  void RaiseAlarm() { alarm = kAlarmFull; }
  // The gauge in percent, truncated.
  int32_t GetAlarmPercent() const { return alarm * 100 / kAlarmFull; }
  // Sets the gauge from a percentage, truncated toward zero; a saved value
  // outside 0..100 is held to it.
  void SetAlarmPercent(int32_t percent);

  Stimulus entries[kStimulusCapacity] = {};
  int32_t count = 0;
  int32_t alarm = 0;  // 0..kAlarmFull
};

// A new, empty list in a block of the game's allocator; null without memory.
// Free it with GameDelete.
CStimulusList* CreateStimulusList();
