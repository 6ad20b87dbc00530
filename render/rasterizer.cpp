/*
 * Implements the software rasteriser context. It owns a matrix stack, a camera, pools of projected
 * vertices and polygons, a fixed-point reciprocal table, a depth buffer and the deferred-triangle
 * records, all made in Init and released in Free. A frame starts with BeginFrame, which resets the
 * stack to the camera view and clears depth. Objects then call TransformVertex for view
 * coordinates and clip flags, and DrawPolygon, which calls the routine that InstallSpanTable
 * placed in the span table. Sprite quads are projected in DrawSpriteQuad and filled by the
 * rectangle routines here. Fog colour and values fade step by step and are saved as a fixed
 * little-endian record.
 */
#include "render/rasterizer.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "render/le_bytes.h"
#include "render/pixel_format.h"
#include "render/render_run.h"
#include "render/texture.h"
#include "render/view_camera.h"

// Resets every field except the clip flags, which are carried over.
void ClearVertex(ProjVertex& v) {
  uint32_t flags = v.clipFlags;
  v = ProjVertex{};
  v.clipFlags = flags;
}

ScreenCorner MakeScreenCorner(const PolygonCorner& corner) {
  ScreenCorner s;
  // A corner with no vertex gets only texture coordinates and colour, and its position fields stay
  // as ScreenCorner constructs them.
  if (corner.vertex) {
    s.x = corner.vertex->screenX;
    s.y = corner.vertex->screenY;
    s.depth = corner.vertex->depth;
  }
  s.u = corner.u;
  s.v = corner.v;
  s.red = corner.red;
  s.green = corner.green;
  s.blue = corner.blue;
  s.alpha = corner.alpha;
  return s;
}

namespace {

// Arrays of the context's records come from the game allocator (zero-filled,
// then each record built in place); the records need no destruction.
template <class T>
T* NewRecords(int count) {
  void* block = GameAlloc(sizeof(T) * count);
  if (!block) return nullptr;
  T* records = static_cast<T*>(block);
  // Placement new gives each record its default member values inside the raw block.
  for (int i = 0; i < count; ++i) new (&records[i]) T();
  return records;
}

}  // namespace

void SpanEmpty(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t) {}

// --- set-up and teardown ---

int CRasterizer::Init() {
  orthographic = 0;
  int status = matrices.Init(8);
  if (status < 0) return status;
  camera = GameNew<CViewCamera>();
  if (!camera) return -1;
  // If no viewport is set yet (clipHeight 0), this only stores the angle. A later
  // SetFieldOfView(0, …) computes the focal length for the real area.
  SetFieldOfView(GetCameraFov(), 1);

  vertexPool = NewRecords<ProjVertex>(kVertexPoolSize);
  if (!vertexPool) return -1;
  for (int i = 0; i < kVertexPoolSize; ++i) ClearVertex(vertexPool[i]);
  polygonPool = NewRecords<RenderPolygon>(kPolygonPoolSize);
  if (!polygonPool) return -1;
  for (int i = 0; i < kPolygonPoolSize; ++i) {
    // Each pooled polygon owns the three consecutive pool vertices 3i to 3i+2, so the vertex pool
    // must hold at least three per polygon.
    for (int k = 0; k < 3; ++k) polygonPool[i].corners[k].vertex = &vertexPool[3 * i + k];
  }

  reciprocals = static_cast<uint32_t*>(GameAlloc(kReciprocalCount * sizeof(uint32_t)));
  if (!reciprocals) return -1;
  // The entries are fixed-point reciprocals 0x400000 / d, so d = 4 gives 0x100000 and d = 3 gives
  // 1398101. Entry 0 copies entry 1, so a zero divisor behaves as 1.
  for (uint32_t d = 1; d < kReciprocalCount; ++d) reciprocals[d] = 0x400000u / d;
  reciprocals[0] = reciprocals[1];

  // The fillers chosen depend on the pixel format current at this point.
  InstallSpanTable();
  polygonAlpha = 31;
  depthBuffer = nullptr;
  depthAlloc = nullptr;
  depthBytes = 0;

  // Without its deferred records the context cannot run a frame.
  deferredRecords = NewRecords<DeferredTriangle>(kDeferredCapacity);
  deferredSlots = static_cast<DeferredTriangle**>(GameAlloc(sizeof(DeferredTriangle*) * kDeferredCapacity));
  if (!deferredRecords || !deferredSlots) return -1;
  // Each slot i starts pointing at record i.
  for (int i = 0; i < kDeferredCapacity; ++i) deferredSlots[i] = &deferredRecords[i];
  deferredCount = 0;
  deferMode = 0;
  return 0;
}

