// The duel: one sword fighter that closes in on the hero and, when he is open
// to it, opens a blade exchange in slow motion. The hero is put in the
// counter window twice; whether the player pressed attack in the first window
// decides both blows: a hero who answers beats the fighter back until it
// stands dazed, one who does not is struck. The hero's blows on the dazed
// fighter start the chains that hurt it, strike back and at last fell it; the
// controller carries every chain on from animation to animation. Those blows
// need the special action, which no key gives, so a beaten fighter runs its
// linked event: a level hears of each exchange the hero wins. A hero whom
// the last window leaves in it (beyond the blade's reach) goes back to his
// guard: no blow would ever take him out of the window.
//
// The sword must be read, not hammered: the first window opens with his
// lean back as his blade comes up, and only the window's second half, once
// the blade points at the hero, is the opening. A press before it, while he
// is still leaning back, gives the exchange to him whatever follows. A press
// while he stands or walks up within his reach (no blade coming) he
// parries and strikes back, and his pause before the next exchange starts
// again.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

class CActorPlayer;

// What ProbeClearanceAt answers when no ray meets anything.
constexpr int32_t kDuelClear = 0x7FFFFFFF;

class CAIBrain11 : public CPooledAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_DUEL; }
  // A drop never makes the fighter step down.
  void OnMemberAtDrop(int32_t i, int32_t drop) override;
  void Init() override;
  // The fighter's last free position starts where it joins.
  int AddMember(CActorHuman* actor) override;
  // A fighter that leaves in the middle of an exchange gives the game its
  // normal speed back.
  void RemoveMember(int32_t i) override;
  void Think() override;

  // The free distance (world units) along the heading, felt with three rays
  // `length` long half a metre above the fighter's feet: from its centre and
  // 0.4 m to either side. kDuelClear when none meets anything.
  int32_t ProbeClearanceAt(int32_t heading, int32_t length) const;
  // The exchange opens: the fighter's first blow, the game slowed to 70 %,
  // the hero in the counter window at the fighter's blade.
  void OpenExchange(CActorHuman* a, CActorPlayer* h);
  // The hero turns to the fighter and is offered the counter window.
  void OfferCounter(CActorHuman* a, CActorPlayer* h);
  // The window closes: the hero answers, is struck, or neither. `first` is
  // true after the first window.
  void ResolveExchange(CActorHuman* a, CActorPlayer* h, bool first);
  void StrikeBackAtHero(CActorHuman* a, const CActorPlayer* h);
  // The sword pressed while no blade comes, the hero within his reach: he
  // parries, and his strike back follows.
  void ParryTheSword(CActorHuman* a, CActorPlayer* h);

  int8_t repeatCount = 0;     // further plays of the dazed animation
  int32_t lastDuelTime = 0;   // game clock (ms) when an exchange was last weighed
  int32_t lastProbeTime = 0;  // game clock (ms) when the approach was last chosen
  int32_t roamHeading = 0;    // the approach direction
  int32_t lastFreeX = 0, lastFreeY = 0, lastFreeZ = 0;
  uint8_t attackPressed = 0;  // attack was pressed in the first window's opening
  uint8_t attackTooSoon = 0;  // attack was pressed before the opening: his exchange

 private:
  // The fighter that comes at the hero (its approach, or the hero within its
  // reach) is the foe the camera frames with him from then on.
  void TakeCamera(CActorHuman* a);
  // The approach: the way toward the hero round what stands in it.
  void Approach(CActorHuman* a, CActorPlayer* h, int32_t d, int32_t dz);
  void ChooseHeading(CActorHuman* a, const CActorPlayer* h);
  // The duel's chains, at the end of the fighter's animation (or sequence).
  void StepChain(CActorHuman* a, CActorPlayer* h);
};
