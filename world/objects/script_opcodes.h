// Every opcode of a script step, one name each: the level's scripts' (the
// interpreter's table, world/scripts/script_interpreter.cpp, maps each to
// its group's handler), those the timeline and the path movers read from
// their records' scripts, and the enemies' own commands, which an enemy's
// script alone reads (actors/enemies/actor_human_script.cpp and the patrol
// brain, actors/enemies/ai/ai_patrol.cpp). All share one space of numbers:
// kOpcodeSpace below lists every number taken, in order, and a number taken
// twice does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

enum class ScriptOp : int16_t {
  // Placing: the characters and objects of a record at a point.
  PLACE_AT = 9,

  // The record gates.
  DISABLE_RECORD = 101,
  ENABLE_RECORD = 102,
  ENABLE_IF_BOTH = 164,    // a0 and a1 enabled: enable a2
  ENABLE_IF_EITHER = 165,  // a0 or a1 enabled: enable a2
  ENABLE_ONE_OF = 166,     // a0 enabled: enable a1, else a2
  CLEAR_RECORD_FLAG = 343,

  // The enemies of the actor list.
  SET_ACTOR_AWAKE = 80,
  SET_ACTOR_SCRIPT = 99,  // the script the actor runs at its event
  PLACE_ACTOR = 107,
  AI_ZONE_COMMAND = 112,
  HUNT_HERO = 218,
  MARK_ACTOR = 306,
  SWITCH_ACTOR_SELECT_101 = 309,
  KILL_ACTOR = 318,
  RETEXTURE_ACTOR = 320,
  SET_ACTOR_BRAIN = 321,
  SWITCH_ACTOR_DEATH_EVENT = 324,
  SET_ACTOR_LOW_HEALTH = 331,
  SWITCH_ACTOR_HIT_IMMUNE = 332,
  SWITCH_ACTOR_DOZING = 333,
  SWITCH_ACTOR_NO_DAZING = 334,
  SET_ACTOR_FULL_HEALTH = 335,  // the maximum health and the health
  WAKE_MARKED_ACTOR = 336,
  ACTOR_NO_EFFECT = 339,
  START_FINISHER = 341,
  SWITCH_ACTOR_OPPONENT = 342,
  SET_ACTOR_HEALTH = 344,
  SWITCH_ACTOR_BLAST_IMMUNE = 347,  // in a patrol's own script: whether it counts as an opponent
  ATTACH_SLOT_SCRIPT = 501,
  MOVE_ACTOR_HOME = 507,
  PLAY_ACTOR_ANIMATION = 508,
  SET_ACTOR_HEADING = 509,
  SHOW_ACTOR_WEAPON = 510,
  SET_ALWAYS_ALERT = 674,
  SET_EMITS_STIMULI = 675,
  SET_SIGHT_EVENT = 676,
  SET_WATCH_ZONE = 677,
  SET_STAYS_SUSPICIOUS = 678,
  SET_SIGHT_MODE = 679,
  SWITCH_ACTOR_ACTIVE = 703,

  // The props.
  SHOW_PROP = 162,
  SWITCH_PROP_FLAG = 163,
  SET_PROP_HEADING = 326,
  RETURN_PROP_AS_NEW = 329,
  RETURN_PROP_UNBROKEN = 345,
  SET_PROP_SCRIPT = 346,
  SET_PROP_SCRIPT_POINT = 700,
  WALK_PROP_PATH = 701,
  START_ROTATING_BEAM = 706,
  SET_PLATFORM_MOVING = 707,

  // Moving blocks, pendulum blades, trigger boxes and ropes.
  RAMP_BLADE_SWING = 167,
  SWITCH_BLADE_ACTIVE = 168,
  SET_TRIGGER_PUSH = 310,
  ATTACH_NODE_TO_BLOCKS = 314,
  SET_BLOCK_HOLD = 316,
  SET_BLOCK_PATH = 323,
  SET_BLOCK_PATH_AND_HOLD = 325,
  SET_ROPE_PUSH = 680,

  // The playable characters.
  ENABLE_INPUT = 81,
  SWITCH_CHARACTER = 91,
  TURN_PATH = 93,
  TURN_HERO = 121,
  PLACE_HERO = 161,
  HURT_HERO_AS_BLOW = 234,
  SET_HERO_APPEARANCE = 235,
  CHANGE_HEALTH = 302,
  SET_HERO_HEALTH = 303,
  HERO_STAND = 340,
  SCRIPTED_DEATH = 514,
  CARRIED_BY_LADY = 704,
  LADY_TAKE_OFF = 705,

