#include "tools/demo/demo_blows.h"

#include <algorithm>

#include "actors/hero/hero_states.h"

namespace tools {

void AddHeroBlowPoses(CharacterModelSpec& figure) {
  // Each blow's lunge, by its key frames (twelve, 0 to 11): he leans back
  // up to `back`, leans in by `strikes`, the frame on which the game has
  // the blow strike, holds so up to `holds` and straightens up by its last
  // key frame, so that his way back to his guard (his next blow of the
  // chain, or the blow's own end) starts upright. The third blow strikes
  // twice (frames 2 and 9): he lunges in for each, leaning back again
  // between them.
  struct Lunge {
    HeroAnim animation;
    uint16_t back, strikes, holds;
  };
  static constexpr Lunge kLunges[] = {
      {HeroAnim::COMBO_FIRST, 4, 8, 10},
      {HeroAnim::COMBO_SECOND, 0, 3, 6},
      {HeroAnim::COMBO_THIRD, 0, 2, 3},
      {HeroAnim::SPIN_ATTACK, 0, 3, 8},
  };
  constexpr uint16_t kThirdBlowBackAgain = 6, kThirdBlowStrikesAgain = 9;
  const auto isBlow = [](uint16_t animation) {
    return std::any_of(std::begin(kLunges), std::end(kLunges),
                       [animation](const Lunge& l) { return +l.animation == animation; });
  };
  // His sword arm no longer swings on its own in them.
  figure.swings.erase(std::remove_if(figure.swings.begin(), figure.swings.end(),
                                     [&](const BoneSwing& s) { return isBlow(s.animation); }),
                      figure.swings.end());
  for (const Lunge& lunge : kLunges) {
    const auto id = static_cast<uint16_t>(+lunge.animation);
    if (id >= figure.frameCounts.size()) continue;
    figure.leans.push_back({id, kBlowLeanBack, kBlowLeanIn, lunge.back, lunge.strikes});
    if (lunge.animation == HeroAnim::COMBO_THIRD) {
      figure.leans.push_back({id, kBlowLeanIn, kBlowLeanBack, lunge.holds, kThirdBlowBackAgain});
      figure.leans.push_back({id, kBlowLeanBack, kBlowLeanIn, kThirdBlowBackAgain, kThirdBlowStrikesAgain});
      figure.leans.push_back({id, kBlowLeanIn, 0, kThirdBlowStrikesAgain, 0});
    } else {
      figure.leans.push_back({id, kBlowLeanIn, 0, lunge.holds, 0});
    }
  }
}

}  // namespace tools
