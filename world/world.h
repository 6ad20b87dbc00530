// The running level: its object lists, characters, level geometry, scripts,
// sequencer, camera, effects and pickups, and the state the game object, the
// tick, the input and the front end read and write.
#pragma once

#include <cstdint>

#include "actors/enemies/enemy.h"
#include "render/object_library.h"
#include "render/render_scene.h"
#include "render/texture_library.h"
#include "world/collision/collision_world.h"
#include "world/line_breaks.h"
#include "world/objects/object_world.h"
#include "world/scripts/event_sequencer.h"
#include "world/scripts/level_script.h"

class CWorldGame;
class IHudPainter;
class CChapterData;
class CDataStream;
class CRasterizer;
class CActorPlayer;
class CActorLady;
class CActorRider;
class CGameObject;
class CMeshInstance;
class CMemStream;
class CModelNode;
class CViewCamera;
struct Mat34;
struct ProjVertex;
class CActor;
class CAIBrain4;
class CAIPools;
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
enum SpawnClass : int;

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

// A hint icon at a level record, drawn while the record is enabled; where it
// was last projected to on the screen.
struct HintEntry {
  LevelRecord* record;
  int32_t icon;   // 0..49
  int32_t order;  // among the hints of the same icon so far
  int32_t seen;   // its touch-button highlight has been shown
  int32_t screenX;
  int32_t screenY;
};
constexpr int kHintIconCount = 50;

// Kinds of the action prompt.
enum PromptKind : int32_t {
  PROMPT_NONE = 0,
  PROMPT_BALANCE = 1,
  PROMPT_MASH = 16,
  PROMPT_ICON = 256,
  PROMPT_TIMER = 4096,
  PROMPT_SWAY = 0x10000,
};

