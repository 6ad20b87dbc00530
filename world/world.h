// The running level.
// Stand-in: holds only what the game object, the tick, the input and the
// front end read and write; levels, objects, scripts, rendering and the
// objects' save records come with the world.
#pragma once

#include <cstdint>

#include "render/object_library.h"
#include "render/render_scene.h"
#include "render/texture_library.h"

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

// Entries of the translucent draw list of one frame.
constexpr int kTransparentQueueSize = 128;

class CCollisionWorld {
 public:
  // Bit 0 clears the query counters, bit 1 turns counting on.
  void SetDebugFlags(uint32_t bits) { debugFlags = bits; }
  uint32_t debugFlags = 0;
};

class CWorld final : public CRenderScene {
 public:
  CWorld();
  ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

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
  // The world's music step of every frame. Stand-in: counts the calls; the
  // level music and the alarm music come with the world.
  void UpdateMusic() { ++musicUpdates; }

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
  CViewCamera* camera = nullptr;  // Stand-in: the level set-up gives it the renderer's camera
  // The found item turning in front of the camera (model 208) while a chest
  // opens. Stand-in: the level set-up that creates the node comes with the world.
  CModelNode* closeUpNode = nullptr;
  uint8_t closeUpShown = 0;
  // The chest-progress display. Stand-in: set and started only; its drawing
  // comes with the world's HUD.
  uint8_t chestProgressActive = 0;
  int32_t chestProgressPhase = 0;
  int32_t chestProgressParts = 0;
  int32_t musicUpdates = 0;  // stand-in bookkeeping: UpdateMusic calls
  int32_t updates = 0;       // stand-in bookkeeping: Update calls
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
  // Stand-in bookkeeping: how many set-up steps ran, and a step that fails
  // (-1 none) with the code it returns.
  int32_t loadStepsRun = 0;
  int32_t failingLoadStep = -1;
  int32_t failingLoadCode = -1;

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
};

// The health bonus for every three chests found, by difficulty.
int GetChestHealthBonus();

// A GameAlloc copy of text in which every '^' that does not open a "^{"
// placeholder becomes a line feed; the caller frees it. Null without memory.
char* CopyWithLineBreaks(const char* text);
