// The duellist fought by sight: the one figure in mail on its ground, it
// comes at the hero along his road; once it stands within his reach, up on
// the pad takes hold of it, and his hold fells it, which ends the level
// (fight_grab.cpp). He neither guards nor strikes.
#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/fight_rules.h"

namespace pilot {

std::unique_ptr<FoeRules> MakeDuelistRules(const FightSetup& setup, Hand& hand, Cues& cues,
                                           std::ostream& report) {
  return MakeGrabRules({"duellist", MailGrey, false}, setup, hand, cues, report);
}

}  // namespace pilot