void CRasterizer::Free() {
  matrices.Free();
  GameDelete(camera);
  camera = nullptr;
  GameFree(vertexPool);
  vertexPool = nullptr;
  GameFree(polygonPool);
  polygonPool = nullptr;
  polygonCount = 0;
  GameFree(reciprocals);
  reciprocals = nullptr;
  GameFree(deferredSlots);
  deferredSlots = nullptr;
  GameFree(deferredRecords);
  deferredRecords = nullptr;
  deferredCount = 0;
  GameFree(depthAlloc);
  depthAlloc = nullptr;
  depthBuffer = nullptr;
  depthBytes = 0;
}

int CRasterizer::AllocDepthBuffer(uint32_t** buffer, uint32_t* words) {
  const build::Settings& frame = build::Current();
  // The buffer takes the full frame at 4 bytes a pixel, but never less than kMinDepthBufferBytes,
  // plus 1024 spare bytes.
  uint32_t frameBytes = static_cast<uint32_t>(frame.frameStride * frame.frameHeight * 4);
  uint32_t bytes = (frameBytes > kMinDepthBufferBytes ? frameBytes : kMinDepthBufferBytes) + 1024;
  auto* block = static_cast<uint32_t*>(GameAlloc(bytes));
  if (!block) return -1;
  // The old block is freed only once the new one is obtained, so a failed call leaves the previous
  // buffer in use.
  GameFree(depthAlloc);
  depthAlloc = block;
  depthBytes = bytes;
  depthBuffer = block;
  if (buffer) *buffer = block;
  if (words) *words = bytes / 4;
  return 0;
}

void CRasterizer::SetRenderTarget(uint16_t* buffer, int32_t ox, int32_t oy, int32_t width, int32_t height) {
  colorTarget = buffer;
  // Rows of the target are width pixels apart.
  pitch = width;
  targetHeight = height;
  SetViewport(ox, oy, width, height);
}

void CRasterizer::SetRenderTarget(uint16_t* buffer, int32_t width, int32_t height) {
  SetRenderTarget(buffer, 0, 0, width, height);
}

void CRasterizer::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t w = width > 0 ? width : 0;
  const int32_t h = height > 0 ? height : 0;
  // The area is clipped to the target: x = 200 with width 100 on a 256-wide target gives clipWidth
  // 56, and a negative result becomes 0. The centre uses the unclipped size.
  clipWidth = x + w > pitch ? pitch - x : w;
  if (clipWidth < 0) clipWidth = 0;
  clipHeight = y + h > targetHeight ? targetHeight - y : h;
  if (clipHeight < 0) clipHeight = 0;
  centerX = w >> 1;
  centerY = h >> 1;
  originX = x;
  originY = y;
  // colorOrigin points at pixel (x, y), so the fillers index rows from the viewport's corner.
  colorOrigin = colorTarget ? colorTarget + (x + y * pitch) : nullptr;
}

void CRasterizer::SetFieldOfView(int32_t degrees, int32_t force) {
  if (degrees <= 0) {
    // The same angle over a drawing area of another size.
    degrees = fieldOfView;
  } else {
    if (force == 0 && degrees == fieldOfView) return;
    fieldOfView = degrees;
  }
  if (clipHeight == 0) return;
  // Angles become 4096ths of a turn: 60 degrees gives 682, and half of it is 341.
  int32_t half = ((degrees * 4096) / 360) / 2;
  int32_t s = Sin(half);
  // A field of view of 0 or a whole turn has no projection: keep the last.
  if (s == 0) return;
  // The focal length is the distance at which half the drawing height spans the half angle,
  // cos/sin times half the height.
  focalLength = ((Cos(half) * clipHeight) >> 1) / s;

  // Each side plane is stored as a unit normal scaled by 16384, built from t, the focal length
  // less 4 over the half size. TransformVertex and IsSphereVisible multiply view coordinates by
  // it.
  auto plane = [this](int32_t halfSize, int32_t(&out)[2]) {
    if (halfSize < 1) halfSize = 1;
    float t = static_cast<float>(focalLength - 4) / static_cast<float>(halfSize);
    float k = 1.0f / std::sqrt(t * t + 1.0f);
    out[0] = static_cast<int32_t>(-(t * 16384.0f * k + 0.5f));
    out[1] = static_cast<int32_t>(k * 16384.0f + 0.5f);
  };
  plane(clipHeight >> 1, planeY);
  plane(clipWidth >> 1, planeX);
}

