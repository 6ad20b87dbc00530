/*
 * Records the hero's footprints and draws them. Update reads the hero's animation and foot bone
 * positions and passes them to Step. Step ages the prints, tracks each foot's height to find where
 * it bottoms out, and adds a print there while the budget lasts. The prints live in a fixed slot
 * array; a slot with life below 1 is free, and AddPrint reuses it. Render draws each live print
 * with its slot's instance of one shared quad mesh, placed and turned through the renderer's
 * matrix stack.
 */
#include "world/effects/footprints.h"

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"

namespace {

// The run, its stop and the run a floor trap boosts leave prints; any other
// animation does not.
bool LeavesPrints(int32_t animation) {
  return animation == +HeroAnim::RUN || animation == +HeroAnim::STOP ||
         animation == +HeroAnim::RUN_TRAP_BOOST;
}

// A print lives at most this many steps, even with an unlimited budget.
constexpr int32_t kLongestLife = 30;
constexpr uint8_t kRising = 1;
constexpr uint8_t kDescending = 2;
// The quad's two triangles over its corners.
constexpr uint16_t kQuadTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
// Prints are drawn with no draw flags: both sides, no tint, no fading.
constexpr uint32_t kPrintDrawFlags = 0;

}  // namespace

CFootprints::CFootprints(CWorld* world, CActorPlayer* hero) : world(world), hero(hero) {
  BuildQuad();
  Reset();
}

CFootprints::~CFootprints() {
  for (CMeshInstance*& instance : quads) {
    GameDelete(instance);
    instance = nullptr;
  }
  GameDelete(quad);
  quad = nullptr;
}

// The texture spans the print: u across (0 on the left), v along it (0 at
// the toe, which points where the hero faces).
void CFootprints::BuildQuad() {
  const uint16_t polygons[1] = {2};
  const uint16_t groupTextures[1] = {0};
  quad = GameNew<CMesh>();
  if (quad == nullptr) return;
  // Init reports failure with 0 here; the mesh is then deleted and no print is drawn.
  if (quad->Init(4, 1, polygons, groupTextures, kMeshOwnsVertices) == 0) {
    GameDelete(quad);
    quad = nullptr;
    return;
  }
  ProjVertex* vertices = quad->Vertices();
  for (int i = 0; i < 4; ++i) {
    vertices[i].modelX = kFootprintCorners[i][0];
    vertices[i].modelY = kFootprintCorners[i][1];
    vertices[i].modelZ = kFootprintCorners[i][2];
  }
  for (int t = 0; t < 2; ++t) {
    RenderPolygon& polygon = quad->groups[0][t];
    for (int c = 0; c < 3; ++c) {
      const uint16_t index = kQuadTriangles[t][c];
      polygon.vertexIndex[c] = index;
      polygon.corners[c].vertex = &vertices[index];
      // Corners with negative x take u 0 and the others take 1023, and negative y gives v 0, so
      // the texture spans the whole quad.
      polygon.corners[c].u = kFootprintCorners[index][0] < 0 ? 0 : 1023;
      polygon.corners[c].v = kFootprintCorners[index][1] < 0 ? 0 : 1023;
    }
  }
  for (CMeshInstance*& instance : quads) {
    // Each slot gets its own instance. An instance that cannot take the mesh is deleted, and its
    // slot is never drawn.
    instance = GameNew<CMeshInstance>(int16_t{0});
    if (instance != nullptr && instance->SetMesh(quad) != 0) {
      GameDelete(instance);
      instance = nullptr;
    }
  }
}

void CFootprints::Reset() {
  budget = 0;
  heightOffset = 0;
  // The style is left unchanged.
  footStates[0] = footStates[1] = kRising;
  for (Footprint& print : prints) print = Footprint{};
}

void CFootprints::SetStyle(int32_t newBudget, int32_t newStyle, int32_t newHeight) {
  // The budget is stored as int8, so -1 stays -1 and means no limit.
  budget = static_cast<int8_t>(newBudget);
  style = static_cast<uint8_t>(newStyle);
  heightOffset = static_cast<uint8_t>(newHeight);
  // The style's texture is wanted whenever the level's textures are loaded.
  if (CRenderScene* scene = CurrentRenderScene()) {
    if (CTextureLibrary* library = scene->Textures()) library->MarkUsed(style, kTextureNeeded);
  }
}

void CFootprints::Age() {
  for (Footprint& print : prints) {
    if (print.life >= 1) --print.life;
  }
}

