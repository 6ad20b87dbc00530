// What the level set-up makes through classes that are not there yet. Each
// maker answers 0 with a null object until its class lands (the set-up then
// goes on without the object); once the class is there, the maker gives the
// object, or its negative code when the object could not be made. Each
// freer takes what its maker gave (null does nothing).
#pragma once

#include <cstdint>

class CWorld;
class CActorPlayer;
class CActorLady;
class CActorRider;
class CAIBrain;
class CEffectsManager;
class CFootprints;
class CGameCamera;
class CPickupManager;
class CStimulusList;
struct LevelRecord;

namespace level_seams {

// The level's effects: -1 without memory.
int MakeEffects(CWorld* world, CEffectsManager** out);
void FreeEffects(CEffectsManager* effects);
// The hero's footprints: -1 without memory.
int MakeFootprints(CWorld* world, CFootprints** out);
void FreeFootprints(CFootprints* footprints);
// The pool of pickups, set up: -1 without memory.
int MakePickups(CWorld* world, CPickupManager** out);
void FreePickups(CPickupManager* pickups);
// The frame's stimuli and the alarm gauge: -1 without memory.
int MakeStimuli(CWorld* world, CStimulusList** out);
void FreeStimuli(CStimulusList* stimuli);
// The gameplay camera (-1 without memory) and its level-start reset.
int MakeGameCamera(CWorld* world, CGameCamera** out);
void StartGameCamera(CGameCamera* camera);
void FreeGameCamera(CGameCamera* camera);

// The hero, reset for the level, with his model, appearance, mesh parts and
// attachments set: -1 when any of them fails.
int MakeHero(CWorld* world, CActorPlayer** out);
// Play begins: the hero's action mode becomes none. Waits for the hero.
void HeroReadyForPlay(CActorPlayer* hero);
// The Lady, reset, with her model and appearance: -1 when either fails.
int MakeLady(CWorld* world, CActorLady** out);
// The rider with his model, appearance and parts: waits for the rider. The characters go into the
// world's lists, which delete them at unload.
int MakeRider(CWorld* world, CActorRider** out);

// The placed objects of the level records: the factory's result.
int SpawnObjects(CWorld* world);
// Runs a script from a step with a record as caller.
int RunScript(CWorld* world, int32_t script, int32_t recordIndex, int32_t step);
// The world's part of the saved checkpoint: waits for the world's save and
// load.
int LoadWorldState(CWorld* world);
// An AI controller of a kind bound to a zone record: waits for the AI
// controllers. Null when there is none to take.
CAIBrain* TakeZoneBrain(CWorld* world, int32_t kind, LevelRecord* record);
// Frees the pooled AI controllers of every kind: waits for the AI controllers.
void FreeAllBrains(CWorld* world);

}  // namespace level_seams
