// The running level.
// Stand-in: holds only what the game object, the tick, the input and the
// front end read and write; levels, objects, scripts, rendering and the
// objects' save records come with the world.
#pragma once

#include <cstdint>

#include "actors/enemies/enemy.h"
#include "render/object_library.h"
#include "render/render_scene.h"
#include "render/texture_library.h"
#include "world/collision/collision_world.h"
#include "world/level_script.h"
#include "world/objects/object_world.h"

class CGame;
class CRasterizer;
class CActorPlayer;
class CActorLady;
class CActorRider;
class CActorHuman;
class CGameObject;
class CMeshInstance;
class CModelNode;
class CViewCamera;
struct Mat34;
struct ProjVertex;
class CActor;
class CAIBrain;
class CEffectsManager;
class CExplosion;
class CFootprints;
class CGameCamera;
class CPickupManager;
class CQuadMesh;
class CStimulusList;
class CSurface;
class CTrailMesh;
struct HintEntry;

constexpr int kHintEntryCapacity = 50;
constexpr int kActorPassCapacity = 256;
constexpr int kNodeRotationSlots = 5;
constexpr int kObjectiveSlots = 5;
constexpr int kObjectiveBytes = 44;
constexpr int kStatusIconSlots = 10;
constexpr int kMarkerNodeCount = 6;
constexpr int kPropPoolSlots = 16;
constexpr int kTrailCount = 10;
constexpr int kExplosionCount = 3;
constexpr int kDeathZoneCapacity = 30;
constexpr int kScreenQuadCount = 20;

// Framing values of the gameplay camera, set by scripts and saved with the
// world. Distances in level units.
struct CameraParameters {
  int32_t lateralLeft = -100, lateralRight = 100;
  int32_t backBase = 2000, backTop = 2400;
  int32_t upBase = 300, upTop = 2600;
  int32_t focusBase = 150, focusTop = -400;
  uint8_t framingApply = 0;
  int32_t finisher[3] = {150, -400, 200};
  uint8_t finisherApply = 0;
  int32_t fovTarget = 30;
  int32_t fovStep = 0;
  int32_t fovFramesLeft = 1;
  uint8_t fovRamp = 1;
};
// The values every level starts with: the defaults with both apply flags set.
CameraParameters LevelStartCameraParameters();

// Entries of the translucent draw list of one frame.
constexpr int kTransparentQueueSize = 128;

class CWorld final : public CRenderScene, public CObjectWorld {
 public:
  CWorld();
  ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

  // Unloads the level, then frees everything the world holds.
  void Destroy();
  int Update();
  void Render();
  void DrawMessageBox();
  void UpdateMessageBox();
  bool HasMessagePage() const;
  // Saves of header and profile only into the save image: 1, or 0 when the
  // record could not be written.
  int SaveProgress();
  int SaveCheckpoint(int headerOnly, int force);
  // Reads the profile from a saved game in the save image: 1 if read, else 0.
  int ReadSavedProfile();
  // The staged level set-up: 0 or a negative code per step.
  int LoadLevelData(int levelIndex, int step);
  int LoadLevel(int step);
  void MarkScriptSpeakers();
  // Frees the running level; the load stage goes back to 0.
  void Unload(int flag);
  // The world's music step of every frame. The music channel's id is -1 here,
  // so there is nothing to start or stop.
  void UpdateMusic() {}

