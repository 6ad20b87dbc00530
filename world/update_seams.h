// What the world's frame (its update and its render) reaches of the parts of
// a level that come later, and of the front end's screens. The world calls
// them through CWorldSeams; the defaults call the parts that exist and do
// nothing (or report "nothing there") for the parts still to come.
// Tests put their own seams in the world to watch the frame.
#pragma once

#include <cstdint>

class CActor;
class CGameObject;
class CScreen;
class CWorld;

class CWorldSeams {
 public:
  virtual ~CWorldSeams() = default;

  // --- level scripts: the interpreter, the trigger zones, the timeline ---
  // Whether the record's zone fires now.
  virtual bool TriggerZoneFires(CWorld& world, int32_t record);
  // Runs the script from the step, with the record as caller (-1 none).
  virtual void RunScript(CWorld& world, int32_t script, int32_t caller, int32_t step);
  virtual void UpdateTimeline(CWorld& world);
  // What the scripts command of the moving blocks, the pendulum blades and
  // the trigger boxes. A block's hold value is its wait (0 lets it move).
  virtual int32_t BlockGroup(CWorld&, CGameObject* block);
  virtual void AttachBlockNode(CWorld&, CGameObject* block, int32_t node);
  virtual void SetBlockHold(CWorld&, CGameObject* block, int32_t hold);
  virtual void SetBlockPath(CWorld&, CGameObject* block, int32_t record);
  // The blade's scripted change toward the swing angle (degrees) and the
  // second swing value over the frames; frames <= 0 applies both at once.
  virtual void StartBladeChange(CWorld&, CGameObject* blade, int32_t degrees, int32_t second, int32_t frames);
  virtual int32_t TriggerBoxGroup(CWorld&, CGameObject* box);
  // A negative strength or direction leaves that value.
  virtual void SetTriggerBox(CWorld&, CGameObject* box, int32_t strength, int32_t direction);
  // The rope's push impulse (16.16).
  virtual void SetRopePush(CWorld&, CGameObject* rope, int32_t push);
  // A rotating beam starts rolling; a moving platform's moving flag is set.
  virtual void StartRotatingBeam(CWorld&, CGameObject* prop);
  virtual void SetPlatformMoving(CWorld&, CGameObject* prop, int32_t on);
  // Waits for the AI controllers: every zone controller of the zone record
  // takes the command value.
  virtual void ZoneCommand(CWorld&, int32_t record, int32_t value) {}
  // Wait for the effects manager: a counted zone that counts down flashes
  // the screen at the zone's place (unless a flash runs), and a glowing path
  // leg stops its glow when it ends.
  virtual void ZoneFlash(CWorld&, int32_t x, int32_t y, int32_t z) {}
  virtual void StopPathGlow(CWorld&) {}

  // --- the event sequencer ---
  // The event sequencer's running flag.
  virtual bool SequenceRunning(const CWorld& world);
  // Starts the sequence with its start value: 0, or 1 when the level has no
  // such sequence (nothing starts).
  virtual int32_t StartSequence(CWorld& world, int32_t sequence, int32_t value);
  // The skip test on the frame's input: true when the player skipped.
  virtual bool CheckSequenceSkip(CWorld& world, uint32_t* held, uint32_t* pressed);
  virtual void UpdateSequencer(CWorld& world);
  // The actors the running sequence names: how many went into out.
  virtual int32_t SequenceActors(CWorld&, CActor** out, int32_t capacity) { return 0; }

  // --- the gameplay camera ---
  // The special step of the hero's state 42: true when it handled the frame.
  virtual bool CameraHeroStep(CWorld& world);
  // The step of a camera mode: 0 the first mode, 1 the follow update, other
  // values the second mode.
  virtual void CameraStep(CWorld& world, int32_t mode);

  // --- effects, footprints, explosions ---
  virtual void UpdateEffects(CWorld& world);
  virtual void RenderEffects(CWorld& world);
  // The effects' blackout: the whole frame is black.
  virtual bool Blackout(const CWorld& world);
  virtual void UpdateFootprints(CWorld& world);
  virtual void UpdateExplosions(CWorld& world);
  virtual void RenderExplosions(CWorld& world);