  // The hero.
  SET_HERO_ANIMATION_SPEED = 160,
  SET_HERO_HEADING = 169,
  SET_HERO_FACING = 170,  // as 169, the body's heading kept
  ALLOW_TURN_AROUND = 217,
  SET_HERO_SLOWED = 307,
  SET_IN_FLOOR_TRAP = 308,
  SET_NO_STANDING_JUMP = 311,
  SET_JUMP_LIMIT = 312,
  SET_HERO_ITEM = 313,
  CHANGE_HERO_ITEM = 328,
  SET_HERO_LIGHT = 414,
  SET_CHARACTER_TINT = 512,

  // The game camera.
  SET_CAMERA_OFFSET = 92,
  SET_CAMERA_HOLD = 94,
  SET_CAMERA_FRAMING = 601,
  SET_CAMERA_MODE = 602,
  SET_SECTOR_CENTRE = 603,
  SET_SECTOR_ANGLES = 604,
  SET_SECTOR_HEIGHTS = 605,
  RAMP_FIELD_OF_VIEW = 606,
  SET_FINISHER_FOCUS = 607,
  SHAKE_CAMERA = 608,

  // The flow of the level: sequences, exits, checkpoints, the timeline.
  START_TIMELINE = 90,  // also, in a timeline record's script, a path mover's start
  MOVE_TIMELINE = 95,
  PLAY_SEQUENCE = 104,
  SAVE_CHECKPOINT = 140,
  SET_CAMERA_WORD = 143,
  NEXT_LEVEL = 300,
  VIDEO_THEN_LEVEL = 413,
  SAVE_CHECKPOINT_AT = 684,

  // Messages, objectives and the profile.
  ADD_OBJECTIVE = 105,
  REMOVE_OBJECTIVE = 106,
  SHOW_MESSAGE = 304,
  CLOSE_MESSAGE = 305,
  SET_INTERACTION_BYTE = 322,
  SET_TUTORIAL_SEEN = 338,

  // Sounds.
  PLAY_SCRIPT_SOUND = 127,
  STOP_SCRIPT_SOUND = 128,
  PLAY_SOUND = 151,
  STOP_SOUND = 152,
  STOP_ALL_SOUNDS = 153,
  SET_LEVEL_SOUNDS = 681,
  PLAY_SOUND_AGAIN = 685,  // as 151
  STOP_SOUND_AGAIN = 686,  // as 152

  // The alarm, the enemies' targeting and the time scale.
  SET_NO_TARGETING = 327,
  CALM_ALARM = 682,
  RAISE_ALARM = 683,
  SET_TIME_SCALE = 688,
  SET_ALARM_SCRIPT = 689,

  // The scenery: level nodes, fog, collision switches, explosions, footprints.
  SWITCH_COLLISION = 301,
  SET_FOG = 317,
  EXPLODE = 319,
  SHOW_NODES = 401,
  PLAY_NODE_ANIMATION = 402,
  SET_NODE_BACKFACE_CULL = 404,
  SET_NODE_FADE = 405,
  SET_NODE_FACES_CAMERA = 406,
  SET_NODE_SCALE = 407,
  SET_NODE_FOLLOWS_CAMERA = 409,
  SET_NODE_RENDER_MODE_B = 410,
  SET_NODE_RENDER_MODE_C = 411,
  PLAY_NODE_ANIMATION_DELAYED = 412,  // as 402, with a delay
  SET_FOOTPRINT_STYLE = 503,
  TURN_NODE = 666,

  // Opcodes the levels use that change nothing here: a mask of held keys
  // that is always empty, a test of the hero's animation that nothing reads,
  // and four on a ramp object the world never makes.
  CLEAR_NO_KEYS = 120,
  TEST_HERO_ANIMATION = 415,
  RAMP_OBJECT_A = 500,
  RAMP_OBJECT_B = 504,
  RAMP_OBJECT_C = 505,
  RAMP_OBJECT_D = 506,

  // Read by the path movers and by a patrol's own script: play an
  // animation, queue one after it.
  PLAY_ANIMATION = 2,
  QUEUE_ANIMATION = 687,
  // Read only by the path movers.
  MOVER_START_DRIFT = 515,

