// Drawing a prop as the plain kinds are drawn, with the extra turn some
// kinds add after their heading and a range of parts.
#pragma once

#include <cstdint>

class CProp;
class CRasterizer;

enum PropTurn : int32_t { PROP_TURN_NONE = 0, PROP_TURN_X = 1, PROP_TURN_Y = 2 };

// Translation to the prop, its heading about z, then `angle` about the axis
// of `turn`, its scale on all axes; parts first to last (clamped) are drawn.
void DrawPropParts(CProp& prop, CRasterizer* renderer, PropTurn turn, int32_t angle, int32_t first,
                   int32_t last);