namespace {

// Widens the w x h block at the start of `image` (rows `pitch` apart) to
// 2w x 2h in place: the last source row first, its pixels from the last
// one back into the odd row below, which is then copied to the even row.
// No source value is overwritten before it is read.
template <class T>
void DoubleBlock(T* image, int32_t pitch, int32_t w, int32_t h) {
  for (int32_t r = h - 1; r >= 0; --r) {
    const T* source = image + int64_t{r} * pitch;
    T* odd = image + int64_t{2 * r + 1} * pitch;
    for (int32_t c = w - 1; c >= 0; --c) {
      const T value = source[c];
      odd[2 * c + 1] = value;
      odd[2 * c] = value;
    }
    // The even row 2r lies one pitch above the odd row. For r = 0 it is the source row itself, and
    // that row was fully read first.
    std::memcpy(odd - pitch, odd, sizeof(T) * 2 * size_t(w));
  }
}

}  // namespace

// The drawing area's size as the doubling may use it: only at the target's
// corner, and never past the target's rows or columns (nor, for the depth,
// past its buffer).
bool CRasterizer::DoubledArea(int32_t* w, int32_t* h) const {
  // Doubling writes 2w x 2h pixels from the target's corner, so w and h are limited to half the
  // pitch and half the target height.
  if (originX != 0 || originY != 0 || pitch <= 0) return false;
  *w = clipWidth < pitch / 2 ? clipWidth : pitch / 2;
  *h = clipHeight < targetHeight / 2 ? clipHeight : targetHeight / 2;
  return *w > 0 && *h > 0;
}

void CRasterizer::DoubleColor() {
  int32_t w = 0, h = 0;
  if (colorOrigin == nullptr || !DoubledArea(&w, &h)) return;
  DoubleBlock(colorOrigin, pitch, w, h);
}

void CRasterizer::DoubleDepth() {
  int32_t w = 0, h = 0;
  if (depthBuffer == nullptr || !DoubledArea(&w, &h)) return;
  if (depthAlloc != nullptr) {
    // This is the number of words left in the allocation from depthBuffer onward. The 2h rows at
    // the target's pitch must fit in them, or nothing is doubled.
    const uint64_t words = (depthBytes / 4) - uint64_t(depthBuffer - depthAlloc);
    if (uint64_t(2 * h) * uint64_t(pitch) > words) return;
  }
  DoubleBlock(depthBuffer, pitch, w, h);
}

void CRasterizer::DoubleViewport() {
  DoubleColor();
  DoubleDepth();
}

// --- projection ---

uint32_t CRasterizer::Reciprocal(int64_t n) const {
  // n is clamped into the table, and a negative n uses entry 0, which equals entry 1.
  if (n < 0) n = 0;
  if (n >= kReciprocalCount) n = kReciprocalCount - 1;
  return reciprocals[n];
}

void CRasterizer::TransformVertex(ProjVertex& vertex) {
  const Mat34& m = *matrices.top;
  int32_t px = vertex.modelX, py = vertex.modelY, pz = vertex.modelZ;
  vertex.clipFlags = 0;
  // The depth row comes first, so points out of depth range skip the x and y rows. Matrix entries
  // are 8-bit fixed point, hence the >> 8, and m[9..11] add the translation.
  vertex.viewZ = m.m[11] + ((m.At(2, 0) * px + m.At(2, 1) * py + m.At(2, 2) * pz) >> 8);
  int32_t d = vertex.viewZ >> 4;
  // d is viewZ in 1/16 steps, and anything outside -9999..4000 is flagged and given no plane
  // tests.
  if (d < -9999 || d > 4000) {
    vertex.clipFlags = CLIP_DEPTH_RANGE;
    vertex.depth = 0;
    return;
  }
  vertex.viewX = m.m[9] + ((m.At(0, 0) * px + m.At(0, 1) * py + m.At(0, 2) * pz) >> 8);
  vertex.viewY = m.m[10] + ((m.At(1, 0) * px + m.At(1, 1) * py + m.At(1, 2) * pz) >> 8);
  uint32_t flags = 0;
  // Points in front have negative d, so anything closer than 64 units or behind is flagged as
  // near.
  if (d > -64) flags |= CLIP_NEAR;
  // Plane tests in 64 bits: far off-centre points would wrap in 32.
  int64_t a = int64_t{planeX[1]} * d, b = int64_t{vertex.viewX >> 4} * planeX[0];
  if (b + a > 0) flags |= CLIP_LEFT;
  if (a - b > 0) flags |= CLIP_RIGHT;
  int64_t c = int64_t{planeY[1]} * d, e = int64_t{vertex.viewY >> 4} * planeY[0];
  if (e + c > 0) flags |= CLIP_BOTTOM;
  if (c - e > 0) flags |= CLIP_TOP;
  vertex.clipFlags = flags;
  // depth stays 0 until ProjectVertex sets it.
  vertex.depth = 0;
}