  // An enemy's own script: how it moves, its flags, what it notices and
  // where it stands, another script, the level's scripts, its removal.
  ACTOR_GO_TO_SCRIPT = 4,
  ACTOR_RUN = 5,
  ACTOR_WALK = 6,
  ACTOR_SNAP_TO_FLOOR = 7,
  ACTOR_DRIFT = 8,
  ACTOR_MOVE_BY = 10,
  ACTOR_RESERVE_NODE = 11,
  ACTOR_STAND_AT_NODE = 12,
  ACTOR_BRAIN_COMMAND_A = 13,
  ACTOR_BRAIN_COMMAND_B = 14,
  ACTOR_HOLD_FACING = 201,
  ACTOR_RESET_ANIMATION = 202,
  ACTOR_REMOVE = 205,
  ACTOR_RUN_LEVEL_SCRIPT = 206,
  ACTOR_IMMUNE = 219,
  ACTOR_IMMUNE_DRAWN = 220,
  ACTOR_ALWAYS_ALERT = 670,
  ACTOR_EMITS_STIMULI = 671,
  ACTOR_ZONE = 672,
  ACTOR_SIGHT_EVENT = 673,
  // Read first by the patrol brain as it steps through the script (with
  // PLAY_ANIMATION, QUEUE_ANIMATION and SWITCH_ACTOR_BLAST_IMMUNE).
  PATROL_PLAY_TIMED = 1,
  PATROL_HUNT = 15,
  PATROL_STAYS_SUSPICIOUS = 511,
};

// The number a step holds.
constexpr int16_t operator+(ScriptOp op) {
  return static_cast<int16_t>(op);
}

