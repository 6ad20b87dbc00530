// What the renderer draws with that the running level owns: the libraries of
// models and textures, the animated meshes' shared vertex array, the
// translucent queue and the camera's focus point. The game hands the world
// down as the scene when it makes it; without one there is no scene, and the
// renderer does without.
#pragma once

#include <cstdint>

class CObjectLibrary;
class CTextureLibrary;
class CMeshInstance;
struct Mat34;
struct ProjVertex;

class CRenderScene {
 public:
  virtual CObjectLibrary* Objects() = 0;
  virtual CTextureLibrary* Textures() = 0;
  // The shared vertex array of animated meshes and its capacity; the models'
  // batches raise the need that the level sizes it for.
  virtual ProjVertex** SharedVertices() = 0;
  virtual uint32_t SharedVertexCapacity() const = 0;
  virtual void NeedSharedVertices(uint32_t count) = 0;
  // Appends the instance with a copy of the matrix to the translucent queue:
  // the new count, or -1 when the queue is full.
  virtual int QueueTransparent(CMeshInstance* instance, const Mat34* matrix) = 0;
  // The point the camera follows (world units); false when there is none.
  virtual bool FocusPoint(int32_t* x, int32_t* y, int32_t* z) const = 0;

 protected:
  ~CRenderScene() = default;
};

// The game hands its world down when it makes it; null takes it back.
void SetRenderScene(CRenderScene* scene);
// The scene drawn into now, or null.
CRenderScene* CurrentRenderScene();
