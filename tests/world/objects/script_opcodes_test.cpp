// The opcode registry's own check: a number taken twice, or rows out of
// order, does not compile (the registry's rows are held to the same check).
#include "world/objects/script_opcodes.h"

#include <gtest/gtest.h>

namespace {

constexpr OpcodeRow kTakenTwice[] = {{2, ScriptOp::PLAY_ANIMATION}, {2, ScriptOp::PLAY_ANIMATION}};
constexpr OpcodeRow kOutOfOrder[] = {{2, ScriptOp::PLAY_ANIMATION}, {1, ScriptOp::PATROL_PLAY_TIMED}};
constexpr OpcodeRow kInOrder[] = {{1, ScriptOp::PATROL_PLAY_TIMED}, {2, ScriptOp::PLAY_ANIMATION}};
static_assert(!OpcodeRowsAscend(kTakenTwice), "a number taken twice must not pass");
static_assert(!OpcodeRowsAscend(kOutOfOrder), "rows out of order must not pass");
static_assert(OpcodeRowsAscend(kInOrder));

TEST(ScriptOpcodes, EveryNumberIsTakenOnceInOrder) {
  EXPECT_TRUE(OpcodeRowsAscend(kOpcodeSpace));
  EXPECT_TRUE(OpcodeRowsMatchTheirNames());
}

}  // namespace