void CRasterizer::ProjectVertex(const Vec3& view, ProjVertex& out) {
  if (orthographic == 1) {
    // Shifting left and then right by 8 sign-extends the low 24 bits.
    int32_t vx = (view.x << 8) >> 8, vy = (view.y << 8) >> 8;  // 24-bit values
    out.screenX = centerX - (pitch >> 1) + (vx >> 4);
    out.screenY = centerY - (targetHeight >> 1) - (vy >> 4);
    out.depth = (-view.z >> 8) + 64;
    return;
  }
  int32_t vz = view.z;
  int32_t d = vz >> 4;
  // Far points use their whole-unit depth directly as the reciprocal index. Nearer ones scale -vz
  // by 2^k for precision and shift back by 16 - k. For example, vz = -320 gives k = 5, n = 10240,
  // and screenX ≈ centerX + x·focalLength/320.
  if (d < -512) {
    int32_t depth = -vz >> 4;
    if (depth > kReciprocalCount - 1) depth = kReciprocalCount - 1;
    out.depth = depth;
    int64_t f = (int64_t{Reciprocal(depth)} * focalLength) >> 6;
    out.screenX = centerX + static_cast<int32_t>((int64_t{view.x >> 4} * f) >> 16);
    out.screenY = centerY - static_cast<int32_t>((int64_t{view.y >> 4} * f) >> 16);
    return;
  }
  int k = d >= -16 ? 6 : d >= -32 ? 5 : d >= -64 ? 4 : d >= -128 ? 3 : d >= -256 ? 2 : 1;
  if (d >= -8) vz = -128;  // nearer than 8 units: projected as if 8 units in front
  out.depth = -vz >> 4;
  int64_t n = int64_t{-vz} << k;
  int64_t f = (int64_t{focalLength} * Reciprocal(n)) >> 6;
  out.screenX = centerX + static_cast<int32_t>((int64_t{view.x} * f) >> (16 - k));
  out.screenY = centerY - static_cast<int32_t>((int64_t{view.y} * f) >> (16 - k));
}

void CRasterizer::ProjectPoint(int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy) {
  ProjVertex v;
  v.modelX = x;
  v.modelY = y;
  v.modelZ = z;
  TransformVertex(v);
  ProjectVertex(Vec3{v.viewX, v.viewY, v.viewZ}, v);
  if (sx) *sx = v.screenX;
  if (sy) *sy = v.screenY;
}

int CRasterizer::IsSphereVisible(int32_t x, int32_t y, int32_t z, int32_t r) {
  if (z + r < -8000 || z - r > -64) return 0;
  int64_t px = (int64_t{planeX[0]} * x) >> 14, pzx = (int64_t{planeX[1]} * z) >> 14;
  if (px + pzx > r || pzx - px > r) return 0;
  int64_t py = (int64_t{planeY[0]} * y) >> 14, pzy = (int64_t{planeY[1]} * z) >> 14;
  if (py + pzy > r) return 0;
  return pzy - py <= r ? 1 : 0;
}

// --- frames and drawing ---

void CRasterizer::BeginFrame() {
  Mat34* base = matrices.Reset();
  // Stack level 0 becomes the camera's view, so every transform in the frame is relative to it.
  if (base && camera) *base = camera->view;
  ++frameCounter;
  if (depthBuffer && pitch > 0 && targetHeight > 0) {
    // Never past the allocation, whatever the render target's size.
    uint64_t words = uint64_t(pitch) * uint64_t(targetHeight);
    uint64_t available = (depthBytes / 4) - uint64_t(depthBuffer - depthAlloc);
    if (words > available) words = available;
    // Depth is cleared to 0, the farthest value. Stored z is a reciprocal of depth, so it grows as
    // points get nearer, and the fillers draw where the stored value is not greater.
    std::memset(depthBuffer, 0, words * 4);
  }
  deferredCount = 0;
  deferMode = 0;
}

