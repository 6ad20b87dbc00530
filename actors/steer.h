// Steering shared by the playable characters: the run turns of the hero and
// the Lady, and the small direction helpers they use.
#pragma once

#include <cstdint>

// out[0], out[1] := amount (16.16) along heading h, which faces (sin h, -cos h).
void AlongHeading(int32_t h, int32_t amount, int32_t* out);
// Octants apart of two headings on the circle, 0 to 4.
int32_t OctantDistance(int32_t a, int32_t b);
// The length of the x and y of a 16.16 velocity.
int32_t HorizontalSpeed(const int32_t* velocity);

// What the steering reads and writes of a character.
struct SteerBody {
  int32_t* velocity;       // three, 16.16 a frame
  int32_t* acceleration;   // three
  int32_t heading;         // where the body faces
  int32_t* targetHeading;  // where it turns to
  int32_t animSpeed;       // 256 normal
};

// Steers toward h: the acceleration gains animSpeed x 5 along h and the
// target heading becomes h. Facing h already, only the z velocity is
// cleared; within two octants the horizontal speed turns to h (halved at
// two octants) and z stops; three or four octants away the character stops.
void SteerTo(const SteerBody& body, int32_t h);