// Every name above by its number, in order: a free opcode is a number this
// list lacks. A name added above takes its row here (the count below is the
// names'); a number taken twice, or a row whose number is not its name's,
// does not compile.
struct OpcodeRow {
  int16_t number;
  ScriptOp op;
};
constexpr OpcodeRow kOpcodeSpace[] = {
    {1, ScriptOp::PATROL_PLAY_TIMED},
    {2, ScriptOp::PLAY_ANIMATION},
    {4, ScriptOp::ACTOR_GO_TO_SCRIPT},
    {5, ScriptOp::ACTOR_RUN},
    {6, ScriptOp::ACTOR_WALK},
    {7, ScriptOp::ACTOR_SNAP_TO_FLOOR},
    {8, ScriptOp::ACTOR_DRIFT},
    {9, ScriptOp::PLACE_AT},
    {10, ScriptOp::ACTOR_MOVE_BY},
    {11, ScriptOp::ACTOR_RESERVE_NODE},
    {12, ScriptOp::ACTOR_STAND_AT_NODE},
    {13, ScriptOp::ACTOR_BRAIN_COMMAND_A},
    {14, ScriptOp::ACTOR_BRAIN_COMMAND_B},
    {15, ScriptOp::PATROL_HUNT},
    {80, ScriptOp::SET_ACTOR_AWAKE},
    {81, ScriptOp::ENABLE_INPUT},
    {90, ScriptOp::START_TIMELINE},
    {91, ScriptOp::SWITCH_CHARACTER},
    {92, ScriptOp::SET_CAMERA_OFFSET},
    {93, ScriptOp::TURN_PATH},
    {94, ScriptOp::SET_CAMERA_HOLD},
    {95, ScriptOp::MOVE_TIMELINE},
    {99, ScriptOp::SET_ACTOR_SCRIPT},
    {101, ScriptOp::DISABLE_RECORD},
    {102, ScriptOp::ENABLE_RECORD},
    {104, ScriptOp::PLAY_SEQUENCE},
    {105, ScriptOp::ADD_OBJECTIVE},
    {106, ScriptOp::REMOVE_OBJECTIVE},
    {107, ScriptOp::PLACE_ACTOR},
    {112, ScriptOp::AI_ZONE_COMMAND},
    {120, ScriptOp::CLEAR_NO_KEYS},
    {121, ScriptOp::TURN_HERO},
    {127, ScriptOp::PLAY_SCRIPT_SOUND},
    {128, ScriptOp::STOP_SCRIPT_SOUND},
    {140, ScriptOp::SAVE_CHECKPOINT},
    {143, ScriptOp::SET_CAMERA_WORD},
    {151, ScriptOp::PLAY_SOUND},
    {152, ScriptOp::STOP_SOUND},
    {153, ScriptOp::STOP_ALL_SOUNDS},
    {160, ScriptOp::SET_HERO_ANIMATION_SPEED},
    {161, ScriptOp::PLACE_HERO},
    {162, ScriptOp::SHOW_PROP},
    {163, ScriptOp::SWITCH_PROP_FLAG},
    {164, ScriptOp::ENABLE_IF_BOTH},
    {165, ScriptOp::ENABLE_IF_EITHER},
    {166, ScriptOp::ENABLE_ONE_OF},
    {167, ScriptOp::RAMP_BLADE_SWING},
    {168, ScriptOp::SWITCH_BLADE_ACTIVE},
    {169, ScriptOp::SET_HERO_HEADING},
    {170, ScriptOp::SET_HERO_FACING},
    {201, ScriptOp::ACTOR_HOLD_FACING},
    {202, ScriptOp::ACTOR_RESET_ANIMATION},
    {205, ScriptOp::ACTOR_REMOVE},
    {206, ScriptOp::ACTOR_RUN_LEVEL_SCRIPT},
    {217, ScriptOp::ALLOW_TURN_AROUND},
    {218, ScriptOp::HUNT_HERO},
    {219, ScriptOp::ACTOR_IMMUNE},
    {220, ScriptOp::ACTOR_IMMUNE_DRAWN},
    {234, ScriptOp::HURT_HERO_AS_BLOW},
    {235, ScriptOp::SET_HERO_APPEARANCE},
    {300, ScriptOp::NEXT_LEVEL},
    {301, ScriptOp::SWITCH_COLLISION},
    {302, ScriptOp::CHANGE_HEALTH},
    {303, ScriptOp::SET_HERO_HEALTH},
    {304, ScriptOp::SHOW_MESSAGE},
    {305, ScriptOp::CLOSE_MESSAGE},
    {306, ScriptOp::MARK_ACTOR},
    {307, ScriptOp::SET_HERO_SLOWED},
    {308, ScriptOp::SET_IN_FLOOR_TRAP},
    {309, ScriptOp::SWITCH_ACTOR_SELECT_101},
    {310, ScriptOp::SET_TRIGGER_PUSH},
    {311, ScriptOp::SET_NO_STANDING_JUMP},
    {312, ScriptOp::SET_JUMP_LIMIT},
    {313, ScriptOp::SET_HERO_ITEM},
    {314, ScriptOp::ATTACH_NODE_TO_BLOCKS},
    {316, ScriptOp::SET_BLOCK_HOLD},
    {317, ScriptOp::SET_FOG},
    {318, ScriptOp::KILL_ACTOR},
    {319, ScriptOp::EXPLODE},
    {320, ScriptOp::RETEXTURE_ACTOR},
    {321, ScriptOp::SET_ACTOR_BRAIN},
    {322, ScriptOp::SET_INTERACTION_BYTE},
    {323, ScriptOp::SET_BLOCK_PATH},
    {324, ScriptOp::SWITCH_ACTOR_DEATH_EVENT},
    {325, ScriptOp::SET_BLOCK_PATH_AND_HOLD},
    {326, ScriptOp::SET_PROP_HEADING},
    {327, ScriptOp::SET_NO_TARGETING},
    {328, ScriptOp::CHANGE_HERO_ITEM},
    {329, ScriptOp::RETURN_PROP_AS_NEW},
    {331, ScriptOp::SET_ACTOR_LOW_HEALTH},
    {332, ScriptOp::SWITCH_ACTOR_HIT_IMMUNE},
    {333, ScriptOp::SWITCH_ACTOR_DOZING},
    {334, ScriptOp::SWITCH_ACTOR_NO_DAZING},
    {335, ScriptOp::SET_ACTOR_FULL_HEALTH},
    {336, ScriptOp::WAKE_MARKED_ACTOR},
    {338, ScriptOp::SET_TUTORIAL_SEEN},
    {339, ScriptOp::ACTOR_NO_EFFECT},
    {340, ScriptOp::HERO_STAND},
    {341, ScriptOp::START_FINISHER},
    {342, ScriptOp::SWITCH_ACTOR_OPPONENT},
    {343, ScriptOp::CLEAR_RECORD_FLAG},
    {344, ScriptOp::SET_ACTOR_HEALTH},
    {345, ScriptOp::RETURN_PROP_UNBROKEN},
    {346, ScriptOp::SET_PROP_SCRIPT},
    {347, ScriptOp::SWITCH_ACTOR_BLAST_IMMUNE},
    {401, ScriptOp::SHOW_NODES},
    {402, ScriptOp::PLAY_NODE_ANIMATION},
    {404, ScriptOp::SET_NODE_BACKFACE_CULL},
    {405, ScriptOp::SET_NODE_FADE},
    {406, ScriptOp::SET_NODE_FACES_CAMERA},
    {407, ScriptOp::SET_NODE_SCALE},
    {409, ScriptOp::SET_NODE_FOLLOWS_CAMERA},
    {410, ScriptOp::SET_NODE_RENDER_MODE_B},
    {411, ScriptOp::SET_NODE_RENDER_MODE_C},
    {412, ScriptOp::PLAY_NODE_ANIMATION_DELAYED},
    {413, ScriptOp::VIDEO_THEN_LEVEL},
    {414, ScriptOp::SET_HERO_LIGHT},
    {415, ScriptOp::TEST_HERO_ANIMATION},
    {500, ScriptOp::RAMP_OBJECT_A},
    {501, ScriptOp::ATTACH_SLOT_SCRIPT},
    {503, ScriptOp::SET_FOOTPRINT_STYLE},
    {504, ScriptOp::RAMP_OBJECT_B},
    {505, ScriptOp::RAMP_OBJECT_C},
    {506, ScriptOp::RAMP_OBJECT_D},
    {507, ScriptOp::MOVE_ACTOR_HOME},
    {508, ScriptOp::PLAY_ACTOR_ANIMATION},
    {509, ScriptOp::SET_ACTOR_HEADING},
    {510, ScriptOp::SHOW_ACTOR_WEAPON},
    {511, ScriptOp::PATROL_STAYS_SUSPICIOUS},
    {512, ScriptOp::SET_CHARACTER_TINT},
    {514, ScriptOp::SCRIPTED_DEATH},
    {515, ScriptOp::MOVER_START_DRIFT},
    {601, ScriptOp::SET_CAMERA_FRAMING},
    {602, ScriptOp::SET_CAMERA_MODE},
    {603, ScriptOp::SET_SECTOR_CENTRE},
    {604, ScriptOp::SET_SECTOR_ANGLES},
    {605, ScriptOp::SET_SECTOR_HEIGHTS},
    {606, ScriptOp::RAMP_FIELD_OF_VIEW},
    {607, ScriptOp::SET_FINISHER_FOCUS},
    {608, ScriptOp::SHAKE_CAMERA},
    {666, ScriptOp::TURN_NODE},
    {670, ScriptOp::ACTOR_ALWAYS_ALERT},
    {671, ScriptOp::ACTOR_EMITS_STIMULI},
    {672, ScriptOp::ACTOR_ZONE},
    {673, ScriptOp::ACTOR_SIGHT_EVENT},
    {674, ScriptOp::SET_ALWAYS_ALERT},
    {675, ScriptOp::SET_EMITS_STIMULI},
    {676, ScriptOp::SET_SIGHT_EVENT},
    {677, ScriptOp::SET_WATCH_ZONE},
    {678, ScriptOp::SET_STAYS_SUSPICIOUS},
    {679, ScriptOp::SET_SIGHT_MODE},
    {680, ScriptOp::SET_ROPE_PUSH},
    {681, ScriptOp::SET_LEVEL_SOUNDS},
    {682, ScriptOp::CALM_ALARM},
    {683, ScriptOp::RAISE_ALARM},
    {684, ScriptOp::SAVE_CHECKPOINT_AT},
    {685, ScriptOp::PLAY_SOUND_AGAIN},
    {686, ScriptOp::STOP_SOUND_AGAIN},
    {687, ScriptOp::QUEUE_ANIMATION},
    {688, ScriptOp::SET_TIME_SCALE},
    {689, ScriptOp::SET_ALARM_SCRIPT},
    {700, ScriptOp::SET_PROP_SCRIPT_POINT},
    {701, ScriptOp::WALK_PROP_PATH},
    {703, ScriptOp::SWITCH_ACTOR_ACTIVE},
    {704, ScriptOp::CARRIED_BY_LADY},
    {705, ScriptOp::LADY_TAKE_OFF},
    {706, ScriptOp::START_ROTATING_BEAM},
    {707, ScriptOp::SET_PLATFORM_MOVING},
};
static_assert(std::size(kOpcodeSpace) == 168, "one row per name of ScriptOp");
// Each row's number is its name's, and each number is greater than the one
// before it.
constexpr bool OpcodeRowsMatchTheirNames() {
  for (const OpcodeRow& row : kOpcodeSpace)
    if (row.number != +row.op) return false;
  return true;
}
template <size_t N>
constexpr bool OpcodeRowsAscend(const OpcodeRow (&rows)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (rows[i - 1].number >= rows[i].number) return false;
  return true;
}
static_assert(OpcodeRowsMatchTheirNames(), "a row's number is not its name's");
static_assert(OpcodeRowsAscend(kOpcodeSpace), "an opcode taken twice, or the rows out of order");
