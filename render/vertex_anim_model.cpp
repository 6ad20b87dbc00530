/*
 * Loads a vertex-animated model from a stream and plays it back. CMorphModel::Load reads, in
 * order, the count header, the node blocks with their polygons, and the key frames of each
 * animation, then derives a bounding box per animation and node. BuildRenderBatches turns each
 * node's polygons into one CMesh whose polygons are grouped by texture. CMorphInstance finds the
 * two key frames around its time and blends them linearly into mesh vertices, marker values and
 * root positions. In every key frame, point 0 is the root and each node's vertices follow from its
 * firstPoint.
 */
#include "render/vertex_anim_model.h"

#include <new>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/render_scene.h"

namespace {

// Values stored per marker in each key frame; GetMarkerPose hands them out as x, y, z, qx, qy, qz,
// qw.
constexpr int32_t kMarkerValues = 7;
constexpr int16_t kEmptyBoxMin = -7937;  // the 16-bit remainder of 99,999,999
// Written to the boxes of nodes that have no vertices, in place of a min/max that no vertex set.
constexpr int16_t kEmptyBoxMax = 7937;

// Reads through the stream while keeping count of the body's bytes: every
// count is checked against what is left, so a damaged entry fails instead of
// asking for memory it cannot fill.
class BodyReader {
 public:
  // `end` is an absolute stream position, so Left() stays correct however many reads happen in
  // between.
  BodyReader(CDataStream* s, int32_t size) : stream(s), end(s->Tell() + size) {}
  // Goes negative once a read has run past the body; callers check for a negative value after
  // reading.
  int32_t Left() const { return end - stream->Tell(); }
  int32_t U8() { return stream->ReadU8(); }
  int32_t U16() { return stream->ReadU16(); }
  uint32_t U32() { return stream->ReadU32(); }
  // Reads past a name up to and including its 0 byte; false when the body
  // ends first.
  bool SkipName() {
    while (Left() > 0) {
      if (stream->ReadU8() == 0) return true;
    }
    return false;
  }
  CDataStream* stream;
  int32_t end;
};

template <class T>
T* AllocZeroed(int64_t count) {
  // Any negative count, or one above this limit, gives null. A zero count still allocates one
  // element, so null only ever means failure.
  if (count < 0 || count > 0x7FFFFFF) return nullptr;
  return static_cast<T*>(GameAlloc(sizeof(T) * static_cast<size_t>(count > 0 ? count : 1)));
}

// Spreads the 5-6-5 fields into the top bits of three bytes. For example, 0xFFFF becomes 0xF8FCF8.
uint32_t Expand565(int32_t c) {
  const uint32_t v = static_cast<uint32_t>(c) & 0xFFFF;
  return ((v & 0xF800) << 8) | ((v & 0x07E0) << 5) | ((v & 0x001F) << 3);
}

// Blends a and b by f out of 1024. For example, a=100, b=200, f=512 gives (51200+102400)>>10 =
// 150.
int32_t Lerp(int32_t a, int32_t b, int32_t f) {
  return (a * (1024 - f) + b * f) >> 10;
}

}  // namespace

// --- CMorphModel ---

CMorphModel::~CMorphModel() {
  // Frees each loaded animation's three arrays and its record, then each node's polygon array. The
  // loops rely on animCount and nodeCount still matching the arrays allocated by Load.
  if (data != nullptr) {
    if (data->animations != nullptr) {
      for (int a = 0; a < animCount; ++a) {
        MorphAnimation* anim = data->animations[a];
        if (anim == nullptr) continue;
        GameFree(anim->loaded);
        GameFree(anim->frames);
        GameFree(anim->values);
        GameFree(anim);
      }
      GameFree(data->animations);
    }
    if (data->nodes != nullptr) {
      for (int n = 0; n < nodeCount; ++n) GameFree(data->nodes[n].polygons);
      GameFree(data->nodes);
    }
    GameFree(data);
    data = nullptr;
  }
}