void CRasterizer::SetTexture(CTexture** reference) {
  // A null reference or empty slot leaves no texture, and the sprite fillers then draw nothing.
  currentTexture = reference && *reference ? (*reference)->GetTexture() : nullptr;
}

void CRasterizer::DrawPolygon(RenderPolygon& polygon) {
  // Only the mesh triangle and the sprite quad are polygon routines.
  PolygonRoutine routine = spanTable[kSpanEntryPolygon + ModeType(polygon.mode)].polygon;
  if (routine) (this->*routine)(polygon);
}

void CRasterizer::DrawColoredTriangle(ProjVertex* a, ProjVertex* b, ProjVertex* c, uint8_t red, uint8_t green,
                                      uint8_t blue, int translucent) {
  // The triangle is dropped when all three vertices lie outside one common plane, or when any of
  // them is out of depth range.
  if ((a->clipFlags & b->clipFlags & c->clipFlags) != 0) return;
  if ((a->clipFlags | b->clipFlags | c->clipFlags) & CLIP_DEPTH_RANGE) return;
  RenderPolygon polygon;
  polygon.key = kPolygonCullBack;
  ProjVertex* vertices[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    PolygonCorner& corner = polygon.corners[i];
    corner.vertex = vertices[i];
    corner.red = red;
    corner.green = green;
    corner.blue = blue;
    corner.alpha = 255;
  }
  // Opaque: span 4 (SpanGouraud), second 5; translucent: span 2, second 3.
  polygon.mode = translucent ? 0x18800000u : 0x29000000u;
  // This is the first polygon entry with no mode type added, whatever the mode.
  PolygonRoutine routine = spanTable[kSpanEntryPolygon].polygon;
  if (routine) (this->*routine)(polygon);
}

void CRasterizer::DrawSpriteQuad(RenderPolygon& polygon) {
  ProjVertex* v = polygon.corners[0].vertex;
  ProjVertex* second = polygon.corners[1].vertex;
  if (!v || !second) return;
  const PolygonCorner& size = polygon.corners[2];
  int32_t width = size.u, height = size.v;
  uint8_t anchor = size.alpha;
  // The anchor moves the first corner in view space before projection, changing the vertex itself,
  // so TransformVertex must run before each draw. For example, width 160 with bit 1 subtracts 80.
  if (anchor & 2) {
    v->viewX -= width;
  } else if (anchor & 1) {
    v->viewX -= width >> 1;
  }
  if (anchor & 32) {
    v->viewY += height;
  } else if (anchor & 16) {
    v->viewY += height >> 1;
  }
  ProjectVertex(Vec3{v->viewX, v->viewY, v->viewZ}, *v);
  // The opposite corner goes into the second (shared) vertex at the same depth, so the rectangle
  // stays square to the screen.
  ProjectVertex(Vec3{v->viewX + width, v->viewY - height, v->viewZ}, *second);
  if (v->viewZ < -128000) return;  // beyond 8000 units
  if (currentTexture) currentTexture->SelectPalette(polygon.paletteIndex);
  uint32_t entry = kSpanEntryRasterizer + ModeRasterizer(polygon.mode);
  if (entry >= kSpanTableSize || !spanTable[entry].corners) return;  // no such rasteriser
  CornerRoutine routine = spanTable[entry].corners;
  ScreenCorner a = MakeScreenCorner(polygon.corners[0]);
  ScreenCorner b = MakeScreenCorner(polygon.corners[1]);
  (this->*routine)(a, b, b);
}

