/*
 * Builds a ribbon from points or edges fed one per call, kept as a ring of capacity segment slots
 * whose ages set the texture's v coordinate. Setup sizes the mesh and the ages array and takes the
 * trail texture's library slot. AddPoint writes four vertices per cross-section and four polygons
 * per slot, while AddEdge and AddEdgeSmooth write two of each, and edgeMode tells Draw which
 * layout to read. Update ages the slots once a tick and drops expired ones from the head, and Draw
 * sets each polygon's u and v from those ages before drawing.
 */
#include "render/trail_mesh.h"

#include "core/alloc.h"
#include "render/fixed_math.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"

const uint8_t kTrailColours[5][3] = {
    {64, 190, 255}, {100, 228, 255}, {254, 131, 0}, {73, 189, 255}, {255, 198, 148}};

namespace {

constexpr uint32_t kTrailPolygonKey = 16;              // back faces not culled
constexpr uint32_t kTrailPolygonMode = 0x7B84u << 16;  // rasteriser 1, SpanTexAlphaRGB pair

// A triangle is dropped when its three corners share an outside clip bit, or when any corner has
// CLIP_DEPTH_RANGE.
bool PassesClip(const RenderPolygon& p) {
  const uint32_t a = p.corners[0].vertex->clipFlags;
  const uint32_t b = p.corners[1].vertex->clipFlags;
  const uint32_t c = p.corners[2].vertex->clipFlags;
  return (a & b & c) == 0 && ((a | b | c) & CLIP_DEPTH_RANGE) == 0;
}

void SetCorner(RenderPolygon& p, int corner, int32_t u, int32_t v) {
  p.corners[corner].u = static_cast<uint16_t>(u);
  p.corners[corner].v = static_cast<uint16_t>(v);
}

int32_t Square3(const int32_t* a, const int32_t* b) {
  const int32_t dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

CTrailMesh::CTrailMesh(int16_t node) : CMeshInstance(node) {
  MatIdentity(transform);
}

CTrailMesh::~CTrailMesh() {
  FreeParts();
}

void CTrailMesh::FreeParts() {
  GameDelete(mesh);
  mesh = nullptr;
  GameFree(ages);
  ages = nullptr;
}

int CTrailMesh::Setup(int32_t newCapacity, int32_t width, int32_t textureId, int32_t hold, int32_t fade,
                      int32_t start, int32_t holdV) {
  FreeParts();
  holdTicks = hold < 2 ? 2 : hold;
  fadeTicks = fade < 1 ? 1 : fade;
  vStart = start;
  vHold = holdV;
  halfWidth = width >> 1;
  capacity = newCapacity < 1 ? 1 : newCapacity;
  ages = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * capacity));
  mesh = GameNew<CMesh>();
  // Example: capacity 10 gives 44 polygons and 56 vertices; point mode reaches vertex 4 * 9 + 7 =
  // 43 and polygon 39.
  const uint16_t polygons = static_cast<uint16_t>(capacity * 4 + 4);
  const uint16_t textureIds[1] = {0};
  if (ages == nullptr || mesh == nullptr ||
      mesh->Init(static_cast<uint32_t>((capacity + 4) * 4), 1, &polygons, textureIds, 3) == 0) {
    // A half-built mesh is not kept: without one the trail adds and draws
    // nothing.
    FreeParts();
    return 0;
  }
  CRenderScene* scene = CurrentRenderScene();
  CTextureLibrary* library = scene != nullptr ? scene->Textures() : nullptr;
  if (library != nullptr) {
    // Draw reads the texture through this slot, so the texture marked here is used once the
    // library's LoadMarked has loaded it.
    textureRef = library->GetTextureSlot(textureId);
    library->MarkUsed(textureId, kTextureNeeded);
  }
  head = 0;
  count = 0;
  return 1;
}

void CTrailMesh::SetDirection(int32_t angle) {
  offsetX = halfWidth * Cos(angle) >> 12;
  offsetY = halfWidth * Sin(angle) >> 12;
}

