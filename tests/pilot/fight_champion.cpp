// The armed champion fought by sight, as its ground's loading text teaches:
// its blade turns the hero's blows aside, so he does not strike; he goes to
// it in its lime armour, and once it stands within his reach, up on the pad
// takes hold of it (its wind-up, which brings it to him, is the moment it
// stands still). The first grab strips its second weapon, the second fells
// it. Once it has fallen (it lies on its back, then is gone), on along the
// road to the ground's exit at its far end (fight_grab.cpp).
#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

std::unique_ptr<FoeRules> MakeChampionRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                            std::ostream& report) {
  return MakeGrabRules({"champion", ChampionLime, true}, setup, hand, cues, report);
}

}  // namespace pilot
