// The opcodes of the level's scripts, one name each. The interpreter's table
// (script_interpreter.cpp) maps each to its group's handler; the timeline and
// the path movers read a few of them from their records' scripts, and three
// only they read. The enemies' own script commands share the opcode space but
// are read by the enemies alone and named there.
#pragma once

#include <cstdint>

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
  SWITCH_ACTOR_BLAST_IMMUNE = 347,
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

  // Read only by the path movers.
  MOVER_PLAY_ANIMATION = 2,
  MOVER_START_DRIFT = 515,
  MOVER_QUEUE_ANIMATION = 687,
};

// The number a step holds.
constexpr int16_t operator+(ScriptOp op) {
  return static_cast<int16_t>(op);
}