namespace {

// Texture stepping and clipping shared by the two sprite rectangle fillers.
struct SpriteRectWalk {
  int32_t x0, x1, y0, y1;  // columns x0..x1-1, rows y0..y1-1
  int32_t uStart, vStart, du, dv;
  uint32_t z;
};

bool SetUpSpriteRect(const CRasterizer& r, const ScreenCorner& a, const ScreenCorner& b, bool coverLastTexel,
                     SpriteRectWalk& w) {
  // Nothing is drawn without a texture, colour target or depth buffer, or when the rectangle is
  // empty or wholly outside the clip area.
  if (!r.currentTexture || !r.colorOrigin || !r.depthBuffer) return false;
  if (b.x < 0 || a.x >= r.clipWidth || b.y < 0 || a.y >= r.clipHeight || a.x >= b.x || a.y >= b.y) {
    return false;
  }
  const CTexture& t = *r.currentTexture;
  // Texel positions carry 10 fraction bits, so 1024 widens the range by one texel and lets the
  // last texel be reached.
  int32_t extra = coverLastTexel ? 1024 : 0;
  // Corner u is in 1/1024ths of the texture width: u = 512 on a 64-wide texture gives 32768, which
  // is texel 32.
  w.uStart = int32_t{a.u} << t.log2Width;
  w.vStart = int32_t{a.v} << t.log2Height;
  int64_t spanX = b.x - a.x, spanY = b.y - a.y;
  // 64-bit products: a narrow rectangle over a wide texture would wrap in 32.
  w.du = static_cast<int32_t>((int64_t{(int32_t{b.u} << t.log2Width) - w.uStart + extra} *
                               (r.Reciprocal(spanX < 65536 ? spanX : 65536) >> 6)) >>
                              16);
  w.dv = static_cast<int32_t>((int64_t{(int32_t{b.v} << t.log2Height) - w.vStart + extra} *
                               (r.Reciprocal(spanY < 65536 ? spanY : 65536) >> 6)) >>
                              16);
  w.x0 = a.x;
  w.y0 = a.y;
  // Columns or rows off the left or top edge are skipped by advancing the start that many steps.
  if (a.x < 0) {
    w.uStart += -w.du * a.x;
    w.x0 = 0;
  }
  if (a.y < 0) {
    w.vStart += -w.dv * a.y;
    w.y0 = 0;
  }
  w.x1 = b.x < r.clipWidth ? b.x : r.clipWidth;
  w.y1 = b.y < r.clipHeight ? b.y : r.clipHeight;
  // The whole rectangle has one depth, the reciprocal of the first corner's depth.
  w.z = r.Reciprocal(a.depth) << 10;
  return true;
}

}  // namespace

void CRasterizer::FillSpriteRect(const ScreenCorner& a, const ScreenCorner& b) {
  SpriteRectWalk w;
  if (!SetUpSpriteRect(*this, a, b, true, w)) return;
  const CTexture& t = *currentTexture;
  const int32_t uMask = t.Width() - 1, vMask = t.Height() - 1;
  // The texel is used whole as the palette index, kept inside the palette.
  const uint32_t lastColour = t.paletteStride > 1 ? t.paletteStride / 2 - 1 : 0;
  int32_t v = w.vStart;
  for (int32_t y = w.y0; y < w.y1; ++y, v += w.dv) {
    uint16_t* pixel = colorOrigin + y * pitch;
    uint32_t* depth = depthBuffer + y * pitch;
    const uint8_t* row = t.texels + (((v >> 10) & vMask) << t.log2Width);
    int32_t u = w.uStart;
    for (int32_t x = w.x0; x < w.x1; ++x, u += w.du) {
      // A pixel already holding something nearer (a larger z) is kept, and texel 0 is transparent.
      if (depth[x] > w.z) continue;
      uint32_t texel = row[(u >> 10) & uMask];
      if (texel == 0) continue;
      if (texel > lastColour) texel = lastColour;
      pixel[x] = t.palette[texel];
      depth[x] = w.z;
    }
  }
}

namespace {

template <pixel::Format F>
void BlendSpriteRows(CRasterizer& r, const SpriteRectWalk& w) {
  const CTexture& t = *r.currentTexture;
  const bool a5i3 = t.format == TEXFMT_A5I3;
  const int32_t uMask = t.Width() - 1, vMask = t.Height() - 1;
  const uint32_t lastColour = t.paletteStride > 1 ? t.paletteStride / 2 - 1 : 0;
  int32_t v = w.vStart;
  for (int32_t y = w.y0; y < w.y1; ++y, v += w.dv) {
    uint16_t* pixel = r.colorOrigin + y * r.pitch;
    const uint32_t* depth = r.depthBuffer + y * r.pitch;
    const uint8_t* row = t.texels + (((v >> 10) & vMask) << t.log2Width);
    int32_t u = w.uStart;
    for (int32_t x = w.x0; x < w.x1; ++x, u += w.du) {
      // Blended pixels test depth but never write it.
      if (depth[x] > w.z) continue;
      uint32_t texel = row[(u >> 10) & uMask];
      // A5I3 texels hold 5 alpha bits over a 3-bit index. Other formats take bits 5 to 7 as alpha,
      // giving 0, 4, … 28 after the mask, over a 5-bit index.
      uint32_t alpha = a5i3 ? texel >> 3 : (texel >> 3) & 28;
      if (alpha == 0) continue;
      uint32_t index = a5i3 ? texel & 7 : texel & 31;
      if (index > lastColour) index = lastColour;
      // The weight is polygonAlpha times texel alpha over 32, so 31 × 31 gives 30.
      pixel[x] = pixel::BlendToward<F>(pixel[x], t.palette[index], (r.polygonAlpha * alpha) >> 5);
    }
  }
}

}  // namespace