// Reads only the counts and keeps three of them; no arrays are allocated here.
int CMorphModel::ReadHeader(CDataStream* stream) {
  nodeCount = static_cast<int16_t>(stream->ReadU16());
  stream->ReadU16();  // vertex count
  stream->ReadU16();  // polygon count
  animCount = static_cast<int16_t>(stream->ReadU16());
  stream->ReadU16();
  stream->ReadU16();
  stream->ReadU8();  // extra point count
  markerCount = static_cast<int16_t>(stream->ReadU8());
  return 0;
}

// Reads one node block; false when the node does not fit the header's
// totals or the body.
static bool ReadNode(BodyReader& in, MorphNode& node, int32_t firstPoint, int32_t pointLimit,
                     uint8_t* flagByte) {
  node.vertexCount = in.U16();
  node.polygonCount = in.U16();
  node.extraCount = in.U16();
  if (node.vertexCount < 0) node.vertexCount = 0;
  if (node.polygonCount < 0) node.polygonCount = 0;
  if (node.extraCount < 0) node.extraCount = 0;
  node.firstPoint = firstPoint;
  // Keeps the node's points inside a key frame. With firstPoint 1, 10 vertices and 2 extras,
  // pointLimit must be at least 13.
  if (firstPoint + node.vertexCount + node.extraCount > pointLimit) return false;
  if (!in.SkipName()) return false;
  const uint8_t byte = static_cast<uint8_t>(in.U8());
  *flagByte = byte;
  // Bits 1 and 2 of the flag byte pass straight into the node flags. The textured bit is set when
  // bit 0 is set or when both low bits are clear.
  const bool packed = (byte & kMorphNodePacked) != 0;
  node.flags = static_cast<uint16_t>(byte & 6);
  if ((byte & 1) || (byte & 3) == 0) node.flags |= kMorphNodeTextured;
  // Each polygon takes at least its three indices.
  if (static_cast<int64_t>(node.polygonCount) * 6 > in.Left()) return false;
  node.polygons = AllocZeroed<MorphPolygon>(node.polygonCount);
  if (node.polygons == nullptr) return false;
  uint8_t polygonFlags = byte;
  // An unpacked node with both low bits clear still reads texture data for every polygon.
  if (!packed && (byte & 3) == 0) polygonFlags |= 1;
  int32_t run = 0;
  for (int32_t i = 0; i < node.polygonCount; ++i) {
    // In a packed node, each run begins with a count word and a flag byte that apply to the
    // following polygons. A count of 0 still covers one polygon, because the run goes to -1 and a
    // new header is read for the next polygon.
    if (packed && run <= 0) {
      run = in.U16() & 0xFFFF;
      polygonFlags = static_cast<uint8_t>(in.U8());
    }
    --run;
    MorphPolygon& p = node.polygons[i];
    for (uint16_t& v : p.vertex) v = static_cast<uint16_t>(in.U16());
    p.flags = polygonFlags;
    if (polygonFlags & 1) {
      p.textureId = static_cast<uint16_t>(in.U16());
      if (packed && (polygonFlags & kMorphPolygonPalette)) p.paletteIndex = static_cast<uint8_t>(in.U8());
      for (uint16_t& uv : p.uv) uv = static_cast<uint16_t>(in.U16());
    }
    // Corners default to white; coloured nodes overwrite this with three values, 5-6-5 words when
    // packed and 32-bit words otherwise.
    for (uint32_t& c : p.colour) c = 0xFFFFFF;
    if (polygonFlags & 2) {
      for (uint32_t& c : p.colour) c = packed ? Expand565(in.U16()) : in.U32();
    }
    if (polygonFlags & 4) p.extra = static_cast<uint16_t>(in.U16());
  }
  return in.Left() >= 0;
}