void CTrailMesh::Reset() {
  // Also clears edgeMode and colourSet, so edge-mode callers must set them again; the next Add
  // call only places the first cross-section.
  newTrail = 1;
  offsetX = offsetY = 0;
  edgeMode = 0;
  head = 0;
  count = 0;
  MatIdentity(transform);
  colourSet = 0;
}

int32_t CTrailMesh::AgeToV(int32_t age) const {
  // Example with vStart 0, vHold 400, holdTicks 5 and fadeTicks 4: age 1 gives 0, age 5 gives 400,
  // age 7 gives 400 + 2 * 623 / 4 = 711, and age 9 and older give 1023.
  if (age <= 0) return 0;
  if (age <= holdTicks) return vStart + (age - 1) * (vHold - vStart) / (holdTicks - 1);
  if (age <= holdTicks + fadeTicks) return vHold + (age - holdTicks) * (1023 - vHold) / fadeTicks;
  return 1023;
}

void CTrailMesh::SetPosition(int32_t vertex, int32_t x, int32_t y, int32_t z) {
  ProjVertex* v = Vertex(vertex);
  v->modelX = x;
  v->modelY = y;
  v->modelZ = z;
}

void CTrailMesh::MakePolygon(int32_t index, int32_t a, int32_t b, int32_t c) {
  RenderPolygon& p = Polygon(index);
  p.key = kTrailPolygonKey;
  p.mode = kTrailPolygonMode;
  const int32_t corners[3] = {a, b, c};
  const uint8_t* colour = kTrailColours[colourSet >= 0 && colourSet < 5 ? colourSet : 0];
  for (int i = 0; i < 3; ++i) {
    p.vertexIndex[i] = static_cast<uint16_t>(corners[i]);
    p.corners[i].vertex = Vertex(corners[i]);
    p.corners[i].u = p.corners[i].v = 0;
    p.corners[i].red = colour[0];
    p.corners[i].green = colour[1];
    p.corners[i].blue = colour[2];
  }
}

int32_t CTrailMesh::NextSlot() {
  // A full ring gives up its oldest segment.
  if (count >= capacity) {
    // Example: capacity 3 with head 0 and count 3 becomes head 1 and count 2, and slot (1 + 2) % 3
    // = 0, the oldest, is reused.
    head = (head + 1) % capacity;
    --count;
  }
  return (head + count) % capacity;
}

void CTrailMesh::AddPoint(int32_t x, int32_t y, int32_t z) {
  if (mesh == nullptr || ages == nullptr) return;
  // A horizontal pair sits at plus and minus the SetDirection offset, and a vertical pair at plus
  // and minus halfWidth in z.
  auto place = [&](int32_t first) {
    SetPosition(first, x + offsetX, y + offsetY, z);
    SetPosition(first + 1, x - offsetX, y - offsetY, z);
    SetPosition(first + 2, x, y, z + halfWidth);
    SetPosition(first + 3, x, y, z - halfWidth);
  };
  if (newTrail) {
    newTrail = 0;
    place(0);
    return;
  }
  const int32_t k = NextSlot();
  // Slot k joins the cross-section at 4k to 4k+3 to the new one at 4k+4 to 4k+7. After a wrap, the
  // newest section, written at 4 * capacity by the last slot, is therefore copied into vertices 0
  // to 3.
  if (k == 0 && count > 0) {
    for (int i = 0; i < 4; ++i) *Vertex(i) = *Vertex(capacity * 4 + i);
  }
  const int32_t v = 4 * k;
  place(v + 4);
  MakePolygon(v, v, v + 5, v + 4);
  MakePolygon(v + 1, v, v + 1, v + 5);
  MakePolygon(v + 2, v + 3, v + 2, v + 6);
  MakePolygon(v + 3, v + 3, v + 6, v + 7);
  ages[k] = 0;
  ++count;
}