void CRasterizer::BlendSpriteRect(const ScreenCorner& a, const ScreenCorner& b) {
  SpriteRectWalk w;
  if (!SetUpSpriteRect(*this, a, b, false, w)) return;
  // The blend rows are chosen for the pixel format current at each call.
  if (pixel::Current() == pixel::k565)
    BlendSpriteRows<pixel::k565>(*this, w);
  else
    BlendSpriteRows<pixel::k555>(*this, w);
}

// These adapt the rectangle fillers to the table's three-corner signature and ignore the third
// corner.
void CRasterizer::FillSpriteRectEntry(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner&) {
  FillSpriteRect(a, b);
}

void CRasterizer::BlendSpriteRectEntry(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner&) {
  BlendSpriteRect(a, b);
}

// --- fog ---

void CRasterizer::UpdateFogRange() {
  // With both fog switches off, near and far are both 6000; otherwise the range is 100 to 5000.
  if (fogSwitchB == 0 && fogSwitchC == 0) {
    fogNear = fogFar = 6000;
  } else {
    fogNear = 100;
    fogFar = 5000;
  }
}

void CRasterizer::SetFogColor(uint32_t rgb) {
  const pixel::FogForms forms = pixel::FogFormsOf(pixel::Current(), rgb);
  fogColor = forms.pixel;
  fogColorPacked = forms.spread;
}

void CRasterizer::StepFogFade() {
  // A fade without steps (only a damaged save gives one) has nothing to do.
  if (fogSteps <= 0 || fogStep >= fogSteps) return;
  ++fogStep;
  // Products in 64 bits, so long fades with large differences do not wrap.
  const int64_t s = fogStep, n = fogSteps;
  const int64_t S = fogColorStart, T = fogColorTarget;
  auto channel = [&](int64_t mask, int shift) {
    // Each channel is interpolated linearly: from 0x000000 to 0xFF0000 over 4 steps, step 1 gives
    // red 0x3F.
    return static_cast<int32_t>(((S & mask) + (((T & mask) - (S & mask)) * s) / n) >> shift);
  };
  const int32_t red = channel(0xFF0000, 16), green = channel(0xFF00, 8), blue = channel(0xFF, 0);
  SetFogColor(static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
              static_cast<uint32_t>(blue));
  auto fade = [&](int32_t start, int32_t target) {
    return static_cast<int32_t>(start + (int64_t{target} - start) * s / n);
  };
  fogCurrentA = fade(fogStartA, fogTargetA);
  fogCurrentB = fade(fogStartB, fogTargetB);
  fogCurrentC = fade(fogStartC, fogTargetC);
  // On the last step the targets become the new starts, so a later fade begins from here.
  if (fogStep == fogSteps) {
    fogColorStart = fogColorTarget;
    fogStartA = fogTargetA;
    fogStartB = fogTargetB;
    fogStartC = fogTargetC;
  }
}

namespace {

// The fog record's words in their saved order.
constexpr int32_t CRasterizer::*kFogWords[] = {
    &CRasterizer::fogNear,     &CRasterizer::fogFar,        &CRasterizer::fogStartA,
    &CRasterizer::fogCurrentA, &CRasterizer::fogTargetA,    &CRasterizer::fogStartB,
    &CRasterizer::fogCurrentB, &CRasterizer::fogTargetB,    &CRasterizer::fogSwitchB,
    &CRasterizer::fogStartC,   &CRasterizer::fogCurrentC,   &CRasterizer::fogTargetC,
    &CRasterizer::fogSwitchC,  &CRasterizer::fogColorStart, &CRasterizer::fogColorTarget,
    &CRasterizer::fogStep,     &CRasterizer::fogSteps};
// The 17 words and the two colour words fill the record exactly, and this is checked at compile
// time.
static_assert(sizeof(kFogWords) / sizeof(kFogWords[0]) * 4 + 8 == CRasterizer::kFogRecordBytes);

}  // namespace