// Reads (or, with values null, reads past) the key frames of one animation.
static bool ReadKeyFrames(BodyReader& in, int32_t frames, int32_t points, int32_t markers, bool packed,
                          int16_t* values) {
  // Key frame stride in values. With 13 points and 1 marker, this gives 39 + 7 = 46.
  const int32_t frameValues = points * 3 + markers * kMarkerValues;
  for (int32_t k = 0; k < frames; ++k) {
    int16_t* out = values != nullptr ? values + static_cast<int64_t>(k) * frameValues : nullptr;
    int32_t at = 0;
    // The root point is always three full words, even in packed data.
    for (int i = 0; i < 3; ++i, ++at) {
      const int16_t v = static_cast<int16_t>(in.U16());
      if (out) out[at] = v;
    }
    int32_t run = 0, mode = 0;
    // In packed data, a run header's mode of 1 makes that run's points one byte per coordinate,
    // cast to int16.
    for (int32_t p = 1; p < points; ++p) {
      if (packed && run <= 0) {
        run = in.U16() & 0xFFFF;
        mode = in.U8();
      }
      --run;
      for (int i = 0; i < 3; ++i, ++at) {
        const int16_t v = static_cast<int16_t>(packed && mode == 1 ? in.U8() : in.U16());
        if (out) out[at] = v;
      }
    }
    for (int32_t m = 0; m < markers * kMarkerValues; ++m, ++at) {
      const int16_t v = static_cast<int16_t>(in.U16());
      if (out) out[at] = v;
    }
    // Checked once per key frame, so a body that ends mid-frame fails after at most one frame of
    // over-reading.
    if (in.Left() < 0) return false;
  }
  return true;
}