  // --- pickups ---
  virtual void UpdatePickups(CWorld& world);
  virtual void RenderPickups(CWorld& world);
  // Orbs collected in the level.
  virtual int32_t PickupCount(const CWorld&) { return 0; }
  // The riding scroll of the pickup entries (fade by distance, move by -speed).
  virtual void ScrollPickups(CWorld&, int32_t speed, int32_t riderY) {}

  // --- AI controllers and props ---
  // Every active controller of the kind thinks.
  virtual void ThinkBrains(CWorld&, int32_t kind) {}
  // A prop of kind 15 moves its collision box with it (riding scroll).
  virtual void MovePropBox(CWorld&, CGameObject* prop) {}
  // A prop put in place by a skipped sequence: its metre position follows its
  // level position, its drift and path moving stop.
  virtual void PlaceSkippedProp(CWorld&, CGameObject* prop) {}

  // --- the characters ---
  // Waits for the hero's combat: whether his state is a combat state.
  virtual bool HeroInCombat(const CWorld&) { return false; }
  // Whether the Lady is dead.
  virtual bool LadyDead(const CWorld& world);
  // The rider has fallen; his forward speed.
  virtual bool RiderDead(const CWorld& world);
  virtual int32_t RiderSpeed(const CWorld& world);

  // --- the Lady in the level scripts ---
  // Her damage: the amount (negative hurts) and damage type.
  virtual void LadyTakeDamage(CWorld& world, int32_t amount, int32_t type);
  // Her take-off animation, then her levitation state.
  virtual void LadyTakeOff(CWorld& world);
  // Her path heading turned by delta (not wrapped).
  virtual void TurnLadyPath(CWorld& world, int32_t delta);

  // --- the riding track and the half-size pass ---
  // Waits for the level's set-up of the riding track: the segment of a
  // track step and its first and last geometry node; false when unknown.
  virtual bool TrackStepNodes(const CWorld&, int32_t step, int32_t* segment, int32_t* firstNode,
                              int32_t* lastNode) {
    return false;
  }
  // Waits for the half-size 3D pass of the second and third builds: the
  // viewport at half the frame, then the picture doubled into the frame and
  // the viewport set back.
  virtual void BeginHalfSizePass(CWorld&) {}
  virtual void EndHalfSizePass(CWorld&) {}

  // --- parts built beside the frame: the stimulus list and the world's
  // services and HUD ---
  // The alarm gauge in percent, 0 without a stimulus list.
  virtual int32_t AlarmPercent(const CWorld& world);
  virtual void StepStimuli(CWorld& world);
  virtual void StepTimeScale(CWorld& world);
  virtual void StepNodeRotations(CWorld& world);
  virtual void DrawHurtVignette(CWorld& world);
  // The hint icons, the HUD pass and the action prompt.
  virtual void DrawHudLayer(CWorld& world);
  // Whether the message box's ready flag is up.
  virtual bool MessageReady(const CWorld& world);

  // --- the front end's screens; null means no memory ---
  virtual CScreen* NewRetryDialog();
  virtual CScreen* NewResultsScreen();
  virtual CScreen* NewGameCompleteScreen();
  virtual CScreen* NewVideoState(const char* text, int32_t value1, int32_t value2);
  // --- prop kinds ---
  // The screen a chest shows when it has opened, turned by the chest's heading.
  virtual CScreen* NewChestOpenedScreen(int32_t angle);
};

// The seams every world starts with.
CWorldSeams* DefaultWorldSeams();

// The front end's makers of the screens above. The game object installs the
// front end's; until then each default answers null.
struct CWorldScreenMakers {
  CScreen* (*retryDialog)();
  CScreen* (*resultsScreen)();
  CScreen* (*gameCompleteScreen)();
  CScreen* (*videoState)(const char* text, int32_t value1, int32_t value2);
  CScreen* (*chestOpenedScreen)(int32_t angle);
};
// Null takes the makers out again.
void SetWorldScreenMakers(const CWorldScreenMakers* makers);
const CWorldScreenMakers* WorldScreenMakers();