  CGame* game;
  CRasterizer* renderer;
  CCollisionWorld* collision;
  uint32_t cutScene;  // non-zero while a cut-scene runs
  int32_t mode;       // 0 start of level, 1 continue from the last checkpoint
  int32_t levelEnd;
  int8_t messageState;  // 0 none, positive shown, -1 closing
  uint8_t messageFlag;
  int32_t phase;  // 1: no pause menu may open
  int32_t restartFlag;
  int32_t restartWord;
  uint8_t riding;
  uint8_t heroControlled;  // 1 hero, 0 companion
  int32_t counters[3];     // cleared by the game's initialisation
  uint8_t messageBoxFlags[2] = {0, 0};
  uint8_t tapWait = 0;            // set while the world waits for a tap
  uint8_t tapFlag = 0;            // set by a tap on the play screen while tapWait is set
  uint8_t checkpointMarker = 0;   // 255 once the play screen has saved its first checkpoint
  CViewCamera* camera = nullptr;  // the renderer's view camera, not owned
  // The found item turning in front of the camera (model 208) while a chest
  // opens. Stand-in: the level set-up that creates the node comes with the world.
  CModelNode* closeUpNode = nullptr;
  uint8_t closeUpShown = 0;
  // The chest-progress display. Stand-in: set and started only; its drawing
  // comes with the world's HUD.
  uint8_t chestProgressActive = 0;
  int32_t chestProgressPhase = 0;
  int32_t chestProgressParts = 0;
  // Where play goes on: the first level until one was played.
  int32_t nextChapter = 1;
  int32_t nextLevel = 0;
  // Decremented by every update while above 0; the in-game menus set it when
  // they close.
  int32_t postMenuCountdown = 0;
  // Per-level display state that the last load stage resets. Stand-in:
  // nothing draws the hurt flash or reads the other three yet.
  int32_t hurtFlash = -1;
  uint8_t noTargeting = 0;
  uint8_t musicAllowed = 1;
  uint32_t deathTime = 0;

  // --- libraries of models and textures, read at boot ------------------------
  CObjectLibrary objectLibrary;
  CTextureLibrary textureLibrary;

  // --- animated meshes and the translucent pass ---------------------------------
  // Least form: the shared vertex array of animated meshes and the translucent
  // draw list; the staged level set-up that sizes the array comes with the world.
  ProjVertex* sharedVertices = nullptr;
  uint32_t sharedVertexCapacity = 0;
  uint32_t sharedVertexNeed = 0;  // raised by the models' render batches
  // (Re)allocates the shared array for the need plus 100 vertices: 0 or -1.
  int AllocSharedVertices();
  // Appends the instance with a copy of the matrix: the new count, or -1 when
  // the list is full.
  int QueueTransparent(CMeshInstance* instance, const Mat34* matrix) override;
  // What the renderer draws with (the hero is the camera's focus point).
  CObjectLibrary* Objects() override { return &objectLibrary; }
  CTextureLibrary* Textures() override { return &textureLibrary; }
  ProjVertex** SharedVertices() override { return &sharedVertices; }
  uint32_t SharedVertexCapacity() const override { return sharedVertexCapacity; }
  void NeedSharedVertices(uint32_t count) override {
    if (count > sharedVertexNeed) sharedVertexNeed = count;
  }
  bool FocusPoint(int32_t* x, int32_t* y, int32_t* z) const override;
  // Draws the list farthest first and empties it.
  void FlushTransparent();
  struct TransparentEntry;
  TransparentEntry* transparent = nullptr;  // kTransparentQueueSize entries
  int32_t transparentCount = 0;

  // --- characters and objects that stylus picking reads ------------------------
  CActorPlayer* hero = nullptr;
  CActorLady* companion = nullptr;
  CActorRider* rider = nullptr;
  CActorHuman** actors = nullptr;
  int32_t actorCount = 0;
  CGameObject** props = nullptr;
  int32_t propCount = 0;