int32_t CFootprints::PrintCount() const {
  int32_t n = 0;
  for (const Footprint& print : prints) n += print.life >= 1;
  return n;
}

void CFootprints::Update() {
  if (budget == 0 || hero == nullptr) {
    // Nothing is recorded, but the prints already left still fade away.
    Age();
    return;
  }
  const int32_t animation = CurrentAnimation(hero);
  int32_t feet[2][3] = {};
  // The feet stay zero for an animation that leaves no prints, and Step then ignores them.
  if (LeavesPrints(animation)) {
    const int32_t bones[2] = {kFirstFootBone, kSecondFootBone};
    for (int f = 0; f < 2; ++f) {
      int32_t offset[3] = {};
      hero->GetBonePosition(bones[f], offset);
      // The bone offset is turned by the hero's heading before his position is added, giving the
      // foot's world position.
      RotateVector2D(offset, hero->Heading());
      feet[f][0] = hero->X() + offset[0];
      feet[f][1] = hero->Y() + offset[1];
      feet[f][2] = hero->Z() + offset[2];
    }
  }
  Step(animation, feet, hero->Heading());
}

void CFootprints::Step(int32_t animation, const int32_t feet[2][3], int32_t heading) {
  // Ageing comes first, so a print added in this step keeps its full life until the next step.
  Age();
  if (budget == 0) return;
  if (!LeavesPrints(animation)) {
    // Leaving the printing animations resets both feet to rising and leaves lastFeet as it was.
    footStates[0] = footStates[1] = kRising;
    return;
  }
  for (int f = 0; f < 2; ++f) {
    const int32_t now = feet[f][2], last = lastFeet[f][2];
    // A foot switches to descending when its height drops below the last step's, and back to
    // rising when it climbs again; that turn upward marks its lowest point. For example, heights
    // 40, 30, 20 and 25 add a print at 20 on the step that reads 25.
    if (footStates[f] == kRising && now < last) {
      footStates[f] = kDescending;
    } else if (footStates[f] == kDescending && now > last) {
      footStates[f] = kRising;
      // The print goes where the foot was lowest: its last position.
      AddPrint(lastFeet[f], heading, f == 0 ? 1 : 0);
    }
  }
  // lastFeet is updated only after the comparisons, which need the previous step's heights.
  for (int f = 0; f < 2; ++f) {
    for (int a = 0; a < 3; ++a) lastFeet[f][a] = feet[f][a];
  }
}

void CFootprints::AddPrint(const int32_t* at, int32_t heading, uint8_t foot) {
  // A positive budget is spent even when no slot is free, and -1 stays unlimited.
  if (budget > 0) --budget;
  // The budget left becomes the print's life, capped at 30. A budget of 5 becomes 4 and gives life
  // 4, and -1 reads as 255 and gives 30. A budget of 1 becomes 0 and gives life 0, which leaves
  // the slot free.
  const int32_t life = static_cast<uint8_t>(budget);
  for (Footprint& print : prints) {
    if (print.life >= 1) continue;
    print.x = static_cast<int16_t>(at[0]);
    print.y = static_cast<int16_t>(at[1]);
    // The height offset from SetStyle lifts the print, and the coordinates are cut to 16 bits.
    print.z = static_cast<int16_t>(at[2] + heightOffset);
    print.heading = static_cast<int16_t>(heading);
    print.foot = foot;
    print.style = style;
    print.life = static_cast<int16_t>(life < kLongestLife ? life : kLongestLife);
    return;
  }
}

int32_t CFootprints::Render(CRasterizer* renderer) {
  if (renderer == nullptr || hero == nullptr) return 0;
  int32_t drawn = 0;
  for (int32_t i = 0; i < kFootprintSlots; ++i) {
    const Footprint& print = prints[i];
    CMeshInstance* instance = quads[i];
    if (print.life < 1 || instance == nullptr) continue;
    instance->SetTextureById(0, print.style);
    // Each print pushes its own matrix: it moves to the print, then turns about the vertical axis
    // by the print's heading. A full stack ends the loop.
    Mat34* top = renderer->matrices.Push();
    if (top == nullptr) break;
    MatTranslate(*top, print.x, print.y, print.z);
    MatRotateZ(*top, print.heading);
    // drawn counts only the instances whose Render reported nonzero.
    drawn += instance->Render(renderer, kPrintDrawFlags, 0, 0) != 0;
    renderer->matrices.Pop();
  }
  return drawn;
}