int CMorphModel::Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount, const int16_t*,
                      int32_t, const int16_t*, int32_t, uint8_t, int32_t size) {
  if (stream == nullptr) return -1;
  BodyReader in(stream, size);
  const int32_t nodes = in.U16();
  const int32_t vertices = in.U16();
  in.U16();  // polygon count
  const int32_t anims = in.U16();
  in.U16();
  in.U16();
  const int32_t extras = in.U8();
  const int32_t markers = in.U8();
  nodeCount = static_cast<int16_t>(nodes > 0 ? nodes : 0);
  animCount = static_cast<int16_t>(anims > 0 ? anims : 0);
  markerCount = static_cast<int16_t>(markers > 0 ? markers : 0);
  const int32_t vertexTotal = vertices > 0 ? vertices : 0;
  const int32_t extraTotal = extras > 0 ? extras : 0;

  // One byte per animation, with bit 0 set for each listed index to be left out. Indices at or
  // beyond animCount are ignored, and duplicates only set the same byte again.
  animSkip = AllocZeroed<uint8_t>(animCount);
  if (animSkip == nullptr) return -1;
  for (int32_t i = 0; skipAnims != nullptr && i < skipCount; ++i) {
    if (skipAnims[i] < animCount) animSkip[skipAnims[i]] = 1;
  }
  data = AllocZeroed<MorphData>(1);
  if (data == nullptr) return -1;
  // Rounds up to even, so 5 becomes 6 and 4 stays 4.
  data->vertexCount = (vertexTotal + 1) & ~1;
  data->extraCount = extraTotal;
  // Point 0 is the root, which is why node points start at 1 below.
  data->pointCount = 1 + vertexTotal + extraTotal;
  data->frameValues = data->pointCount * 3 + markerCount * kMarkerValues;
  data->nodes = AllocZeroed<MorphNode>(nodeCount);
  data->animations = AllocZeroed<MorphAnimation*>(animCount);
  if (data->nodes == nullptr || data->animations == nullptr) return -1;

  int32_t firstPoint = 1;
  uint8_t lastFlagByte = 0;
  for (int n = 0; n < nodeCount; ++n) {
    MorphNode& node = data->nodes[n];
    // Each node's firstPoint follows the previous node's vertices and extras, so the nodes share
    // one point layout per key frame.
    if (!ReadNode(in, node, firstPoint, data->pointCount, &lastFlagByte)) return -1;
    firstPoint += node.vertexCount + node.extraCount;
  }
  // Only the last node's flag byte decides whether the key frames are packed.
  const bool packed = nodeCount > 0 && (lastFlagByte & kMorphNodePacked) != 0;
  in.U16();

  // The fewest bytes one key frame can take.
  const int64_t frameBytes = 6 + int64_t{data->pointCount - 1} * (packed ? 3 : 6) + int64_t{markerCount} * 14;
  // For example, with 13 points, packed data and no markers, a key frame takes at least 6 + 12*3 =
  // 42 bytes. Run headers only add bytes to this.
  for (int a = 0; a < animCount; ++a) {
    int32_t frames = in.U16();
    if (frames < 0) frames = 0;
    if (!in.SkipName()) return -1;
    in.U8();
    // Rejects a frame count that the remaining body cannot hold before anything is allocated for
    // it.
    if (frames * frameBytes > in.Left()) return -1;
    // A left-out animation is still read through so the stream stays aligned for the next one, but
    // no record is allocated for it.
    if (animSkip[a] & 1) {
      if (!ReadKeyFrames(in, frames, data->pointCount, markerCount, packed, nullptr)) return -1;
      continue;
    }
    auto* anim = AllocZeroed<MorphAnimation>(1);
    if (anim == nullptr) return -1;
    data->animations[a] = anim;
    anim->frameCount = frames;
    anim->loaded = AllocZeroed<uint8_t>(frames);
    anim->frames = AllocZeroed<int16_t*>(frames);
    anim->values = AllocZeroed<int16_t>(int64_t{frames} * data->frameValues);
    if (anim->loaded == nullptr || anim->frames == nullptr || anim->values == nullptr) return -1;
    if (!ReadKeyFrames(in, frames, data->pointCount, markerCount, packed, anim->values)) return -1;
    for (int32_t k = 0; k < frames; ++k) {
      // Each frame pointer is a view into the one contiguous `values` block; only `values` owns
      // the memory.
      anim->frames[k] = anim->values + static_cast<int64_t>(k) * data->frameValues;
      anim->loaded[k] = 1;
    }
  }

  // Per animation and node, words 0-2 take the box minimum x, y, z and words 3-5 take the maximum,
  // at offset (a*nodeCount + n)*kBoxWords.
  nodeBoxes = AllocZeroed<int16_t>(int64_t{animCount} * nodeCount * kBoxWords);
  if (nodeBoxes == nullptr) return -1;
  for (int a = 0; a < animCount; ++a) {
    const MorphAnimation* anim = data->animations[a];
    if (anim == nullptr || anim->frameCount < 1) continue;
    for (int n = 0; n < nodeCount; ++n) {
      const MorphNode& node = data->nodes[n];
      // These seeds lie beyond any int16, so the first vertex replaces them. The box spans every
      // key frame of the animation, not just one pose.
      int32_t mn[3] = {99999999, 99999999, 99999999}, mx[3] = {-99999999, -99999999, -99999999};
      for (int32_t k = 0; k < anim->frameCount; ++k) {
        for (int32_t v = 0; v < node.vertexCount; ++v) {
          const int16_t* p = GetPoint(*anim, k, node.firstPoint + v);
          for (int i = 0; i < 3; ++i) {
            if (p[i] < mn[i]) mn[i] = p[i];
            if (p[i] > mx[i]) mx[i] = p[i];
          }
        }
      }
      int16_t* box = nodeBoxes + (a * nodeCount + n) * kBoxWords;
      for (int i = 0; i < 3; ++i) {
        box[i] = node.vertexCount > 0 ? static_cast<int16_t>(mn[i]) : kEmptyBoxMin;
        box[3 + i] = node.vertexCount > 0 ? static_cast<int16_t>(mx[i]) : kEmptyBoxMax;
      }
    }
  }
  return 0;
}

const MorphAnimation* CMorphModel::GetAnimation(int32_t animation) const {
  if (data == nullptr || data->animations == nullptr || animation < 0 || animation >= animCount)
    return nullptr;
  return data->animations[animation];
}

const int16_t* CMorphModel::GetPoint(const MorphAnimation& anim, int32_t frame, int32_t point) const {
  // No bounds checks are made; point p occupies values p*3 to p*3+2 of the frame.
  return anim.frames[frame] + point * 3;
}

