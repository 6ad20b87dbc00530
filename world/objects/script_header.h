// A script of the level script database: its header and its steps. The
// world runs them; an enemy keeps the header of its own script.
#pragma once

#include <cstdint>

struct ScriptStep {
  int16_t opcode;
  int16_t argCount;
  int16_t* args;
};

struct ScriptHeader {
  int16_t id;  // from the file; scripts are addressed by their index
  int16_t kind;
  int16_t subKind;
  int16_t weight;
  int16_t stepCount;
  ScriptStep* steps;
};

// Argument n of a step; a missing argument reads as 0.
inline int32_t StepArg(const ScriptStep& step, int32_t n) {
  return step.args != nullptr && n >= 0 && n < step.argCount ? step.args[n] : 0;
}