void CTrailMesh::AddEdge(const int32_t* tip, const int32_t* base) {
  if (mesh == nullptr || ages == nullptr) return;
  if (newTrail) {
    newTrail = 0;
    SetPosition(0, tip[0], tip[1], tip[2]);
    SetPosition(1, base[0], base[1], base[2]);
    return;
  }
  const int32_t k = NextSlot();
  // As in AddPoint, but with pairs: slot k joins vertices 2k and 2k+1 to 2k+2 and 2k+3, and a wrap
  // copies the newest pair from 2 * capacity.
  if (k == 0 && count > 0) {
    *Vertex(0) = *Vertex(capacity * 2);
    *Vertex(1) = *Vertex(capacity * 2 + 1);
  }
  const int32_t v = 2 * k;
  SetPosition(v + 2, tip[0], tip[1], tip[2]);
  SetPosition(v + 3, base[0], base[1], base[2]);
  MakePolygon(v, v, v + 3, v + 2);
  MakePolygon(v + 1, v, v + 1, v + 3);
  ages[k] = 0;
  ++count;
}

void CTrailMesh::AddEdgeSmooth(const int32_t* tip, const int32_t* base, const int32_t* pivot) {
  // With slots already present, each call fills four: three edges bent onto an arc about the
  // pivot, then the edge itself.
  if (count > 0) {
    // Three points on an arc about the pivot, at the linearly interpolated
    // distance from it.
    auto arc = [&](const int32_t* a, const int32_t* b, int32_t out[3][3]) {
      int32_t s[3], ca[3];
      for (int i = 0; i < 3; ++i) {
        s[i] = (b[i] - a[i]) / 4;
        ca[i] = pivot[i] - a[i];
      }
      const int32_t rA = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(Square3(pivot, a))));
      const int32_t rB = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(Square3(pivot, b))));
      const int32_t dr = (rA - rB) / 4;
      // d = s × (s × ca) = s(s·ca) - ca|s|², so it lies in the plane of chord and pivot, at right
      // angles to the chord and pointing away from the pivot.
      int32_t n[3] = {s[1] * ca[2] - s[2] * ca[1], s[2] * ca[0] - s[0] * ca[2], s[0] * ca[1] - s[1] * ca[0]};
      NormalizeVector(n);
      int32_t d[3] = {(s[1] * n[2] - s[2] * n[1]) >> 12, (s[2] * n[0] - s[0] * n[2]) >> 12,
                      (s[0] * n[1] - s[1] * n[0]) >> 12};
      NormalizeVector(d);
      for (int step = 1; step <= 3; ++step) {
        int32_t p[3];
        for (int i = 0; i < 3; ++i) p[i] = a[i] + step * s[i];
        const int32_t r = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(Square3(pivot, p))));
        const int32_t R = rA - step * dr;
        // Each interior chord point moves along d by its target radius minus its actual distance.
        // Example: with a and b both 100 from the pivot, R is 100 at every step, so chord points
        // nearer than that move out onto the circle.
        for (int i = 0; i < 3; ++i) out[step - 1][i] = p[i] + ((d[i] * (R - r)) >> 12);
      }
    };
    int32_t tips[3][3], bases[3][3];
    arc(previousTip, tip, tips);
    arc(previousBase, base, bases);
    for (int i = 0; i < 3; ++i) AddEdge(tips[i], bases[i]);
  }
  AddEdge(tip, base);
  for (int i = 0; i < 3; ++i) {
    previousTip[i] = tip[i];
    previousBase[i] = base[i];
  }
}

void CTrailMesh::Update() {
  if (ages == nullptr || mesh == nullptr) return;
  const int32_t n = count;
  const int32_t start = head;
  const uint8_t* colour = kTrailColours[colourSet >= 0 && colourSet < 5 ? colourSet : 0];
  for (int32_t i = 0; i < n; ++i) {
    // Ages only grow and new slots start at 0, so expired slots form a run from head, and
    // advancing head for each one drops exactly those slots.
    const int32_t slot = (start + i) % capacity;
    ++ages[slot];
    if (edgeMode && ages[slot] == 1) {
      for (int32_t p = 2 * slot; p < 2 * slot + 2; ++p) {
        for (PolygonCorner& c : Polygon(p).corners) {
          c.red = colour[0];
          c.green = colour[1];
          c.blue = colour[2];
        }
      }
    }
    if (ages[slot] > holdTicks + fadeTicks) {
      head = (head + 1) % capacity;
      --count;
    }
  }
  // A trail whose segments have all expired goes inactive, and Draw then returns 0.
  if (n > 0 && count == 0) active = 0;
}