int CMorphModel::BuildRenderBatches(CMesh* meshes, int32_t) {
  if (data == nullptr || meshes == nullptr) return -2;
  const MorphAnimation* only = animCount == 1 ? GetAnimation(0) : nullptr;
  // The model counts as static only when it has exactly one animation and that animation has fewer
  // than two key frames or was not loaded. Only then does each mesh own its vertices and get
  // bounds.
  const bool isStatic = animCount == 1 && (only == nullptr || only->frameCount < 2);
  for (int n = 0; n < nodeCount; ++n) {
    const MorphNode& node = data->nodes[n];
    CMesh& mesh = meshes[n];
    // Group the polygons by texture in order of first appearance.
    uint16_t ids[kMaxMeshGroups + 1];
    uint16_t counts[kMaxMeshGroups + 1] = {};
    // Holds each polygon's group index between the counting pass and the filling pass.
    uint8_t* groupOf = static_cast<uint8_t*>(GameAlloc(node.polygonCount > 0 ? node.polygonCount : 1));
    if (groupOf == nullptr) return -2;
    int32_t groups = 0;
    bool coloured = false;
    for (int32_t i = 0; i < node.polygonCount; ++i) {
      const MorphPolygon& p = node.polygons[i];
      // Searches the existing groups from newest to oldest; a texture not yet seen opens a new
      // group.
      int32_t g = groups - 1;
      while (g >= 0 && ids[g] != p.textureId) --g;
      if (g < 0) {
        // At most kMaxMeshGroups groups are allowed; one more texture fails the whole build with
        // -2.
        if (groups > kMaxMeshGroups - 1) {  // no room for another group
          GameFree(groupOf);
          return -2;
        }
        g = groups++;
        ids[g] = p.textureId;
      }
      groupOf[i] = static_cast<uint8_t>(g);
      ++counts[g];
      for (int v = 0; v < 3; ++v) {
        // A corner outside the node would index past the vertex array.
        if (p.vertex[v] >= node.vertexCount) {
          GameFree(groupOf);
          return -2;
        }
      }
      if (node.flags & kMorphNodeColoured) {
        // The mesh is coloured only if the node has the coloured flag and at least one corner is
        // not white.
        for (uint32_t c : p.colour) coloured = coloured || (c & 0xFFFFFF) != 0xFFFFFF;
      }
    }
    uint8_t flags = coloured ? 2 : 0;
    if (isStatic) flags |= kMeshOwnsVertices;
    if (!mesh.Init(static_cast<uint32_t>(node.vertexCount), groups, counts, ids, flags)) {
      GameFree(groupOf);
      return -2;
    }
    // Non-static meshes draw their vertices from the scene's shared array, so the scene is told
    // the largest node size it must hold.
    if (CRenderScene* scene = CurrentRenderScene()) {
      scene->NeedSharedVertices(static_cast<uint32_t>(node.vertexCount));
    }
    uint16_t fill[kMaxMeshGroups + 1] = {};
    for (int32_t i = 0; i < node.polygonCount; ++i) {
      const MorphPolygon& p = node.polygons[i];
      const int g = groupOf[i];
      // fill[g] counts up to counts[g], which Init received, so each group is filled exactly to
      // its size.
      RenderPolygon& out = mesh.groups[g][fill[g]++];
      // The first two corners are swapped relative to the file.
      static constexpr int kCorner[3] = {1, 0, 2};
      for (int c = 0; c < 3; ++c) {
        const int from = kCorner[c];
        out.vertexIndex[c] = p.vertex[from];
        out.corners[c].u = p.uv[2 * from];
        out.corners[c].v = p.uv[2 * from + 1];
        if (coloured) {
          out.corners[c].red = static_cast<uint8_t>(p.colour[from]);
          out.corners[c].green = static_cast<uint8_t>(p.colour[from] >> 8);
          out.corners[c].blue = static_cast<uint8_t>(p.colour[from] >> 16);
        }
      }
      out.paletteIndex = p.paletteIndex;
    }
    GameFree(groupOf);
    if (isStatic) {
      mesh.flags |= kMeshStatic;
      mesh.ComputeBounds(this, n);
      // A static mesh whose bounds[1] minus bounds[0] exceeds kMorphSliceWidth is split; both
      // steps read the node's points through this model.
      if (mesh.bounds[1] - mesh.bounds[0] > kMorphSliceWidth) mesh.SplitByX(this, n);
    }
  }
  return 0;
}

