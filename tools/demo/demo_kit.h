// What each feature's demo content builds its part of a demo level with.
// The content lives in its own file (tools/demo/demo_*.cpp) and is added to the
// levels by AddFeatures (chapter 1) or AddGuardPostFeatures (chapter 2) and
// its models by AddFeatureModels (tools/demo/demo_levels.cpp).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/morph_model_writer.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

// The texture of the demo's texture library that every face shows.
constexpr uint16_t kDemoTexture = 1;

// The surface codes of a plain coded box: a plain top, no side.
constexpr uint8_t kPlainTop = 1, kNoSide = 0;

// That texture: eight by eight texels woven as the synthetic texture's, in
// sixteen greys from half to full brightness (16 to 31 of 31). The faces'
// colours are tinted into it (tools/colour_textures.h) and lit by a grey of
// their brightness, so a face shows its own colour on its lightest texels
// and no darker than half of it on its darkest.
TextureRecord DemoTexture();

// One demo level as it is being built.
struct DemoLevel {
  int chapter = 1;  // chapter 1, the demo chapter, or 2, the guard post
  int index = 0;    // the level of its chapter (0 or 1)
  SyntheticLevel level;

  // A box whose collision faces carry surface codes: the top's (1 plain, 6 a
  // ledge the hero can catch) and the four sides' (0 none, 1 a face he steps
  // up or climbs at).
  struct Coded {
    SyntheticBox box;
    uint8_t top, side;
  };
  std::vector<Coded> coded;

  // Records are indexed from 0 in the order they are added.
  uint16_t NextRecordIndex() const { return static_cast<uint16_t>(level.script.records.size()); }
  // Adds a script of the level's blob and answers its id.
  uint16_t AddScript(std::vector<BlobStep> steps);
  // A box drawn by model and solid in the collision, with its surface codes.
  void AddCodedBox(const SyntheticBox& box, uint16_t model, uint8_t top, uint8_t side);
  // A trigger zone at (x, y) that fires while the hero is inside its shape
  // (1 a circle of radius extent1, 2 a rectangle of half sizes extent1 and
  // extent2) and `height` up from the floor: its script runs `steps`, then
  // disables the zone, so that it fires once. Answers the zone's record.
  uint16_t AddOnceZone(int32_t x, int32_t y, uint16_t shape, uint16_t extent1, uint16_t extent2,
                       uint16_t height, std::vector<BlobStep> steps);
  // A box of the level's space for a trigger zone: its centre on the floor
  // plan, its half sizes, and the heights it takes in (from `z` up to `z` +
  // `height`; the zone counts the character from 1.8 m below `z`).
  struct ZoneBox {
    int32_t x, y, z;
    uint16_t halfX, halfY, height;
  };
  // The narrator's message `text`, shown once as the character under control
  // steps into `show`, and closed as he steps into `close` (a zone shut until
  // the message shows).
  void AddMessageZones(uint16_t text, const ZoneBox& show, const ZoneBox& close);

  // The watch that sees a boss fall, where the level has one (its record,
  // kNoRecord where not): the fight's camera (AddFightCamera) hands over to
  // the framing of the way on as it fires.
  static constexpr uint16_t kNoRecord = 0xFFFF;
  uint16_t fallWatch = kNoRecord;
};

using DemoModels = std::vector<std::pair<uint16_t, Bytes>>;

// The camera over a fight (the captain's yard, the duelling ground, the
// armed champion's ground, the giant's hall, the duellist's ground): a zone
// over the whole ground, from the floor to 20 m up, firing each frame, that
// stands the path camera's eye `back` farther from the road (on its -y
// side, where the camera looks from; 8 m unless a ground asks for more) and
// 10 m higher, its look staying 3 m above the point it follows. While a foe
// fights the hero that point is the middle between the two, and the eye
// stands farther off the wider they stand apart: it looks down on both at
// some 25 degrees, their feet a little below the middle of the picture,
// clear of the touch controls along its bottom corners in the sideways
// builds. Added after the level's own camera zone, so that its framing is
// the one taken.
// Where the level has a boss's fall watch (DemoLevel::fallWatch), the watch
// also hands the fight's zone over to a second one, shut until then, that
// frames the way on: the eye twice as far back and up, looking down on the
// hero and the felled boss beside him from higher, so that both stand
// above the narrator's word, which shows over the picture's lower middle.
constexpr int32_t kFightCameraBack = 800;
void AddFightCamera(DemoLevel& demo, int32_t back = kFightCameraBack);

// A prop record: model, kind and parameter 6.
void AddProp(DemoLevel& demo, int32_t x, int32_t y, int32_t z, uint16_t model, uint16_t kind,
             uint16_t parameter = 0);

// A box's top and four sides as one node of a vertex-animated model: the
// triangles of its eight corners (0-3 the base, 4-7 the top), each side
// shaded as if lit from above; the texture spans each face once across and
// once a metre up it (HEIGHT the box's height in centimetres).
MorphNodeSpec ShadedBoxNode(uint32_t colour, uint16_t texture, int32_t height);

}  // namespace tools