int CTrailMesh::Render(CRasterizer* ctx, uint32_t, int32_t, uint8_t) {
  return ctx != nullptr ? Draw(ctx) : 0;
}

int CTrailMesh::Draw(CRasterizer* ctx) {
  if (!active || mesh == nullptr || ages == nullptr) return 0;
  if (edgeMode ? count * 2 <= 0 : count <= 0) return 0;
  // Edge mode leaves out the four newest slots, so with fewer than five slots it draws nothing.
  const int32_t drawn = edgeMode ? (count > 1 ? count - 4 : 0) : count;
  if (drawn < 1) return 0;
  Mat34* top = ctx->matrices.Push();
  if (top == nullptr) return 0;
  MatMul(*top, transform);
  MatScale(*top, scaleX, scaleY, scaleZ);
  const int32_t vertices = (capacity + (edgeMode ? 1 : 2)) * 4;
  for (int32_t i = 0; i < vertices; ++i) ctx->TransformVertex(*Vertex(i));
  for (int32_t i = 0; i < drawn; ++i) {
    const int32_t j = (head + i) % capacity;
    // a belongs to the slot's older cross-section and b to the newer. Example with the AgeToV
    // values above: age 3 gives a 300 and b 200, so v is 723 at the older end and 823 at the
    // newer. Vertices 0 and 3 of a section take u 0, and vertices 1 and 2 take u 1023.
    const int32_t a = AgeToV(ages[j] + 1);
    const int32_t b = AgeToV(ages[j]);
    if (!edgeMode) {
      for (int32_t p = 4 * j; p < 4 * j + 4; ++p) {
        RenderPolygon& polygon = Polygon(p);
        for (int c = 0; c < 3; ++c) {
          const int32_t index = polygon.vertexIndex[c];
          const int32_t side = index & 3;
          polygon.corners[c].vertex = Vertex(index);
          SetCorner(polygon, c, side == 0 || side == 3 ? 0 : 1023, index < 4 * j + 4 ? 1023 - a : 1023 - b);
        }
        if (PassesClip(polygon)) {
          ctx->SetTexture(textureRef);
          ctx->DrawPolygon(polygon);
        }
      }
      continue;
    }
    int32_t vA = 1023 - a;
    int32_t vB = 1023 - b;
    if (j != 0) {
      // Slots other than 0 take one quarter of the range from 1023 - a to 1023 - b, chosen by j %
      // 4, where 1, 2, 3 and 0 pick quarters 0 to 3. Example: a 400 and b 0 give q 100, and j 2
      // draws v from 723 to 823.
      const int32_t q = (a - b) / 4;
      const int32_t quarter = j % 4 == 0 ? 3 : j % 4 - 1;
      vA = 1023 - a + quarter * q;
      vB = vA + q;
    }
    RenderPolygon& first = Polygon(2 * j);
    RenderPolygon& second = Polygon(2 * j + 1);
    SetCorner(first, 0, 0, vA);
    SetCorner(first, 1, 1023, vB);
    SetCorner(first, 2, 0, vB);
    // The first polygon is set to grey 200 on every draw; the second keeps the colours that
    // MakePolygon and Update gave it.
    for (PolygonCorner& c : first.corners) c.red = c.green = c.blue = 200;
    SetCorner(second, 0, 0, vA);
    SetCorner(second, 1, 1023, vA);
    SetCorner(second, 2, 1023, vB);
    for (RenderPolygon* polygon : {&first, &second}) {
      for (int c = 0; c < 3; ++c) polygon->corners[c].vertex = Vertex(polygon->vertexIndex[c]);
      if (PassesClip(*polygon)) {
        ctx->SetTexture(textureRef);
        ctx->DrawPolygon(*polygon);
      }
    }
  }
  ctx->matrices.Pop();
  // Returns 1 once the matrix was pushed, even when every polygon failed the clip test.
  return 1;
}