int32_t CMorphModel::GetFrameCount(int32_t animation) {
  const MorphAnimation* anim = GetAnimation(animation);
  return anim != nullptr ? anim->frameCount : 0;
}
int32_t CMorphModel::GetAnimDuration(int32_t) {
  return 0;
}
int32_t CMorphModel::GetNodeVertexCount(int32_t node) {
  if (data == nullptr || node < 0 || node >= nodeCount) return 0;
  return data->nodes[node].vertexCount;
}
int32_t CMorphModel::GetNodeFlags(int32_t) {
  return 0;
}
int CMorphModel::HasNodeMesh(int32_t) {
  return 1;
}
int CMorphModel::GetType() {
  return kModelTypeMorph;
}

// --- CMorphInstance ---

CMorphModel* CMorphInstance::Morph() const {
  return static_cast<CMorphModel*>(model);
}

CModel* CMorphInstance::GetModel() {
  return model;
}

int CMorphInstance::SetTime(int32_t t) {
  // Setting the same time again returns at once without any work.
  if (t == time) return 0;
  const MorphAnimation* anim = Morph()->GetAnimation(animation);
  if (anim == nullptr) {
    time = 0;
    return 0;
  }
  const int32_t length = anim->frameCount * kAnimFrameTime;
  // Times past the end wrap around: with a length L, L + 5 becomes 5. Negative times are kept
  // unchanged.
  time = length > 0 && t >= length ? t % length : t;
  return 0;
}

int CMorphInstance::BuildPoseAt(int32_t, int32_t) {
  return 0;
}
int CMorphInstance::BuildPose() {
  return 0;
}
int CMorphInstance::GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}
int CMorphInstance::GetDummyPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return 0;
}
int CMorphInstance::GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}

// The key frames k and k+1 around a time, clamped so that a time at the last
// key frame never reads past it; false without frames.
static bool FramePair(const MorphAnimation& anim, int32_t t, int32_t* k0, int32_t* k1, int32_t* f) {
  if (anim.frameCount < 1) return false;
  // The key frame is t>>10, and the low bits kept by kAnimFrameTime - 1 give the blend fraction.
  // At or past the last key frame, the fraction drops to 0, so k1 equals k0.
  int32_t k = t >> 10;
  *f = t & (kAnimFrameTime - 1);
  if (k < 0) {
    k = 0;
    *f = 0;
  }
  if (k >= anim.frameCount - 1) {
    k = anim.frameCount - 1;
    *f = 0;
  }
  *k0 = k;
  *k1 = *f != 0 ? k + 1 : k;
  return true;
}

int CMorphInstance::ReadMarker(int32_t marker, int32_t* out, int32_t count) {
  CMorphModel* m = Morph();
  // Index checks come first, so out-of-range input returns -1 with nothing written.
  if (animation < 0 || animation >= m->animCount || marker < 0 || marker >= m->markerCount) return -1;
  const MorphAnimation* anim = m->GetAnimation(animation);
  if (anim == nullptr) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    return -2;  // written as zeros
  }
  int32_t k0, k1, f;
  // Unlike ApplyFrame, a time outside the animation's length fails here rather than being clamped.
  if (time < 0 || time >= anim->frameCount * kAnimFrameTime || !FramePair(*anim, time, &k0, &k1, &f))
    return -1;
  // Markers follow all the points in a key frame; marker m starts at pointCount*3 + m*7.
  const int32_t base = m->data->pointCount * 3 + marker * kMarkerValues;
  for (int i = 0; i < count; ++i) {
    int32_t a = anim->frames[k0][base + i];
    int32_t b = anim->frames[k1][base + i];
    // With applyRootOffset set to 1, the marker's x and y move with the root's x and y, scaled
    // down by 16.
    if (applyRootOffset == 1 && i < 2) {
      a += anim->frames[k0][i] >> 4;
      b += anim->frames[k1][i] >> 4;
    }
    out[i] = Lerp(a, b, f);
  }
  return 0;
}

int CMorphInstance::GetMarkerPose(int32_t* x, int32_t* y, int32_t* z, int32_t* qx, int32_t* qy, int32_t* qz,
                                  int32_t* qw, int32_t, int32_t marker, int32_t) {
  int32_t v[kMarkerValues];
  const int result = ReadMarker(marker, v, kMarkerValues);
  if (result == -1) return -1;
  int32_t* outs[kMarkerValues] = {x, y, z, qx, qy, qz, qw};
  for (int i = 0; i < kMarkerValues; ++i) *outs[i] = v[i];
  // An animation that was not loaded leaves zeros in every output but still reports -1.
  return result == 0 ? 0 : -1;
}

