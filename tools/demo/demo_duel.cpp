#include "tools/demo/demo_duel.h"

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemy_anims.h"
#include "actors/hero/hero_states.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kDuellistType = 21;
// The message zones: the road's end (x 950 to 1150, before the wall that
// closes the ground), and the stretch of road on the duellist's ground,
// each 2 m across the road and 2 m high.
constexpr int32_t kDuelRoadEndX = 1050;
constexpr uint16_t kDuelRoadEndHalfX = 100, kDuelRoadHalfY = 100, kDuelZoneHeight = 200;
// The spare blade, beside the far post (x 900, y 400).
constexpr int16_t kDuelSpareBladeX = 1000, kDuelSpareBladeY = 450;

}  // namespace

void AddDuel(DemoLevel& demo) {
  if (demo.chapter != kDuelGroundChapter || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  const uint16_t index = demo.NextRecordIndex();
  // The start script first: an actor script numbered 0 would be no script,
  // and on a ground of its own the duellist's may be the level's first. It
  // gives the duellist its linked event, which runs each time the hero beats
  // it in an exchange (and is cleared as it runs): each beat's event names
  // the next beat's, and the last ends the level.
  const uint16_t wake = demo.AddScript({});
  // Its ground is its own record's box; the actor script that names it runs
  // when the fighter is placed.
  BlobRecord& record = level.AddRecord(REC_ENEMY, kDemoDuellistX, kDemoDuellistY, 0, {0, 0});
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  record.extent1 = kDemoDuelGroundHalfX;
  record.extent2 = kDemoDuelGroundHalfY;
  record.script = demo.AddScript({{+ScriptOp::ACTOR_ZONE, {index}}});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoDuellistX, kDemoDuellistY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = wake;
  // The last beat ends the level once the beaten duellist has reeled back
  // and stands dazed, before he stands up again.
  const uint16_t end = AddLevelEndAfter(demo, kChapter4ExitTargets[0], kFallFrames);
  uint16_t beat = demo.AddScript({{+ScriptOp::ENABLE_RECORD, {end}}});
  for (int more = 1; more < kDuelBeatsToWin; ++more)
    beat = demo.AddScript({{+ScriptOp::SET_ACTOR_SCRIPT, {index, beat}}});
  level.script.scripts[wake].steps = {
      {+ScriptOp::PLACE_ACTOR, {kDuellistType, 0, index, 0, kPlaceWithoutFade}},
      {+ScriptOp::SET_ACTOR_BRAIN, {index, AI_BRAIN_DUEL}},
      {+ScriptOp::SET_ACTOR_SCRIPT, {index, beat}}};
  // A spare blade stands upright in the grass beside the far post, off the
  // road: a model of the level, whose textures load with it, so that the
  // duellist's blade, which comes with him after the level has loaded,
  // finds its yellow there.
  GeometryNode spare;
  spare.modelId = kDuelSwordModelId;
  spare.x = kDuelSpareBladeX;
  spare.y = kDuelSpareBladeY;
  level.nodes.push_back(spare);
  // A hero who ran past the duellist to the road's end is told to go back:
  // the message closes as he steps onto its ground again.
  demo.AddMessageZones(static_cast<uint16_t>(kDuelGoBackText),
                       {kDuelRoadEndX, 0, 0, kDuelRoadEndHalfX, kDuelRoadHalfY, kDuelZoneHeight},
                       {kDemoDuellistX, 0, 0, kDemoDuelGroundHalfX, kDuelRoadHalfY, kDuelZoneHeight});
}

DemoText DuelGoBackMessage() {
  return {"The duellist bars^the way on: go back^and meet his blade^with the sword.",
          "Der Fechter sperrt^den Weg: Geh zurück^und triff seine^Klinge mit dem Schwert.",
          "Le duelliste barre^la voie : revenez et^parez sa lame avec^l'épée.",
          "Il duellante sbarra^la via: torna e para^la sua lama con^la spada.",
          "El duelista cierra^el paso: vuelve y^para su hoja con^la espada."};
}

void AddDuelPoses(CharacterModelSpec& figure) {
  // The fighter's animations, in the order the duel controller plays them. His sword hand rides the second
  // bone, which turns about his feet: each pose is the body's lean and the blade's angle to the upright (both
  // 4096 a turn, negative forward), over the animation's key frames; the arm swing is the blade's angle less
  // the body's lean.
  struct Pose {
    int16_t lean, blade;
  };
  const auto pose = [&figure](int animation, Pose from, Pose to) {
    if (static_cast<size_t>(animation) >= figure.frameCounts.size()) return;
    const auto id = static_cast<uint16_t>(animation);
    figure.leans.push_back({id, from.lean, to.lean});
    figure.swings.push_back(
        {id, static_cast<int16_t>(from.blade - from.lean), static_cast<int16_t>(to.blade - to.lean)});
  };
  const auto frames = [&figure](int animation, uint16_t count) {
    if (static_cast<size_t>(animation) < figure.frameCounts.size())
      figure.frameCounts[static_cast<size_t>(animation)] = count;
  };
  frames(+EnemyAnim::DUEL_FIRST_BLOW, kDuelFirstBlowFrames);
  frames(+EnemyAnim::DUEL_DAZED, kDuelDazedFrames);
  frames(+EnemyAnim::DUEL_PARRIED, kDuelParryFrames);
  frames(+EnemyAnim::DUEL_STRIKE_BACK, kDuelStrikeBackFrames);
  // The hero's place in the exchange, before him on the ground.
  figure.markers[16] = {0, static_cast<int16_t>(-kDuelHeroBefore), 0};
  figure.markerBones[16] = 0;
  const Pose upright{0, 0}, comes{kDuelLeanBack, kDuelBladeComes}, cut{kDuelLeanIn, kDuelBladeCut},
      reeling{kDuelLeanReel, kDuelBladeDropped}, points{kDuelLeanIn, kDuelBladePoints};
  // The first blow: at once he draws his blade back over his shoulder and
  // leans back, and holds so for its first half; at its middle he lunges,
  // leaning in and swinging the blade forward to point up at the hero, and
  // holds so (the opening).
  if (+EnemyAnim::DUEL_FIRST_BLOW < static_cast<int>(figure.frameCounts.size())) {
    const auto id = static_cast<uint16_t>(+EnemyAnim::DUEL_FIRST_BLOW);
    const auto half = static_cast<uint16_t>(kDuelFirstBlowFrames / 2);
    figure.leans.push_back({id, kDuelLeanBack, kDuelLeanIn, static_cast<uint16_t>(half - 1), half});
    figure.swings.push_back({id, static_cast<int16_t>(kDuelBladeDrawnBack - kDuelLeanBack),
                             static_cast<int16_t>(kDuelBladePoints - kDuelLeanIn),
                             static_cast<uint16_t>(half - 1), half});
  }
  pose(+EnemyAnim::DUEL_SECOND_OFFER, points, cut);
  // The second blow: it comes again, then cuts through, and he stands up.
  pose(+EnemyAnim::DUEL_SECOND_BLOW, cut, comes);
  pose(+EnemyAnim::DUEL_CUT_THROUGH, comes, cut);
  pose(+EnemyAnim::DUEL_CUT_END, cut, upright);
  // Beaten: he reels back, his blade hanging, and stands dazed so.
  pose(+EnemyAnim::DUEL_BEATEN_END, cut, reeling);
  pose(+EnemyAnim::DUEL_STAGGER, reeling, reeling);
  pose(+EnemyAnim::DUEL_DAZED, reeling, reeling);
  // He stands up from his daze only in the later key frames of its end.
  if (+EnemyAnim::DUEL_DAZE_END < static_cast<int>(figure.frameCounts.size())) {
    const auto id = static_cast<uint16_t>(+EnemyAnim::DUEL_DAZE_END);
    figure.leans.push_back({id, reeling.lean, upright.lean, kDuelStandsUpFrom, 0});
    figure.swings.push_back({id, static_cast<int16_t>(reeling.blade - reeling.lean),
                             static_cast<int16_t>(upright.blade - upright.lean), kDuelStandsUpFrom, 0});
  }
  // The sword pressed while he stands: he turns it with his blade across
  // before him, cuts (the blow lands as the cut ends) and stands up.
  pose(+EnemyAnim::DUEL_PARRIED, upright, {0, kDuelBladeParry});
  pose(+EnemyAnim::DUEL_STRIKE_BACK, {0, kDuelBladeParry}, cut);
  pose(+EnemyAnim::DUEL_STRIKE_BACK_END, cut, upright);
  // The hero's answers, on the same figure: he lunges into his cut, his
  // whole body (and with it his arm and the sword in his hand) turning from
  // leaning back, his blade over his shoulder, to leaning in toward the
  // duellist over the first key frames of each, and holds there; then he
  // straightens up to his guard as he turns away. His sword arm does not
  // swing on its own here: it turns about his feet, and swung forward it took
  // his sword hand down from his arm to his knees.
  const auto heroLunge = [&figure](HeroAnim animation, int16_t from, int16_t to, uint16_t end) {
    if (+animation < static_cast<int>(figure.frameCounts.size()))
      figure.leans.push_back({static_cast<uint16_t>(+animation), from, to, 0, end});
  };
  heroLunge(HeroAnim::EXCHANGE_ANSWER, kDuelHeroLeanBack, kDuelHeroLeanIn, kDuelHeroSwingFrames);
  heroLunge(HeroAnim::EXCHANGE_ANSWER_TO_GUARD, kDuelHeroLeanIn, 0, 0);
  heroLunge(HeroAnim::EXCHANGE_CUT, kDuelHeroLeanBack, kDuelHeroLeanIn, kDuelHeroSwingFrames);
  heroLunge(HeroAnim::EXCHANGE_CUT_TURN, kDuelHeroLeanIn, kDuelHeroLeanIn, 0);
  heroLunge(HeroAnim::EXCHANGE_CUT_END, kDuelHeroLeanIn, 0, 0);
}

Bytes BuildDuelBladeModel(int32_t halfSide, int32_t length) {
  // The box of the demo's blocks, its faces textured only: no vertex
  // colours, so that the rasterizer draws the texture's own colours.
  MorphModelSpec spec;
  MorphNodeSpec node = ShadedBoxNode(0xFFFFFF, kDuelBladeTexture, length);
  node.flags = 1;
  spec.nodes.push_back(node);
  const auto h = static_cast<int16_t>(halfSide), mh = static_cast<int16_t>(-halfSide),
             top = static_cast<int16_t>(length);
  // The root, the four base corners, the four top corners, each
  // counter-clockwise from (-x, -y).
  MorphAnimSpec still;
  still.frames = {
      {0, 0, 0, mh, mh, 0, h, mh, 0, h, h, 0, mh, h, 0, mh, mh, top, h, mh, top, h, h, top, mh, h, top}};
  spec.anims = {still};
  return BuildMorphModelEntry(spec);
}

void AddDuelModels(DemoModels& models) {
  models.push_back({kDuelSwordModelId, BuildDuelBladeModel(kDuelBladeHalf, kDuelBladeLength)});
}

Bytes BuildDuelGroundSave(int language, int difficulty) {
  return BuildSaveAt(language, kDuelGroundChapter, 0, difficulty);
}

}  // namespace tools