// The message box keeps at most this many pages of 4 lines.
constexpr int kMessagePageCapacity = 10;
constexpr int kMessagePageLines = 4;
// Speaker number of the narrator (no portrait, full width).
constexpr int32_t kNarrator = 10;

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
  // The half-size 3D pass of the second and third builds (the builds' Render).
  void RenderHalfSize(bool sequence);
  // The objectives' markers projected with the view in force (the full-size
  // one the last frame left): their last place, raised by their height.
  void UpdateScreenMarkers();
  void DrawMessageBox();
  void UpdateMessageBox();
  bool HasMessagePage() const;
  // Tells the game whether the message has a page (after every change of
  // the pages).
  void NotePages();
  // The staged level set-up: 0 or a negative code per step.
  int LoadLevelData(int levelIndex, int step);
  int LoadLevel(int step);
  // Marks the portraits of the speakers the level's scripts show: the number
  // of marks.
  int MarkScriptSpeakers();
  // Frees the running level (keep 1 keeps the models and the shared vertices
  // when the same level is set up again); the load stage goes back to 0.
  // 0, or -2 when the shared vertices could not be made again.
  int Unload(int keep);
  // The world's music step of every frame. The music channel's id is -1 here,
  // so there is nothing to start or stop.
  void UpdateMusic() {}

  // --- what the game object and the screens ask of the level -----------------
  // The HUD draws with the painter (the game object's sprite banks), the
  // level with the rasterizer (the game's, which the world takes when it is
  // made).
  void DrawHudWith(IHudPainter* hudPainter) { painter = hudPainter; }
  void RenderWith(CRasterizer* rasterizer) { renderer = rasterizer; }
  CRasterizer* Renderer() const { return renderer; }
  // The game's start clears the world's three counters.
  void ResetCounters() { counters[0] = counters[1] = counters[2] = 0; }
  // How the next set-up begins the level: from its start, from its start
  // again (a restart), or from the last checkpoint.
  void PlayFromStart() { mode = 0; }
  void PlayAgainFromStart() {
    mode = 0;
    restartFlag = 1;
    restartWord = 0;
  }
  void PlayFromCheckpoint() { mode = 1; }
  // Whether the level the next set-up makes is ridden.
  void MarkRidingLevel(bool ridden) { riding = ridden ? 1 : 0; }
  // Where play goes on after this level: its chapter (past the last chapter
  // once the game is complete) and level.
  int32_t NextChapter() const { return nextChapter; }
  int32_t NextLevel() const { return nextLevel; }
  void GoOnAt(int32_t chapter, int32_t level) {
    nextChapter = chapter;
    nextLevel = level;
  }
  // The last load stage puts the per-level display state back to its start:
  // no menu countdown or input lock, targeting on, no hurt vignette, the
  // level music allowed and no time of death.
  void ResetForPlay();
  // A cut-scene runs; the results end it, so that their checkpoint is saved.
  bool InCutScene() const { return cutScene != 0; }
  void EndCutScene() { cutScene = 0; }
  // No pause menu may open; the level is ending.
  bool PauseBarred() const { return phase == 1; }
  bool LevelEnding() const { return levelEnd != 0; }
  // The message box shows (it is not closing); neither shows nor closes.
  bool MessageShowing() const { return messageState > 0; }
  bool MessageBoxClear() const { return messageState == 0; }
  // The message box shows and has shown long enough to be read
  // (kReadBeforePressMs): only then does a press close it.
  bool MessageReadable();
  // The message box's part of the play frame, after the picture: while a
  // cut-scene runs or once when the frame asked for it, the box steps;
  // otherwise a box that is up is drawn (one closing is first put down).
  void FrameMessageBox();
  // While a message shows, its box's two flags go back to 0.
  void ResetShownMessageFlags() {
    if (messageState > 0) messageBoxFlags[0] = messageBoxFlags[1] = 0;
  }
  // The game object the level runs in, or null.
  CWorldGame* Game() const { return game; }
  // The characters the screens draw and hand moves to.
  CActorPlayer* Hero() const { return hero; }
  CActorRider* Rider() const { return rider; }
  // The hero is under the player's control (not the Lady).
  bool HeroUnderControl() const { return heroControlled != 0; }
  // The found item a chest shows in front of the camera, shown over the
  // frozen level or not.
  CModelNode* CloseUpNode() const { return closeUpNode; }
  void ShowCloseUp() { closeUpShown = 1; }
  void HideCloseUp() { closeUpShown = 0; }
  // The chest-progress display starts from its first phase with the parts
  // found, unless it runs.
  void StartChestProgress(int32_t parts) {
    if (chestProgressActive) return;
    chestProgressActive = 1;
    chestProgressPhase = 0;
    chestProgressParts = parts;
  }
  // The play screen has saved the level's first checkpoint.
  void NoteFirstCheckpoint() { checkpointMarker = 255; }
  // Whether a checkpoint the level asked for went into the save image since
  // the last ask, which forgets it.
  bool TakeKeptCheckpoint() {
    if (checkpointUnwritten == 0) return false;
    checkpointUnwritten = 0;
    return true;
  }
  // A tap on the play screen answers the world while it waits for one.
  void TakeTap() {
    if (tapWait) tapFlag = 1;
  }
  // An in-game menu closing: the world waits the updates before play goes on.
  void CountDownAfterMenu(int32_t updates) { postMenuCountdown = updates; }
  // The notice of something unlocked waits for the in-game menus, which
  // take it.
  bool UnlockNoticeWaiting() const { return unlockNotice != 0; }
  bool TakeUnlockNotice() {
    if (unlockNotice == 0) return false;
    unlockNotice = 0;
    return true;
  }

  // --- the world's own parts --------------------------------------------------
  // Beside its methods, only these parts of the world's own files work on its
  // state, each defined in its file: the walks over the object lists
  // (world_internal.h), the steps of the update, the passes of the render and
  // the panels of the HUD (world_update.cpp, world_render.cpp,
  // world_hud.cpp), the level script's handlers (scripts/script_ops.h), the
  // path movers (scripts/movers.cpp), the hero's link for the props
  // (world_prop_links.cpp) and the tap picking (tap_picking.cpp).
  struct Lists;
  struct UpdateSteps;
  struct RenderPasses;
  struct HudPanels;
  struct ScriptOps;
  struct PathMovers;
  class WorldHeroLink;
  struct TapPicking;
  // The chapter's texture, which the effects' particles take.
  int32_t ChapterTexture() const { return chapterTexture; }

 private:
  CWorldGame* game;
  // What the HUD draws with; without one it draws nothing (the game object
  // hands it its own).
  IHudPainter* painter = nullptr;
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
  uint8_t tapWait = 0;           // set while the world waits for a tap
  uint8_t tapFlag = 0;           // set by a tap on the play screen while tapWait is set
  uint8_t checkpointMarker = 0;  // 255 once the play screen has saved its first checkpoint
  // Set when a checkpoint the level asked for went into the save image; the
  // play screen writes it to the save file and clears it.
  uint8_t checkpointUnwritten = 0;
  uint32_t sectionCommits = 0;  // sections put into the save image
  // The level (chapter * 2 + level) whose state the console has said does
  // not fit the save image, or -1.
  int32_t tooLargeNotedFor = -1;
  CViewCamera* camera = nullptr;  // the renderer's view camera, not owned
  // The found item turning in front of the camera (model 208) while a chest
  // opens; the level set-up makes it.
  CModelNode* closeUpNode = nullptr;
  uint8_t closeUpShown = 0;
  // The chest-progress display: running flag, phase index (0..2), parts (0..2).
  uint8_t chestProgressActive = 0;
  int32_t chestProgressPhase = 0;
  int32_t chestProgressParts = 0;
  // Where play goes on: the first level until one was played.
  int32_t nextChapter = 1;
  int32_t nextLevel = 0;
  // Decremented by every update while above 0; the in-game menus set it when
  // they close.
  int32_t postMenuCountdown = 0;
  // Per-level display state that the last load stage resets: the hurt
  // vignette's timer, the scripts' no-targeting switch, whether the level
  // music may play and the play time at a death.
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
 public:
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

 private:
  TransparentEntry* transparent = nullptr;  // kTransparentQueueSize entries
  int32_t transparentCount = 0;

  // --- characters and objects that stylus picking reads ------------------------
  CActorPlayer* hero = nullptr;
  CActorLady* companion = nullptr;
  CActorRider* rider = nullptr;
  CGameObject** props = nullptr;
  int32_t propCount = 0;

  // --- the level's object lists and what the world owns -----------------------
  // Entry i of list n is objectLists[n][i] for i below objectCounts[n]; the
  // lists own their objects. The picking views above are not owned.
  CGameObject** objectLists[kWorldListCount] = {};
  int32_t objectCounts[kWorldListCount] = {};

 public:
  // What the placed objects ask of the level (see CObjectWorld).
  int32_t ObjectCount(int32_t list) const override;
  CGameObject* ObjectAt(int32_t list, int32_t index) const override;
  // Slot i of the actor list as an enemy, or null.
  CEnemy* EnemyAt(int32_t index) const override;
  void BreakProp(int32_t index) override;
  void RaiseAlarm() override;
  LevelRecord* Records(int32_t* count) override;
  CPathScratch* PathScratch() override { return &pathScratch; }
  CObjectLibrary* ObjectLibrary() override { return &objectLibrary; }
  CViewCamera* ViewCamera() override { return camera; }
  void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override;

 private:
  CPathScratch pathScratch;  // the path search's, sized to the level's records
 public:
  // The nearest object of a list to self, walked from the last slot: empty
  // slots, self, inactive objects, dead enemies (save kinds 4096 and 16384)
  // and, with a mask other than -1, kinds without a bit of the mask are
  // skipped. An object counts while |dx| and |dy| stay below the range and
  // dx*dx + dy*dy below the best so far (at first `largest`); the range then
  // shrinks to |dx| + |dy|. The best squared distance goes to *outSquared
  // (`largest` when nothing counted). Null when nothing counted.
  CGameObject* FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                 int64_t largest, int64_t* outSquared) const override;

 private:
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
  CAIBrain4** zoneBrains = nullptr;  // the array only; the brains are pooled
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
  CollisionHit floorProbe = {};  // the last floor probe, the next one's hint
  int32_t actorPassCount = 0;
  CActor* actorPass[kActorPassCapacity] = {};
  int16_t nodeRotations[kNodeRotationSlots][6] = {};
  uint8_t objectives[kObjectiveSlots][kObjectiveBytes] = {};
  int32_t objectiveCount = 0;

 public:
  // Where the objectives' markers stand on the screen, one per objective in
  // order, worked out once a frame by the half-size builds' render.
  struct ScreenMarker {
    int32_t x, y;  // frame pixels
    int32_t icon;  // the objective's marker icon
  };

 private:
  ScreenMarker screenMarkers[kObjectiveSlots] = {};
  int32_t screenMarkerCount = 0;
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

 public:
  // --- world services ---
  // Floor under a point, probed straight down without lower limit from the
  // last probe's result: 16.16 in and out, -10.0 (-655360) where there is no
  // floor. The probe is kept in floorProbe.
  int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) override;
  // The same in level units.
  int32_t GetFloorHeightAt(int32_t x, int32_t y, int32_t z) override;
  // The last active object of a list, in list order, whose box the segment
  // (16.16) enters: x and y +-0.35 (narrow) or +-0.45, z from the object's
  // feet up 1.8. Its entry point goes to *hit. Null when none.
  CGameObject* FindObjectOnSegment(const int32_t* from, const int32_t* to, int32_t list, int32_t* hit,
                                   int32_t narrow) override;
  int SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z) override;
  // A number from a to b inclusive, in either order, from the game's random
  // sequence (which advances even when a == b).
  int32_t RandomRange(int32_t a, int32_t b) override;
  // The first trail that is not busy, reset, busy, owned by `owner`, turned
  // to the heading and started at the point; null when all ten are busy.
  CTrailMesh* AcquireTrail(int32_t heading, const int32_t* start, int32_t owner) override;
  void ReleaseTrail(const CTrailMesh* trail) override;
  // Starts the hurt vignette unless it runs.
  void FlashHurtVignette() override;
  // The vignette of the world render: see HurtVignetteAlpha; the timer falls
  // by one each frame it is drawn.
  void DrawHurtVignette();
  // The vignette's tint this frame (0: not drawn); sets the timer to 6 while
  // the hero's health is low.
  int32_t HurtVignetteAlpha();
  // One textured rectangle on the screen: texture, place and size in pixels,
  // mirror flags (bit 0 left-right, bit 1 top-bottom), alpha 0..31, colour
  // and the texture coordinates left, top, right, bottom.
  struct VignetteQuad {
    int32_t texture, x, y, width, height;
    uint32_t flags;
    int32_t alpha;
    uint32_t colour;
    int32_t left, top, right, bottom;
  };
  // The vignette's four corner quads at this tint, in the build's frame.
  static void HurtVignetteQuads(int32_t alpha, VignetteQuad out[4]);
  // Percent 100 is normal speed and leaves the animation speed alone.
  void SetTimeScale(int32_t percent, int32_t immediate) override;
  // The game speed in 16.16, 1.0 at normal speed.
  int32_t GetTimeScale() const override;
  // The update's time-scale step: halfway toward the target.
  void StepTimeScale();
  void StartGaugeTimer(int32_t limit) override;
  // Hands control to the other playable character (not in riding levels).
  void SwitchCharacter(int resetOther) override;
  // {target angle, remaining turn, script when reached, script otherwise,
  // geometry node, frames}: into the first free slot, or ignored.
  void AddNodeRotation(const int16_t values[6]);
  void ClearNodeRotations();
  // The update's step of the node rotations.
  void StepNodeRotations();
  void PostCue(int32_t id) override;
  CSceneNode* GetStatusIcon(int32_t kind) override;
  void PostStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) override;
  // The explosion of a thrown object: stun, blast or the hero's hurt, and
  // the effect prop of the world's pools at its place.
  void DetonateProjectile(CGameObject* object) override;
  void DrawMarkerNodes(const int32_t* position, int32_t opacity) override;
  // --- HUD, messages and prompts ---
  // Opens the message box with text id (-1: no text) for a speaker (0..4, or
  // kNarrator) and starts the message font in its first colour.
  void ShowMessage(int32_t textId, int32_t side, int32_t speaker, int32_t twoSpeakers, int32_t low) override;
  // Puts the text into a speaker slot and opens the box. side 0: portrait on
  // the right; low: the panel near the bottom. With two speakers a second one
  // takes slot 1, the same one slot 0.
  void OpenMessageBox(const char* text, int32_t side, int32_t speaker, int32_t twoSpeakers, int32_t low);
  // An open box closes on the next frame.
  void CloseMessage();
  void FreeMessagePages();
  void ShowPrompt(int32_t x, int32_t y, int32_t kind, int32_t iconFrame) override;
  void ClearPrompt() override;
  // The 2D passes over the 3D scene.
  void DrawHud();
  void DrawLetterbox();
  void DrawPrompt();
  void DrawHintIcons();
  // The panel over the rows below the 3D view, in the builds that have one.
  void DrawBottomPanel();

 private:
  const char* messageText[2] = {};  // per speaker slot; null: the slot shows nothing
  uint8_t messageSide[2] = {};
  int8_t messageSpeaker[2] = {-1, -1};  // -1 slot unused
  uint8_t messageLow[2] = {};
  int32_t messageRunOn = 0;     // frames the world keeps moving while the box is open
  uint8_t messageReady = 0;     // the message may be acknowledged
  uint8_t messageAge = 0;       // frames since opening, up to 50
  uint32_t messageShownAt = 0;  // the game clock at the box's first frame
  uint8_t messageSkip = 0;      // the player closed the box
  // The soft keys pressed while the box was open: the box's own (its X and
  // its =), kept from the character under control until they are let go.
  uint32_t messageKeys = 0;
  uint8_t messageLogged = 0;  // the run log's last word on the box: 1 shown
  int32_t pageCount = -1;     // -1 before the text is laid out
  int32_t page = 0;
  uint8_t pagesBuilt = 0;
  char** pages = nullptr;  // kMessagePageCapacity entries
  // Per page: drawn yet, and the message font's palette when first drawn.
  int32_t pageStarted[kMessagePageCapacity] = {};
  int32_t pagePalette[kMessagePageCapacity] = {};
  // The action prompt: screen place, icon animation, the mash gauge
  // (0..10000), the sway (-10000..10000) and its direction, timer frames.
  int32_t promptX = 0;
  int32_t promptY = 0;
  int32_t promptFrame = 0;
  int32_t mashValue = 0;
  int32_t swayValue = 0;
  int32_t swayDirection = 0;
  int32_t promptTimer = 0;

 public:
  // --- the world's frame: update and render ---
  // Whether a sequence runs: the sequencer keeps the cut-scene byte.
  bool SequenceRuns() const { return sequencer.running != 0; }
  // Runs the scripts of the records whose trigger zone fires, from the first
  // record on (its script from the first step), then the death zones. 0.
  int ScanTriggerZones(int32_t firstRecord, int32_t firstStep);
  // The camera step of a frame (also run by the sequencer when a sequence ends).
  void UpdateCamera();
  // The render's effects pass: the hero's footprints, then the effects.
  void RenderEffects();
  // The music channel's id is -1 here: there is nothing to stop.
  void StopMusic() {}
  // One textured rectangle at screen (x, y) with the next quad of the ring; the
  // texture by its id in the texture library.
  // flags: bit 0 mirrors horizontally, bit 1 vertically, bit 23 translucent.
  // The colour is not used.
  void DrawScreenQuad(int32_t textureId, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                      int32_t alpha, uint32_t colour, int32_t left, int32_t top, int32_t right,
                      int32_t bottom);
  // The 3D health bar of a character at the transform; value in thousandths.
  void RenderHealthBar(const Mat34& matrix, int32_t value);

  // --- the level's objects: the object factory, props and pickups ---
  // Turns the level records into the placed objects: 0 or a negative code.
  int SpawnObjects();
  // Frees what the factory made beside the lists (the pickups, the trails
  // and the explosions); the level's unload calls it.
  void FreeLevelObjects();

 private:
  // The character of record type 22 (its projectiles count as the hero's).
  CGameObject* friendlyShooter = nullptr;
  // The steps of SpawnObjects (world_spawn.cpp), each making its objects from
  // the records: 0 or a negative code.
  void EmptySpawnedLists();
  int SpawnActors(LevelRecord* records, int32_t recordCount, int32_t count);
  int SpawnAnchors(LevelRecord* records, int32_t recordCount, int32_t count);
  int SpawnRopes(LevelRecord* records, int32_t recordCount, int32_t count);
  int SpawnEachOfClass(LevelRecord* records, int32_t recordCount, int list, SpawnClass cls, int32_t count,
                       bool (*wanted)(const LevelRecord& r), int failure);
  int SpawnDevices(LevelRecord* records, int32_t recordCount, int32_t count);
  int SpawnProps(LevelRecord* records, int32_t recordCount, int32_t count);
  int SpawnRecordProp(LevelRecord& r, int32_t i, CGameObject** propList, int32_t count, uint8_t openedChests,
                      int32_t& nextProp, int32_t& spares);
  int SpawnSpareProps(LevelRecord* records, int32_t recordCount, CGameObject** propList, int32_t count,
                      int32_t spares, int32_t& nextProp);
  int SpawnHomingOrbs(int32_t count);
  void MakeTrailsAndExplosions();
  int SpawnFloorTraps(LevelRecord* records, int32_t recordCount, int32_t count);
  void CountOpenedChests();
  // The steps of Update (world_update.cpp), in the order it runs them.
  // Which of the rider and the Lady the music step found dead this frame.
  struct FrameDeaths {
    bool rider;
    bool lady;
  };
  void BeginFrame(int32_t alarm);
  void StepAlarmScript(int32_t alarm);
  FrameDeaths StepMusic(int32_t alarm);
  // True when the frame ends there (a death, the level's end or exit, the
  // character-switch banner).
  bool FrameHeldOrEnded(FrameDeaths deaths);
  void PassInputToControlled();
  void StepPlacedObjects();
  void StepCharacters();
  void StepPickupsAndPieces();
  void StepEnemies();
  void StepLevelNodesAndEffects();

 public:
  // What the props and pickups ask of the world (see CObjectWorld).
  CCollisionWorld* Collision() override { return collision; }
  int32_t IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin) override;
  void RunScript(int32_t script, int32_t callerRecord, int32_t step) override;
  int32_t FrameCounter() override;
  uint32_t GameClock() override;
  int32_t PropPoolIndex(int32_t entry) override;
  CProfile* Profile() override;
  CHeroTarget* HeroTarget() override;
  CGameObject* ControlledCharacter() override;
  bool IsRiding() const override { return riding != 0; }
  void CarryPoint(int32_t* out) override;
  void PlaySound(int32_t id) override;
  bool IsSoundPlaying(int32_t id) override;
  bool IsMessageHolding() override;
  CGameObject* FriendlyShooter() override { return friendlyShooter; }
  int32_t EnemyHealth(int32_t index) override;
  void EnemyEmitStimulus(int32_t index, int32_t kind, int32_t x, int32_t y, int32_t z) override;
  int32_t FloorTrapCount() override { return floorTrapCount; }
  CFloorTrapTarget* FloorTrapAt(int32_t index) override;
  CPickupManager* Pickups() override { return pickups; }
  void NoteChestOpened(int32_t chestIndex) override;
  // --- level set-up and teardown ---
  // The current chapter's table, or null.
  const CChapterData* CurrentChapterTable() const;
  // The index of the first level record of a type, or -1.
  int32_t FindRecordOfType(int32_t type) const;
  // The stages' steps, each 0 or its stage's negative code.
  int LevelDataStage(int levelIndex, int step);
  int LevelDataStart(const CChapterData* table, int levelIndex);
  int ReadLevelBlocks(const CChapterData* table);
  int MakeSharedNode(CModelNode** slot, int32_t model, int32_t scaleBy256, int32_t z);
  int MakeSharedNodes();
  void SetLevelFog(uint32_t rgb);
  int ReadLevelEntry(const CChapterData* table, int levelIndex);
  // The decoded level entry (size bytes) at the stream: collision, geometry
  // nodes and scripts.
  int ReadLevelEntryParts(CDataStream* stream, int32_t size);
  int GiveNodesTheirModels();
  int BuildRidingTrack(int32_t row);
  // The riding track's step: its segment and the segment's first and last
  // geometry node; false for a step the track does not have.
  bool TrackStepNodes(int32_t step, int32_t* segment, int32_t* firstNode, int32_t* lastNode) const;
  void LogLevelResult(int result);
  void LevelStart();
  int MakeCharactersAndCamera();
  bool MakeCharacterList(int32_t list);
  void PlaceCharacter(CActor* actor, int32_t list, int32_t recordIndex, int32_t animation);
  int MakeHero();
  int MakeLady();
  int MakeRider();
  void StartControl();
  void BuildHintEntries();
  // Actors beyond the 256 the actor pass can hold are deleted.
  void CapActorList();
  int SetStartHeadings();
  int LoadLevelTextures();
  int StartPlay();
  // The records that kill enemies entering them (type 4, flag 0x200), at
  // most kDeathZoneCapacity.
  void BuildDeathZones();
  void DeleteListObjects(int32_t list);
  void FreeLevelNodes();
  void FreeLevelBlocks();

 private:
  // Per geometry node: its mesh tag ((index + 1) & 0x7FF) | 0x800.
  uint16_t* levelNodeTags = nullptr;
  uint8_t levelInWorld = 0;  // set once a level's data is read, until it is unloaded
  uint8_t levelStaged = 0;   // set by the first stage run, until the unload
 public:
  // --- what the characters ask of the world ---
  int32_t CurrentWeapon() override;
  void UpdateHealthGauge() override;
  void RefreshHud() override;
  void SetDeathTime(uint32_t time) override { deathTime = time; }
  uint8_t* WeaponCaptureFlag() override { return &weaponCaptureFlag; }
  Mat34* WeaponCaptureMatrix() override { return &weaponCaptureMatrix; }
  CSceneNode* ShadowNode() override;
  int32_t* CharacterTint() override { return characterTint; }
  void DrawCharacterHealthBar(int32_t x, int32_t y, int32_t z, int32_t value) override;
  void StartProjectile(CGameObject* prop, const int32_t* velocity, int32_t state, int32_t broken,
                       int32_t straight, CGameObject* launcher) override;
  int32_t GameSpeed() override;
  int32_t NoTargeting() override { return noTargeting; }
  void SetInputDelay(int32_t frames) override { inputDelay = frames; }
  int32_t CurrentChapter() override;
  int32_t IsRestartingLevel() override;
  void ClearLevelStartBytes() override;
  int32_t CameraHeading() override;
  int CreateHeroEffects() override;
  int GetHeldObjectLocalBox(const CGameObject* object, int32_t* box) override;
  int32_t FrameWidth() override;
  int32_t FrameHeight() override;

 private:
  // The weapon draw an enemy's dropped weapon takes its place from.
  uint8_t weaponCaptureFlag = 0;
  Mat34 weaponCaptureMatrix;

 public:
  // --- the saved game's world section ---
  // Writes the section into stream (rewound first): header and profile, then
  // the running level when full is set and headerOnly is not. 1, or 0 when
  // the section did not fit the stream.
  int SaveState(CMemStream* stream, int headerOnly, int full);
  // The running level as the checkpoint in the save image. Skipped (1) while
  // a sequence runs unless forced, and when the hero is dead. 0 when the
  // section did not fit; the image then still holds the previous record.
  int SaveCheckpoint(int headerOnly, int force);
  // Header and profile only: 1, or 0 (the image unchanged).
  int SaveProgress();
  // A checkpoint as if the hero stood at record `recordIndex`: 0 when the
  // save failed, else 1.
  int SaveCheckpointAt(int32_t recordIndex);
  // A checkpoint a level script asks for: at the hero's place, or as if he
  // stood at the record. One that went into the save image is marked to be
  // written to the save file. The save's result.
  int SaveScriptCheckpoint(bool atRecord, int32_t recordIndex);
  // Restores the saved section onto the level just built: 0 when the image
  // holds no section, else 1. A section of another chapter or level, or one
  // whose counts do not fit this level, restores the profile only; the
  // level's own state was restored when `levelStateRestored` is set after
  // (a start from the level's beginning clears it).
  int LoadState();

 private:
  bool levelStateRestored = false;
  // The orbs this level's records place (its orbs, and the one orb each
  // crate the hero breaks can drop), counted as it is set up: the level's
  // total of items to find, which its results and the Levels list show
  // against the orbs found.
  int32_t levelOrbTotal = 0;

 public:
  // Reads the profile from a saved game in the save image: 1 if read, else 0.
  int ReadSavedProfile();

 private:
  // Saved with the camera block: its object and word (null and -1 after an
  // unload), and the sector camera's bounds, centre and heights.
  CGameObject* cameraObject = nullptr;
  int32_t cameraWord = -1;
  int32_t sectorBounds[8] = {};
  int32_t sectorCentre[2] = {};
  int32_t sectorHeights[3] = {100, 250, 800};  // target height, eye height, distance
  int32_t cameraWords[2] = {};
  // The sequence a script last asked for and its start value (the sequence
  // value that sequences set).
  int32_t sequenceIndex = 0;
  int32_t sequenceStart = 0;

 public:
  // Points where scripts switched collision boxes, and the state set at each.
  static constexpr int kCollisionSwitchSlots = 200;

 private:
  int32_t collisionSwitchCount = 0;
  int32_t collisionSwitches[kCollisionSwitchSlots][3] = {};
  uint8_t collisionSwitchStates[kCollisionSwitchSlots] = {};
  // --- the gameplay camera and the event sequencer ---
  // The object the path camera frames together with the character, or null.
  CGameObject* cameraSubject = nullptr;
  CEventSequencer sequencer{this};

 public:
  // --- climbing ---
  bool WallJumpsAllowed() override;
  // --- effects ---
  // What the characters and objects ask of the level's effects manager and
  // footprints (world_effects.cpp); nothing without them.
  void ShowEffectObject(int32_t slot, const int32_t* position, int32_t heading) override;
  void CreateFxObject(int32_t slot) override;
  void ShowFxObject(int32_t slot, int32_t on) override;
  void PlaceFxObject(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading) override;
  void SetFxObjectParam(int32_t slot, int32_t value) override;
  void StartGlow(int32_t mode, CGameObject* target) override;
  void StopGlow() override;
  void UpdateTrailA(int32_t x, int32_t y, int32_t z, int32_t heading) override;
  void UpdateTrailB(int32_t x, int32_t y, int32_t z, int32_t heading) override;
  void StartScreenFlash(int32_t column, int32_t fadeIn, int32_t hold, int32_t fadeOut) override;
  bool IsScreenFlashRunning() override;
  void SetFootprintStyle(int32_t budget, int32_t style, int32_t height) override;
  // The first of the three explosions that exists and is not running starts
  // at (x, y) (level units): its slot, or -1 when none could.
  int32_t StartExplosion(int32_t x, int32_t y, int32_t frames, int32_t damage, int32_t radius);
  // --- blocks and blades ---
  CSceneNode* LevelNode(int32_t index) override;
  void EnemyFall(int32_t index) override;
  // --- level scripts: the interpreter, the trigger zones, the timeline ---
  // Runs a script of the level from a step on behalf of a record (-1 none):
  // 0 when it ran to its end or had nothing to run, 1 when it suspended
  // itself on a sequence, -1 for a negative or unknown script, or the
  // negative code of a failed actor placement.
  int32_t ExecuteScript(int32_t script, int32_t callerRecord, int32_t firstStep);
  // 1 when the trigger area's script is to run now.
  int32_t TestTriggerZone(int32_t recordIndex);
  // The zone test with a height: z -1 leaves the height out.
  int32_t IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin, int32_t z);
  // Places an inactive actor at a record (its slot when s >= 0 and the record
  // has slots): 0, -1 for a kind that cannot be placed, or Setup's code.
  int32_t PlaceActor(CEnemy* actor, int32_t kind, int32_t variant, int32_t recordIndex, int32_t slot,
                     int32_t fadeIn);
  CEnemy* FindActorByRecord(int32_t recordIndex);
  void StartTimeline(int32_t recordIndex);
  void UpdateTimeline();
  void UpdatePathMovers();
  void FreeTimeline();
  // The object record r names for the path movers, or null.
  CGameObject* PathObjectOf(const LevelRecord& record);
  // Starts the object of record r on its path from r (the other movers go on).
  void StartPathMover(int32_t recordIndex);

 private:
  struct TimelineCursor* timeline = nullptr;
  struct PathMover* moverRing = nullptr;  // the head; new movers go in before it
  // The actor of kind 128 that registers itself at set-up, or null.
  CEnemy* markedActor = nullptr;
  // An enemy waits for a throw target.
  uint8_t throwTargetWanted = 0;
  // What a waiting thrower throws at, and the boss whose health bar the HUD
  // shows; null for none. Neither outlives the level.
  CGameObject* throwTarget = nullptr;
  CGameObject* bossBarHolder = nullptr;
  // The level scripts switch the actors' collision off (1) and on (0).
  uint8_t actorCollisionOff = 0;
  // What the last heavy throw was aimed at (null: none); not past the level.
  CGameObject* aimTarget = nullptr;

 public:
  // --- what the enemies ask of the level (see CEnemyWorld) ---
  ScriptHeader* GetScript(int32_t kind, int32_t subKind, int32_t index) override;
  int32_t IndexOfScript(const ScriptHeader* script) const override;
  void ResetRecordCounter(int32_t record, int32_t slot) override;
  int32_t StimulusCount() const override;
  void GetStimulus(int32_t i, int32_t* kind, int32_t* x, int32_t* y, int32_t* z) const override;
  int32_t GetAlarmPercent() override;
  // The game context's pools; null without a game.
  CAIPools* AIPools() override;
  // Only an enemy takes the slot.
  void SetMarkedActor(CGameObject* actor) override { markedActor = dynamic_cast<CEnemy*>(actor); }
  bool IsSequenceRunning() const override { return SequenceRuns(); }
  const CollisionHit* FloorContact() const override { return &floorProbe; }
  void RequestThrowTarget() override { throwTargetWanted = 1; }
  CGameObject* ThrowTarget() override { return throwTarget; }
  void SetThrowTarget(CGameObject* target) override { throwTarget = target; }
  void ClearThrowTargetRequest() override { throwTargetWanted = 0; }
  CGameObject* BossBarHolder() override { return bossBarHolder; }
  void SetBossBarHolder(CGameObject* boss) override { bossBarHolder = boss; }
  // Nothing in the level reads a creature's nearness to the hero: it is not kept.
  void SetThreatNearby() override {}
  void PushCombatEventScreen(CEnemy* enemy) override;
  CTrailMesh* HeroWeaponTrail() override;
  bool ActorCollisionOff() override { return actorCollisionOff != 0; }
  CGameObject* AimTarget() override { return aimTarget; }
  void SetAimTarget(CGameObject* target) override { aimTarget = target; }
  void ClearAimTarget() override { aimTarget = nullptr; }
  // The bosses and the duelling brains.
  bool ActionPressed(int32_t action) override;
  bool BossInReach() override { return bossInReach != 0; }
  void ClearBossInReach() override { bossInReach = 0; }
  CActorLady* Companion() override { return companion; }
  void SetRiderTarget(CGameObject* actor) override { riderTarget = actor; }
  void SetPromptMashValue(int32_t value) override { mashValue = value; }
  // --- the bosses (world_bosses.cpp) ---
  bool ScreenPoint(const int32_t* position, int32_t* sx, int32_t* sy) override;
  void ShakeCamera(int32_t amplitude, int32_t sustain) override;
  void CountBossKill() override;
  CGameObject* CameraSubject() override { return cameraSubject; }
  void SetCameraSubject(CGameObject* subject) override { cameraSubject = subject; }

  // --- the hero's frame ---
  void StopSound(int32_t id) override;
  void LogHeroState(int32_t state, int32_t x, int32_t y, int32_t z) override;
  void LogHeroHealth(int32_t health) override;
  bool IsSwitchBannerShowing() override;
  int32_t InputLockCountdown() override { return inputDelay; }

  // --- the rider ---
  // What the rider asks of the level (world_rider.cpp).
  int32_t CameraRoll() override;
  void SetCameraRoll(int32_t roll) override;
  void FrameKeys(uint32_t* held, uint32_t* pressed) override;
  CGameObject* RiderTarget() override { return riderTarget; }
  void ClearRiderTarget() override { riderTarget = nullptr; }
  void RequestBossState(CGameObject* actor, int32_t state) override;
  bool OrbMayChoose(int32_t index) override;
  void MarkOrbChosen(int32_t index) override;
  void LaunchHomingOrb(CGameObject* orb, CGameObject* target) override;
  void LogRider(int32_t animation, int32_t x, int32_t y, int32_t z) override;
  // --- the hero's poles and slides ---
  int32_t PromptSway() override { return swayValue; }
  int32_t PromptTimer() override { return promptTimer; }
  // --- the hero's fighting ---
  int32_t PromptMashValue() override { return mashValue; }
  void CalmAfterDuel() override;
  // --- the hero's special and rope states (world_hero_states.cpp) ---
  void SetMusicCountdown(int32_t frames) override;
  void RefocusCamera(const int32_t* point, int32_t updates) override;
  // The level puts no screen over play for the hero's paired action: the
  // interaction screen has no way off it but the pause menu's quit or
  // restart, so pushing it would freeze the game for good.
  void PushInteractionScreen() override {}
  void LaunchLady(int32_t ladyState, int32_t animation, int32_t heading, const int32_t* velocity,
                  const int32_t* acceleration, CGameObject* prop, const int32_t* position) override;
  void EnemyKnockBack(int32_t index, int32_t heading) override;
  void EnemyHeldByHero(int32_t index) override;
  // --- prop kinds ---
  // What the prop kinds, chests, levers and the world device ask of the
  // level (world_prop_links.cpp).
  CPropHeroLink* HeroLink() override;
  CGameObject* DeliveredObject() override { return ObjectAt(LIST_PROPS, deliveredProp); }
  void ClearDeliveredObject() override { deliveredProp = -1; }
  // The Lady delivers a prop of the prop list (any other object: none).
  void SetDeliveredObject(const CGameObject* prop);
  void SetBossInReach() override { bossInReach = 1; }
  int32_t HurtBossByTrap(int32_t actorIndex) override;
  void ClearCameraSubject() override { cameraSubject = nullptr; }
  void CountTrapKill() override;
  bool CameraRise(CameraRiseLink* out) override;
  void ShowChestOpened(int32_t heading) override;
  void MarkChestBit(int32_t chestIndex) override;
  int PlaceGateEnemy(int32_t actorIndex, int32_t recordIndex) override;
  int32_t ScriptFirstArgs(int32_t script, int32_t* out, int32_t capacity) override;
  void CloseMessageBox() override { CloseMessage(); }

 private:
  // The prop the Lady last delivered (its slot in the prop list, so that it
  // never outlives the level), the boss-in-reach byte, and the rolling beam
  // the hero stands on (only ever compared).
  int32_t deliveredProp = -1;
  uint8_t bossInReach = 0;
  CGameObject* heroBeam = nullptr;

 public:
  // --- the Lady ---
  // Her placeable props, the lever and the cast slider answered by the props
  // of those kinds (world_lady.cpp); any other object: nothing.
  bool IsPlaceablePropResting(CGameObject* prop) override;
  void PlacePlaceableProp(CGameObject* prop, int32_t px, int32_t py, int32_t pz) override;
  void LaunchPlaceableProp(CGameObject* prop) override;
  int32_t PullLever(CGameObject* lever) override;
  void CastSlider(CGameObject* slider, const int32_t* from, const int32_t* to) override;
  void LogLadyState(int32_t state, int32_t x, int32_t y, int32_t z) override;
  // --- the touch pad (world_pad.cpp) ---
  // The touch controls' diagonal flag.
  bool PadDiagonalHeld() override;

 private:
  // The sequencer and the gameplay camera run with the level and keep its
  // state with it; the tests reach it through their one way in
  // (tests/support/world_test_access.h).
  friend class CEventSequencer;
  friend class CGameCamera;
  friend struct WorldTestAccess;

  void FreeOwned();
  // The level part of the section (after the profile).
  void SaveLevelState(CMemStream* stream);
  // 1, or 0 at the first saved count or index that does not fit this level.
  int LoadLevelState(CMemStream* stream);
  // Writes the section into a scratch image and copies it into the save
  // image only when it fitted: 1, or 0.
  int CommitSection(int headerOnly, int full);
  // The console line for a level state of `needed` bytes that does not fit
  // the `room` the image keeps.
  void NoteSectionTooLarge(int32_t needed, int32_t room);
};

// A hint icon at a level record, drawn while the record is enabled.
// The row of the riding tables for a chapter and level (row 0 when none
// matches).
int32_t RidingRowFor(int32_t chapter, int32_t level);

// The health bonus for every three chests found, by difficulty.
int GetChestHealthBonus();
// The animation the object's animated instance plays, or -1 without one.
int32_t GetObjectAnimation(const CGameObject* object);