int CMorphInstance::GetMarkerPosition(int32_t* x, int32_t* y, int32_t* z, int32_t, int32_t marker, int32_t) {
  int32_t v[3];
  const int result = ReadMarker(marker, v, 3);
  if (result == -1) return -1;
  *x = v[0];
  *y = v[1];
  *z = v[2];
  // Same as GetMarkerPose: zeros are written for an animation that was not loaded, and -1 is
  // returned.
  return result == 0 ? 0 : -1;
}

int CMorphInstance::ApplyFrame(CMeshInstance* meshInstance, int32_t node, int32_t) {
  CMorphModel* m = Morph();
  const MorphAnimation* anim = m->GetAnimation(animation);
  if (anim == nullptr || meshInstance == nullptr || meshInstance->mesh == nullptr || node < 0 ||
      node >= m->nodeCount) {
    return 0;
  }
  CMesh* mesh = meshInstance->mesh;
  ProjVertex* vertices = mesh->Vertices();
  if (vertices == nullptr) return 0;
  int32_t k0, k1, f;
  if (!FramePair(*anim, time, &k0, &k1, &f)) return 0;
  const MorphNode& n = m->data->nodes[node];
  uint32_t count = mesh->vertexCount;
  // Writes no more vertices than both the mesh and the node have.
  if (count > static_cast<uint32_t>(n.vertexCount)) count = static_cast<uint32_t>(n.vertexCount);
  // The world's array holds only what it was sized for.
  if (!(mesh->flags & kMeshOwnsVertices)) {
    // Without a current scene the capacity is 0, so a mesh that shares vertices is left unchanged.
    const uint32_t capacity =
        CurrentRenderScene() != nullptr ? CurrentRenderScene()->SharedVertexCapacity() : 0;
    if (count > capacity) return 0;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const int16_t* a = m->GetPoint(*anim, k0, n.firstPoint + static_cast<int32_t>(i));
    const int16_t* b = m->GetPoint(*anim, k1, n.firstPoint + static_cast<int32_t>(i));
    ProjVertex& v = vertices[i];
    // A zero fraction copies the key frame exactly and skips the blend.
    if (f == 0) {
      v.modelX = a[0];
      v.modelY = a[1];
      v.modelZ = a[2];
    } else {
      v.modelX = Lerp(a[0], b[0], f);
      v.modelY = Lerp(a[1], b[1], f);
      v.modelZ = Lerp(a[2], b[2], f);
    }
  }
  return 0;
}

int CMorphInstance::GetRootPosition(int32_t* xyz, int32_t t, int32_t anim) {
  CMorphModel* m = Morph();
  const MorphAnimation* a = m->GetAnimation(anim);
  int32_t k0, k1, f;
  // Without tables (or for an animation not loaded) the root stands still.
  if (a == nullptr || !FramePair(*a, t, &k0, &k1, &f)) {
    // Falls back to the stored rootPosition, or to zeros when no data was loaded.
    for (int i = 0; i < 3; ++i) xyz[i] = m->data != nullptr ? m->data->rootPosition[i] : 0;
    return 0;
  }
  for (int i = 0; i < 3; ++i)
    xyz[i] = f == 0 ? a->frames[k0][i] : Lerp(a->frames[k0][i], a->frames[k1][i], f);
  return 0;
}

int CMorphInstance::GetRootPositionScaled(int32_t* xyz, int32_t t, int32_t anim) {
  GetRootPosition(xyz, t, anim);
  // An arithmetic shift, so 100 becomes 6 and -1 stays -1.
  for (int i = 0; i < 3; ++i) xyz[i] >>= 4;
  return 0;
}

// Always writes the identity rotation, with w at 4096 and the other parts at 0, whatever the
// animation and key frame.
int CMorphInstance::GetRootRotation(Quat16* out, int32_t, int32_t) {
  *out = Quat16{0, 0, 0, 4096};
  return 0;
}