  // --- the level's object lists and what the world owns -----------------------
  // Entry i of list n is objectLists[n][i] for i below objectCounts[n]; the
  // lists own their objects. The picking views above are not owned.
  CGameObject** objectLists[kWorldListCount] = {};
  int32_t objectCounts[kWorldListCount] = {};
  // What the placed objects ask of the level (see CObjectWorld).
  int32_t ObjectCount(int32_t list) const override;
  CGameObject* ObjectAt(int32_t list, int32_t index) const override;
  // Slot i of the actor list as an enemy, or null.
  CEnemy* EnemyAt(int32_t index) const override;
  void BreakProp(int32_t index) override;
  void RaiseAlarm() override;
  LevelRecord* Records(int32_t* count) override;
  CPathScratch* PathScratch() override { return &pathScratch; }
  int32_t FloorHeight(int32_t x, int32_t y, int32_t z) override;
  CObjectLibrary* ObjectLibrary() override { return &objectLibrary; }
  CViewCamera* ViewCamera() override { return camera; }
  void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override;
  CPathScratch pathScratch;  // the path search's, sized to the level's records
  // The nearest object of a list to self, walked from the last slot: empty
  // slots, self, inactive objects, dead enemies (save kinds 4096 and 16384)
  // and, with a mask other than -1, kinds without a bit of the mask are
  // skipped. An object counts while |dx| and |dy| stay below the range and
  // dx*dx + dy*dy below the best so far (at first `largest`); the range then
  // shrinks to |dx| + |dy|. The best squared distance goes to *outSquared
  // (`largest` when nothing counted). Null when nothing counted.
  CGameObject* FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                 int64_t largest, int64_t* outSquared) const override;

  CActor* controlled = nullptr;  // the character under the player's control
  CSurface* drawContext = nullptr;
  CLevelScript scripts;  // the level's script database
  int32_t suspendedRecord = 0;
  int32_t suspendedStep = 0;
  // Made with the world: three zone-group values, 1 each; null when there was
  // no memory.
  int32_t* zoneBias = nullptr;

  // Level lifetime (freed by Destroy when still there).
  CGameCamera* gameCamera = nullptr;
  CEffectsManager* effects = nullptr;
  CPickupManager* pickups = nullptr;
  CFootprints* footprints = nullptr;
  CStimulusList* stimuli = nullptr;
  CModelNode** levelNodes = nullptr;
  int32_t levelNodeCount = 0;
  int32_t levelBlockCount = 0;
  int32_t* levelBlockSizes = nullptr;
  uint8_t** levelBlocks = nullptr;
  int32_t zoneBrainCount = 0;
  CAIBrain** zoneBrains = nullptr;  // the array only; the brains are pooled
  HintEntry* hintEntries[kHintEntryCapacity] = {};
  int32_t hintCount = 0;
  CTrailMesh* trails[kTrailCount] = {};
  uint8_t trailBusy[kTrailCount] = {};
  int32_t trailOwners[kTrailCount] = {};
  CExplosion* explosions[kExplosionCount] = {};
  CGameObject** floorTraps = nullptr;
  int32_t floorTrapCount = 0;
  CGameObject** worldDevices = nullptr;
  int32_t worldDeviceCount = 0;
  // Shared scene nodes beside the close-up node: the shadow (model 22), six
  // markers, the status icons and three spare nodes.
  CModelNode* shadowNode = nullptr;
  CModelNode* markerNodes[kMarkerNodeCount] = {};
  CModelNode* statusIcons[kStatusIconSlots] = {};
  CModelNode* spareNodes[3] = {};
  // The ring of 2D quads, each made on first use; world lifetime.
  CQuadMesh* screenQuads[kScreenQuadCount] = {};
  int32_t nextScreenQuad = 0;

  // Riding levels: the scrolling track.
  int32_t trackLoopLength = 0;
  int32_t trackDistance = 0;
  CGameObject* riderTarget = nullptr;
  int32_t trackRow = 0;
  int32_t* trackExtents[2] = {};
  int32_t* trackOffsets = nullptr;
  int32_t trackStepCount = 0;
  uint8_t* trackFade = nullptr;

  // Per-frame and per-level state.
  uint8_t musicMuted = 0;
  int32_t promptKind = 0;
  int32_t promptValues[8] = {};  // position, gauge values, icon frame
  CollisionHit floorProbe = {};  // the last floor probe, the next one's hint
  int32_t actorPassCount = 0;
  CActor* actorPass[kActorPassCapacity] = {};
  int16_t nodeRotations[kNodeRotationSlots][6] = {};
  uint8_t objectives[kObjectiveSlots][kObjectiveBytes] = {};
  int32_t objectiveCount = 0;
  uint8_t scriptHeroSwitch = 1;
  uint8_t exitKind = 0;
  uint8_t exitCountdown = 0;
  uint8_t exitChapter = 0;
  uint8_t exitLevel = 0;
  ScriptStep* exitStep = nullptr;
  int32_t propPools[kPropPoolSlots] = {};
  int32_t letterboxState = -1;  // -1 off, 0 start, 1 closing, 2 closed
  int32_t letterboxHeight = 0;
  uint8_t sequenceEnded = 0;
  int32_t chapterTexture = 0;
  CameraParameters cameraParams;
  int32_t loadedChapter = -1;
  int32_t loadedLevel = -1;
  int32_t characterTint[3] = {255, 255, 255};
  int32_t cue[5] = {};
  int32_t cameraMode = 0;
  int32_t inputDelay = 0;
  int16_t deathZones[kDeathZoneCapacity] = {};
  uint8_t deathZoneCount = 0;
  int32_t gaugeValue = 0;
  int32_t gaugeLimit = 0;
  uint8_t unlockNotice = 0;
  int32_t frameCount = 0;
  uint16_t musicCountdown = 0;
  int32_t alarmScript = 0;  // -1 none once the world is built
  int32_t alarmCountdown = 0;
  int32_t alarmReload = 0;
  int32_t alarmFlag = 0;
  int32_t battleMusic = 0;
  int32_t nextChest = 0;
  uint8_t chestOpenedBits = 0;
  int32_t chestsOpened = 0;
  int32_t pathMovers[2] = {};

  // --- what the characters ask of the world ---
  CCollisionWorld* Collision() override { return collision; }
  CProfile* Profile() override;
  int32_t CurrentWeapon() override;
  void UpdateHealthGauge() override;
  void RefreshHud() override;
  int32_t FrameCounter() override { return frameCount; }
  uint32_t GameClock() override;
  void SetDeathTime(uint32_t time) override { deathTime = time; }
  uint8_t* WeaponCaptureFlag() override { return &weaponCaptureFlag; }
  Mat34* WeaponCaptureMatrix() override { return &weaponCaptureMatrix; }
  CSceneNode* ShadowNode() override;
  CSceneNode* GetStatusIcon(int32_t kind) override;
  int32_t* CharacterTint() override { return characterTint; }
  void DrawCharacterHealthBar(int32_t x, int32_t y, int32_t z, int32_t value) override;
  void StartProjectile(CGameObject* prop, const int32_t* velocity, int32_t state, int32_t broken,
                       int32_t straight, CGameObject* launcher) override;
  int32_t PropPoolIndex(int32_t entry) override;
  int32_t RandomRange(int32_t a, int32_t b) override;
  int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) override;
  CGameObject* FindObjectOnSegment(const int32_t* from, const int32_t* to, int32_t list, int32_t* hit,
                                   int32_t narrow) override;
  CTrailMesh* AcquireTrail(int32_t heading, const int32_t* start, int32_t owner) override;
  void PostCue(int32_t id) override;
  void PostStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) override;
  void SetTimeScale(int32_t percent, int32_t immediate) override;
  int32_t GameSpeed() override;
  int32_t NoTargeting() override { return noTargeting; }
  void SetInputDelay(int32_t frames) override { inputDelay = frames; }
  int32_t CurrentChapter() override;
  int32_t IsRestartingLevel() override;
  void ClearLevelStartBytes() override;
  int32_t CameraHeading() override;
  int CreateHeroEffects() override;
  int GetHeldObjectLocalBox(const CGameObject* object, int32_t* box) override;
  int32_t IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin) override;
  void ShowMessage(int32_t textId, int32_t side, int32_t speaker, int32_t speakers, int32_t flag) override;
  void ShowPrompt(int32_t kind, int32_t frame, int32_t x, int32_t y) override;
  void ClearPrompt() override;
  int32_t FrameWidth() override;
  int32_t FrameHeight() override;
  // The weapon draw an enemy's dropped weapon takes its place from.
  uint8_t weaponCaptureFlag = 0;
  Mat34 weaponCaptureMatrix;

 private:
  void FreeOwned();
};

// The health bonus for every three chests found, by difficulty.
int GetChestHealthBonus();

// A GameAlloc copy of text in which every '^' that does not open a "^{"
// placeholder becomes a line feed; the caller frees it. Null without memory.
char* CopyWithLineBreaks(const char* text);
