// What climbing asks of the running level.
#pragma once

#include <cstdint>

class CClimbWorld {
 public:
  virtual ~CClimbWorld() = default;
  // The level's scripts allow the jumps off walls and ladders (on by default).
  virtual bool WallJumpsAllowed() = 0;
};
