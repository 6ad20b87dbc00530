// The harm of one blow: the points of health it takes away. Every character's
// TakeDamage takes one, so a blow reads the same whoever it strikes: the
// pendulum's Harm{1000} kills an enemy and the hero alike. Only the one who
// takes it turns it into a change of health.
#pragma once

#include <cstdint>
#include <type_traits>

class Harm {
 public:
  // The points of health the blow takes, 0 or more (0: a blow that harms
  // nothing by itself, such as a thrown object's, which takes all). Points
  // read from level data or scripts are kept as they stand: a negative harm
  // heals through the blow's path.
  constexpr explicit Harm(int32_t points) : points_(points) {}

  constexpr int32_t Points() const { return points_; }
  // What the blow does to a health: the points taken away.
  constexpr int32_t HealthChange() const { return -points_; }

 private:
  int32_t points_;
};

// A bare number is never a blow: it must say Harm{points}.
static_assert(!std::is_convertible_v<int32_t, Harm>, "a blow is built from its points on purpose");
