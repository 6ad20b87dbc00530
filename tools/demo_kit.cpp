/*
 * Builds one box-shaped morph node whose triangles all show a single texture and carry vertex
 * colours shaded per face from one base colour.
 */
#include "tools/demo_kit.h"

#include "tools/character_model_writer.h"

namespace tools {

MorphNodeSpec ShadedBoxNode(uint32_t colour, uint16_t texture) {
  struct Face {
    uint16_t a, b, c;
    uint32_t shade;
  };
  // Two triangles per face over vertices 0 to 7, with one shade value per face; no face uses 0, 1,
  // 2 and 3 together, so the side bounded by those four has no triangles.
  static constexpr Face kFaces[] = {{4, 5, 6, 100}, {4, 6, 7, 100}, {0, 1, 5, 70}, {0, 5, 4, 70},
                                    {1, 2, 6, 55},  {1, 6, 5, 55},  {2, 3, 7, 45}, {2, 7, 6, 45},
                                    {3, 0, 4, 85},  {3, 4, 7, 85}};
  MorphNodeSpec node;
  node.vertexCount = 8;
  node.flags = 3;  // textured, vertex colours
  for (const Face& face : kFaces) {
    MorphPolygonSpec polygon;
    polygon.a = face.a, polygon.b = face.b, polygon.c = face.c;
    polygon.textureId = texture;
    // Every corner of a triangle gets the same colour, from ShadeColour with that face's shade
    // value.
    for (uint32_t& c : polygon.colour) c = ShadeColour(colour, face.shade);
    node.polygons.push_back(polygon);
  }
  return node;
}

}  // namespace tools