void CRasterizer::WriteFogRecord(uint8_t (&out)[kFogRecordBytes]) const {
  uint8_t* p = out;
  // The words go first in kFogWords order, then the packed colour, then the pixel colour, each
  // little-endian. ReadFogRecord reads them in the same order.
  for (auto word : kFogWords) p = PutLE32(p, this->*word);
  p = PutLE32(p, static_cast<int32_t>(fogColorPacked));
  PutLE32(p, fogColor);
}

void CRasterizer::ReadFogRecord(const uint8_t (&in)[kFogRecordBytes]) {
  const uint8_t* p = in;
  for (auto word : kFogWords) this->*word = GetLE32(p);
  fogColorPacked = static_cast<uint32_t>(GetLE32(p));
  fogColor = static_cast<uint16_t>(GetLE32(p));
  // The range is recomputed from the switches and replaces the fogNear and fogFar just read.
  UpdateFogRange();
}

// --- the span table ---

void CRasterizer::InstallSpanTable() {
  // Every entry is cleared first, so unassigned entries stay null and DrawPolygon and
  // DrawSpriteQuad call nothing through them.
  for (SpanTableEntry& e : spanTable) e = SpanTableEntry{};
  auto span = [this](int index, SpanFiller f) { spanTable[index].span = f; };
  span(0, SpanEmpty);
  // Entry 1 is selected by no polygon; it draws nothing rather than jump
  // through a null entry should a damaged mesh name it.
  span(1, SpanEmpty);
  // The opaque textured routines copy palette entries, which are already
  // frame pixels: one form serves both formats.
  const bool rgb565 = pixel::Current() == pixel::k565;
  const SpanFiller gouraudAlpha = rgb565 ? rgb565::SpanGouraudAlpha : SpanGouraudAlpha;
  const SpanFiller gouraud = rgb565 ? rgb565::SpanGouraud : SpanGouraud;
  // The lit family is the build's own.
  SpanFiller lit = SpanTexLit;
  // kLightTables keeps the default lit filler.
  switch (build::Current().litFillers) {
    case build::LitFillers::kMultiplied:
      lit = wide::SpanTexLit;
      break;
    case build::LitFillers::kGreenLight:
      lit = rgb565::SpanTexLit;
      break;
    case build::LitFillers::kLightTables:
      break;
  }
  const SpanFiller alphaRGB = rgb565 ? rgb565::SpanTexAlphaRGB : SpanTexAlphaRGB;
  const SpanFiller alphaKeyRGB = rgb565 ? rgb565::SpanTexAlphaKeyRGB : SpanTexAlphaKeyRGB;
  const SpanFiller alpha = rgb565 ? rgb565::SpanTexAlpha : SpanTexAlpha;
  const SpanFiller alphaKey = rgb565 ? rgb565::SpanTexAlphaKey : SpanTexAlphaKey;
  // Span entries come in pairs sharing one filler: 2 with 3, 4 with 5, and so on, except 6 with 8,
  // 7 with 9, 10 with 12 and 11 with 13.
  span(2, gouraudAlpha);
  span(3, gouraudAlpha);
  span(4, gouraud);
  span(5, gouraud);
  span(6, lit);
  span(8, lit);
  span(7, SpanTex);
  span(9, SpanTex);
  span(10, SpanTexKey);
  span(12, SpanTexKey);
  span(11, SpanTexKeyFast);
  span(13, SpanTexKeyFast);
  span(14, alphaRGB);
  span(15, alphaRGB);
  span(16, alphaKeyRGB);
  span(17, alphaKeyRGB);
  span(18, alpha);
  span(19, alpha);
  span(20, alphaKey);
  span(21, alphaKey);
  // Polygon routines sit at 22 and 23 and corner rasterisers at 24 to 30, where 25 and 26, and 29
  // and 30, share a routine.
  spanTable[22].polygon = &CRasterizer::DrawMeshTriangle;
  spanTable[23].polygon = &CRasterizer::DrawSpriteQuad;
  spanTable[24].corners = &CRasterizer::RasterizeGouraud;
  spanTable[25].corners = &CRasterizer::RasterizeTexturedGouraud;
  spanTable[26].corners = &CRasterizer::RasterizeTexturedGouraud;
  spanTable[27].corners = &CRasterizer::FillSpriteRectEntry;
  spanTable[28].corners = &CRasterizer::BlendSpriteRectEntry;
  spanTable[29].corners = &CRasterizer::RasterizeTextured;
  spanTable[30].corners = &CRasterizer::RasterizeTextured;
}
