// The tests' way into the characters' data: the characters keep their data
// to themselves (CActor's and CActorPlayable's for those made from them, the
// hero's, the Lady's and the rider's their own) and name
// CharacterTestAccess their friend (the enemies too), so that a test can set up and read what
// no call of theirs gives. Inside(hero).velocity[0] is the hero's own field,
// by reference; Inside(enemy).health an enemy's. Game code never includes
// this header.
#pragma once

#include <memory>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "tests/support/object_test_access.h"

// Each nested view holds one reference per field, bound when the view is made, so reading or
// writing through it reaches the character's own storage and nothing is copied out; a view
// therefore must not outlive the character it was made from. The nested structs reach private
// fields because, as member declarations of the befriended CharacterTestAccess, they share its
// friend access, and that same access lets their member declarations name private fields inside
// decltype.
struct CharacterTestAccess {
  // Every character's data, the enemies' too.
  struct Actor : ObjectTestAccess::Object {
    // Builds the ObjectTestAccess::Object part from the same actor first, then binds each
    // reference below. Members are initialized in the order they are declared, not the order
    // written in this list; the two orders match here, so a field added to one should go at the
    // same place in the other, or a reference could be bound while its neighbours are not yet.
    explicit Actor(CActor& actor)
        : ObjectTestAccess::Object(actor),
          inputEnabled(actor.inputEnabled),
          hitKind(actor.hitKind),
          sequenceStep(actor.sequenceStep),
          sequenceAnims(actor.sequenceAnims),
          shadowPos(actor.shadowPos),
          appearance(actor.appearance),
          moveVelocity(actor.moveVelocity),
          heldObject(actor.heldObject),
          holdBone(actor.holdBone),
          gripOffset(actor.gripOffset),
          boneOffset(actor.boneOffset),
          gripBone(actor.gripBone),
          animFrozen(actor.animFrozen),
          actionMode(actor.actionMode),
          attachments(actor.attachments),
          attachmentBones(actor.attachmentBones),
          attachmentCount(actor.attachmentCount),
          firstPart(actor.firstPart),
          endPart(actor.endPart),
          grabPartner(actor.grabPartner),
          health(actor.health),
          maxHealth(actor.maxHealth),
          actorScale(actor.actorScale),
          targetScale(actor.targetScale),
          inCombat(actor.inCombat),
          pairedHit(actor.pairedHit),
          statusIcon(actor.statusIcon),
          statusIconTicks(actor.statusIconTicks),
          statusIconFrame(actor.statusIconFrame),
          stateTimer(actor.stateTimer),
          canUse(actor.canUse),
          usableProp(actor.usableProp),
          shadowFollow(actor.shadowFollow),
          shadowOnFloor(actor.shadowOnFloor) {}
    // decltype of a plain member name yields the field's declared type, so each reference matches
    // its field exactly and follows any change to that type in CActor. A field declared as an
    // array is bound as a reference to the whole array, and a pointer field as a reference to the
    // pointer itself, so a test can reseat the pointer rather than only write through it.
    decltype(CActor::inputEnabled)& inputEnabled;
    decltype(CActor::hitKind)& hitKind;
    decltype(CActor::sequenceStep)& sequenceStep;
    decltype(CActor::sequenceAnims)& sequenceAnims;
    decltype(CActor::shadowPos)& shadowPos;
    decltype(CActor::appearance)& appearance;
    decltype(CActor::moveVelocity)& moveVelocity;
    // heldObject, holdBone, gripOffset, boneOffset and gripBone are five independent references;
    // setting one through the view leaves the others as they were, so a test that sets up a hold
    // sets each field it needs.
    decltype(CActor::heldObject)& heldObject;
    decltype(CActor::holdBone)& holdBone;
    decltype(CActor::gripOffset)& gripOffset;
    decltype(CActor::boneOffset)& boneOffset;
    decltype(CActor::gripBone)& gripBone;
    decltype(CActor::animFrozen)& animFrozen;
    decltype(CActor::actionMode)& actionMode;
    // attachments, attachmentBones and attachmentCount are separate references; a test that adds
    // an entry through the view keeps the entries and the count in step itself, because the view
    // only aliases the fields and checks nothing.
    decltype(CActor::attachments)& attachments;
    decltype(CActor::attachmentBones)& attachmentBones;
    decltype(CActor::attachmentCount)& attachmentCount;
    decltype(CActor::firstPart)& firstPart;
    decltype(CActor::endPart)& endPart;
    decltype(CActor::grabPartner)& grabPartner;
    // Assigning through this reference changes the actor's health directly and calls none of the
    // actor's methods, so nothing the actor's own code would do alongside a change of health
    // happens; Inside(enemy).health reaches it through the Enemy view, which derives from this
    // one.
    decltype(CActor::health)& health;
    decltype(CActor::maxHealth)& maxHealth;
    decltype(CActor::actorScale)& actorScale;
    decltype(CActor::targetScale)& targetScale;
    decltype(CActor::inCombat)& inCombat;
    decltype(CActor::pairedHit)& pairedHit;
    decltype(CActor::statusIcon)& statusIcon;
    decltype(CActor::statusIconTicks)& statusIconTicks;
    decltype(CActor::statusIconFrame)& statusIconFrame;
    decltype(CActor::stateTimer)& stateTimer;
    decltype(CActor::canUse)& canUse;
    decltype(CActor::usableProp)& usableProp;
    decltype(CActor::shadowFollow)& shadowFollow;
    decltype(CActor::shadowOnFloor)& shadowOnFloor;
  };
  // What the hero and the Lady keep as playable characters.
  struct Playable : Actor {
    // Playable adds only animSpeed. Passing the object to Actor as a CActorPlayable works because
    // CActorPlayable must itself convert to CActor& here; Rider and Enemy derive from Actor
    // directly, so Inside(rider).animSpeed and Inside(enemy).animSpeed do not compile.
    explicit Playable(CActorPlayable& playable) : Actor(playable), animSpeed(playable.animSpeed) {}
    // Bound from the CActorPlayable part, so Inside(hero).animSpeed and Inside(lady).animSpeed
    // each reach their own character's single field.
    decltype(CActorPlayable::animSpeed)& animSpeed;
  };
  // The hero's.
  struct Hero : Playable {
    // The hero is passed up as a CActorPlayable and from there as a CActor, so all three levels of
    // references point into one object. Fields such as state, physPos and velocity share their
    // names with the Lady's and an enemy's, yet each struct binds its own class's field, so the
    // view type that Inside picks decides which field a name reaches.
    explicit Hero(CActorPlayer& hero)
        : Playable(hero),
          previousState(hero.previousState),
          state(hero.state),
          pendingState(hero.pendingState),
          animEnded(hero.animEnded),
          rootMotionFrame(hero.rootMotionFrame),
          physPos(hero.physPos),
          velocity(hero.velocity),
          acceleration(hero.acceleration),
          bodyHeading(hero.bodyHeading),
          desiredHeading(hero.desiredHeading),
          turnHeading(hero.turnHeading),
          sideDirection(hero.sideDirection),
          lastFreePos(hero.lastFreePos),
          lastFreeHeading(hero.lastFreeHeading),
          jumpValueA(hero.jumpValueA),
          jumpValueB(hero.jumpValueB),
          jumpGrace(hero.jumpGrace),
          probeHit(hero.probeHit),
          floorZ(hero.floorZ),
          floorPoint(hero.floorPoint),
          floorKind(hero.floorKind),
          floorTriangle(hero.floorTriangle),
          floorBox(hero.floorBox),
          ridingBox(hero.ridingBox),
          ridingBoxPos(hero.ridingBoxPos),
          contactBox(hero.contactBox),
          ledgeHeading(hero.ledgeHeading),
          hangHeight(hero.hangHeight),
          fallStartZ(hero.fallStartZ),
          heroFlags(hero.heroFlags),
          onGround(hero.onGround),
          inputOpposite(hero.inputOpposite),
          queuedAttack(hero.queuedAttack),
          blockAxis(hero.blockAxis),
          ledgeProbe(hero.ledgeProbe),
          runFrames(hero.runFrames),
          walkFrames(hero.walkFrames),
          standFrames(hero.standFrames),
          pushTimer(hero.pushTimer),
          pushState(hero.pushState),
          comboCounter(hero.comboCounter),
          attack2Hold(hero.attack2Hold),
          moveInput(hero.moveInput),
          heldRope(hero.heldRope),
          ropePush(hero.ropePush),
          ownRope(hero.ownRope),
          ropeShowTimer(hero.ropeShowTimer),
          ropeLayTimer(hero.ropeLayTimer),
          itemInHand(hero.itemInHand),
          knockSource(hero.knockSource),
          specialShotPending(hero.specialShotPending),
          specialShotFrame(hero.specialShotFrame),
          jumpLimit(hero.jumpLimit),
          inFloorTrap(hero.inFloorTrap),
          powerLevel(hero.powerLevel),
          shotCount(hero.shotCount),
          throwCount(hero.throwCount),
          weaponUnlocked(hero.weaponUnlocked),
          itemCountA(hero.itemCountA),
          itemCountB(hero.itemCountB),
          weaponTrail(hero.weaponTrail),
          comboLevel(hero.comboLevel),
          knockPending(hero.knockPending),
          grabFlag(hero.grabFlag),
          onPlatform(hero.onPlatform),
          heldRef(hero.heldRef),
          weaponRequest(hero.weaponRequest),
          awarenessCounter(hero.awarenessCounter),
          jumpKeyLock(hero.jumpKeyLock),
          pushDirection(hero.pushDirection),
          frameStamp(hero.frameStamp),
          floorTrap(hero.floorTrap),
          controlRotation(hero.controlRotation),
          anchor(hero.anchor),
          ropeAnchor(hero.ropeAnchor),
          anchorOwner(hero.anchorOwner),
          turnWord(hero.turnWord),
          turnFlag(hero.turnFlag),
          turnValue(hero.turnValue),
          contextCandidates(hero.contextCandidates),
          ropeAvailable(hero.ropeAvailable),
          stepDownCount(hero.stepDownCount),
          jumpBoostFrames(hero.jumpBoostFrames),
          lightColour(hero.lightColour),
          forceFlag(hero.forceFlag),
          attachedProp(hero.attachedProp),
          scriptedArmed(hero.scriptedArmed),
          scriptedStart(hero.scriptedStart),
          scriptedTarget(hero.scriptedTarget),
          scriptedWords(hero.scriptedWords),
          scriptedBytes(hero.scriptedBytes),
          propHangPos(hero.propHangPos),
          propPoint(hero.propPoint),
          movingLedge(hero.movingLedge),
          climbProp(hero.climbProp),
          scriptedProp(hero.scriptedProp),
          takeOffPos(hero.takeOffPos),
          poleFree(hero.poleFree),
          propGrabbable(hero.propGrabbable),
          platformFlag(hero.platformFlag),
          lastDevice(hero.lastDevice),
          nearPlatform(hero.nearPlatform),
          pathSide(hero.pathSide),
          pathWords(hero.pathWords),
          pathRecords(hero.pathRecords),
          pathSteering(hero.pathSteering),
          pathHeading(hero.pathHeading),
          pathFlag(hero.pathFlag),
          axisLockX(hero.axisLockX),
          axisLockY(hero.axisLockY),
          axisWord(hero.axisWord),
          framePos(hero.framePos),
          limitedPos(hero.limitedPos),
          holdingBoss(hero.holdingBoss),
          grabRequest(hero.grabRequest),
          grabTarget(hero.grabTarget),
          limitX(hero.limitX),
          limitY(hero.limitY),
          limitSide(hero.limitSide),
          arenaLimits(hero.arenaLimits),
          gateCount(hero.gateCount),
          arenaEnemy(hero.arenaEnemy),
          wallFaceBox(hero.wallFaceBox),
          bumpHeading(hero.bumpHeading),
          throwRequest(hero.throwRequest),
          trapZone(hero.trapZone),
          loggedState(hero.loggedState),
          loggedHealth(hero.loggedHealth),
          blockGap(hero.blockGap),
          timedPickTick(hero.timedPickTick),
          seizedEnemy(hero.seizedEnemy),
          struckAnimation(hero.struckAnimation),
          struckFrame(hero.struckFrame),
          leapLaunched(hero.leapLaunched) {}
    // previousState, state and pendingState are three separate fields; setting state through the
    // view changes neither of the other two.
    decltype(CActorPlayer::previousState)& previousState;
    decltype(CActorPlayer::state)& state;
    decltype(CActorPlayer::pendingState)& pendingState;
    decltype(CActorPlayer::animEnded)& animEnded;
    decltype(CActorPlayer::rootMotionFrame)& rootMotionFrame;
    // Indexed directly in a test, as in Inside(hero).physPos[0]. The bare game's FlatTapView
    // writes (x << 16) / 100 here: a frame x of 25 becomes 25 × 65536 = 1638400, divided by 100
    // gives 16384 with no remainder, which is why that view asks for multiples of 25.
    decltype(CActorPlayer::physPos)& physPos;
    // The hero's own velocity, not the actor's moveVelocity bound in the Actor part; the two are
    // different fields and a view sets each independently.
    decltype(CActorPlayer::velocity)& velocity;
    decltype(CActorPlayer::acceleration)& acceleration;
    decltype(CActorPlayer::bodyHeading)& bodyHeading;
    decltype(CActorPlayer::desiredHeading)& desiredHeading;
    decltype(CActorPlayer::turnHeading)& turnHeading;
    decltype(CActorPlayer::sideDirection)& sideDirection;
    decltype(CActorPlayer::lastFreePos)& lastFreePos;
    decltype(CActorPlayer::lastFreeHeading)& lastFreeHeading;
    decltype(CActorPlayer::jumpValueA)& jumpValueA;
    decltype(CActorPlayer::jumpValueB)& jumpValueB;
    decltype(CActorPlayer::jumpGrace)& jumpGrace;
    decltype(CActorPlayer::probeHit)& probeHit;
    decltype(CActorPlayer::floorZ)& floorZ;
    decltype(CActorPlayer::floorPoint)& floorPoint;
    decltype(CActorPlayer::floorKind)& floorKind;
    decltype(CActorPlayer::floorTriangle)& floorTriangle;
    decltype(CActorPlayer::floorBox)& floorBox;
    decltype(CActorPlayer::ridingBox)& ridingBox;
    decltype(CActorPlayer::ridingBoxPos)& ridingBoxPos;
    decltype(CActorPlayer::contactBox)& contactBox;
    decltype(CActorPlayer::ledgeHeading)& ledgeHeading;
    decltype(CActorPlayer::hangHeight)& hangHeight;
    decltype(CActorPlayer::fallStartZ)& fallStartZ;
    decltype(CActorPlayer::heroFlags)& heroFlags;
    decltype(CActorPlayer::onGround)& onGround;
    decltype(CActorPlayer::inputOpposite)& inputOpposite;
    decltype(CActorPlayer::queuedAttack)& queuedAttack;
    decltype(CActorPlayer::blockAxis)& blockAxis;
    decltype(CActorPlayer::ledgeProbe)& ledgeProbe;
    decltype(CActorPlayer::runFrames)& runFrames;
    decltype(CActorPlayer::walkFrames)& walkFrames;
    decltype(CActorPlayer::standFrames)& standFrames;
    decltype(CActorPlayer::pushTimer)& pushTimer;
    decltype(CActorPlayer::pushState)& pushState;
    decltype(CActorPlayer::comboCounter)& comboCounter;
    decltype(CActorPlayer::attack2Hold)& attack2Hold;
    decltype(CActorPlayer::moveInput)& moveInput;
    decltype(CActorPlayer::heldRope)& heldRope;
    decltype(CActorPlayer::ropePush)& ropePush;
    decltype(CActorPlayer::ownRope)& ownRope;
    decltype(CActorPlayer::ropeShowTimer)& ropeShowTimer;
    decltype(CActorPlayer::ropeLayTimer)& ropeLayTimer;
    decltype(CActorPlayer::itemInHand)& itemInHand;
    decltype(CActorPlayer::knockSource)& knockSource;
    decltype(CActorPlayer::specialShotPending)& specialShotPending;
    decltype(CActorPlayer::specialShotFrame)& specialShotFrame;
    decltype(CActorPlayer::jumpLimit)& jumpLimit;
    decltype(CActorPlayer::inFloorTrap)& inFloorTrap;
    decltype(CActorPlayer::powerLevel)& powerLevel;
    decltype(CActorPlayer::shotCount)& shotCount;
    decltype(CActorPlayer::throwCount)& throwCount;
    decltype(CActorPlayer::weaponUnlocked)& weaponUnlocked;
    decltype(CActorPlayer::itemCountA)& itemCountA;
    decltype(CActorPlayer::itemCountB)& itemCountB;
    decltype(CActorPlayer::weaponTrail)& weaponTrail;
    decltype(CActorPlayer::comboLevel)& comboLevel;
    decltype(CActorPlayer::knockPending)& knockPending;
    decltype(CActorPlayer::grabFlag)& grabFlag;
    decltype(CActorPlayer::onPlatform)& onPlatform;
    decltype(CActorPlayer::heldRef)& heldRef;
    decltype(CActorPlayer::weaponRequest)& weaponRequest;
    decltype(CActorPlayer::awarenessCounter)& awarenessCounter;
    decltype(CActorPlayer::jumpKeyLock)& jumpKeyLock;
    decltype(CActorPlayer::pushDirection)& pushDirection;
    decltype(CActorPlayer::frameStamp)& frameStamp;
    decltype(CActorPlayer::floorTrap)& floorTrap;
    decltype(CActorPlayer::controlRotation)& controlRotation;
    decltype(CActorPlayer::anchor)& anchor;
    decltype(CActorPlayer::ropeAnchor)& ropeAnchor;
    decltype(CActorPlayer::anchorOwner)& anchorOwner;
    decltype(CActorPlayer::turnWord)& turnWord;
    decltype(CActorPlayer::turnFlag)& turnFlag;
    decltype(CActorPlayer::turnValue)& turnValue;
    decltype(CActorPlayer::contextCandidates)& contextCandidates;
    decltype(CActorPlayer::ropeAvailable)& ropeAvailable;
    decltype(CActorPlayer::stepDownCount)& stepDownCount;
    decltype(CActorPlayer::jumpBoostFrames)& jumpBoostFrames;
    decltype(CActorPlayer::lightColour)& lightColour;
    decltype(CActorPlayer::forceFlag)& forceFlag;
    decltype(CActorPlayer::attachedProp)& attachedProp;
    decltype(CActorPlayer::scriptedArmed)& scriptedArmed;
    decltype(CActorPlayer::scriptedStart)& scriptedStart;
    decltype(CActorPlayer::scriptedTarget)& scriptedTarget;
    decltype(CActorPlayer::scriptedWords)& scriptedWords;
    decltype(CActorPlayer::scriptedBytes)& scriptedBytes;
    decltype(CActorPlayer::propHangPos)& propHangPos;
    decltype(CActorPlayer::propPoint)& propPoint;
    decltype(CActorPlayer::movingLedge)& movingLedge;
    decltype(CActorPlayer::climbProp)& climbProp;
    decltype(CActorPlayer::scriptedProp)& scriptedProp;
    decltype(CActorPlayer::takeOffPos)& takeOffPos;
    decltype(CActorPlayer::poleFree)& poleFree;
    decltype(CActorPlayer::propGrabbable)& propGrabbable;
    decltype(CActorPlayer::platformFlag)& platformFlag;
    decltype(CActorPlayer::lastDevice)& lastDevice;
    decltype(CActorPlayer::nearPlatform)& nearPlatform;
    decltype(CActorPlayer::pathSide)& pathSide;
    decltype(CActorPlayer::pathWords)& pathWords;
    decltype(CActorPlayer::pathRecords)& pathRecords;
    decltype(CActorPlayer::pathSteering)& pathSteering;
    decltype(CActorPlayer::pathHeading)& pathHeading;
    decltype(CActorPlayer::pathFlag)& pathFlag;
    decltype(CActorPlayer::axisLockX)& axisLockX;
    decltype(CActorPlayer::axisLockY)& axisLockY;
    decltype(CActorPlayer::axisWord)& axisWord;
    decltype(CActorPlayer::framePos)& framePos;
    decltype(CActorPlayer::limitedPos)& limitedPos;
    decltype(CActorPlayer::holdingBoss)& holdingBoss;
    decltype(CActorPlayer::grabRequest)& grabRequest;
    decltype(CActorPlayer::grabTarget)& grabTarget;
    decltype(CActorPlayer::limitX)& limitX;
    decltype(CActorPlayer::limitY)& limitY;
    decltype(CActorPlayer::limitSide)& limitSide;
    decltype(CActorPlayer::arenaLimits)& arenaLimits;
    decltype(CActorPlayer::gateCount)& gateCount;
    decltype(CActorPlayer::arenaEnemy)& arenaEnemy;
    decltype(CActorPlayer::wallFaceBox)& wallFaceBox;
    decltype(CActorPlayer::bumpHeading)& bumpHeading;
    decltype(CActorPlayer::throwRequest)& throwRequest;
    decltype(CActorPlayer::trapZone)& trapZone;
    decltype(CActorPlayer::loggedState)& loggedState;
    decltype(CActorPlayer::loggedHealth)& loggedHealth;
    decltype(CActorPlayer::blockGap)& blockGap;
    decltype(CActorPlayer::timedPickTick)& timedPickTick;
    decltype(CActorPlayer::seizedEnemy)& seizedEnemy;
    decltype(CActorPlayer::struckAnimation)& struckAnimation;
    decltype(CActorPlayer::struckFrame)& struckFrame;
    decltype(CActorPlayer::leapLaunched)& leapLaunched;
  };
  // The Lady's.
  struct Lady : Playable {
    // Mirrors Hero for CActorLady with its own, shorter set of fields. It derives from Playable,
    // so animSpeed and every Actor field come along, and fields sharing a name with the hero's,
    // such as state, physPos, velocity and jumpKeyLock, bind the Lady's own.
    explicit Lady(CActorLady& lady)
        : Playable(lady),
          previousState(lady.previousState),
          state(lady.state),
          animEnded(lady.animEnded),
          physPos(lady.physPos),
          velocity(lady.velocity),
          acceleration(lady.acceleration),
          targetHeading(lady.targetHeading),
          renderHeading(lady.renderHeading),
          lastFreePos(lady.lastFreePos),
          lastFreeHeading(lady.lastFreeHeading),
          floorProbe(lady.floorProbe),
          floorHeight(lady.floorHeight),
          standingFloor(lady.standingFloor),
          ledgeElement(lady.ledgeElement),
          contactElement(lady.contactElement),
          hangHeading(lady.hangHeading),
          climbTarget(lady.climbTarget),
          fallStartZ(lady.fallStartZ),
          onGround(lady.onGround),
          reverse(lady.reverse),
          moveResult(lady.moveResult),
          wallHeading(lady.wallHeading),
          wallFaceKind(lady.wallFaceKind),
          wallProbe(lady.wallProbe),
          moveInput(lady.moveInput),
          interactionProp(lady.interactionProp),
          jumpKeyLock(lady.jumpKeyLock),
          grabPoint(lady.grabPoint),
          sideDirection(lady.sideDirection),
          arcRadius(lady.arcRadius),
          arcCentre(lady.arcCentre),
          pathRecords(lady.pathRecords),
          onArc(lady.onArc),
          pathHeading(lady.pathHeading),
          zoneLeft(lady.zoneLeft),
          reserved(lady.reserved),
          aiming(lady.aiming),
          aimAngle(lady.aimAngle),
          aimStart(lady.aimStart),
          aimEnd(lady.aimEnd),
          axisLockX(lady.axisLockX),
          axisLockY(lady.axisLockY),
          carriedProp(lady.carriedProp),
          tint(lady.tint),
          edgeCount(lady.edgeCount),
          loggedState(lady.loggedState) {}
    // Unlike the hero's view there is no pendingState here, so a test written against the hero's
    // view does not carry over to the Lady's name for name.
    decltype(CActorLady::previousState)& previousState;
    decltype(CActorLady::state)& state;
    decltype(CActorLady::animEnded)& animEnded;
    decltype(CActorLady::physPos)& physPos;
    decltype(CActorLady::velocity)& velocity;
    decltype(CActorLady::acceleration)& acceleration;
    decltype(CActorLady::targetHeading)& targetHeading;
    decltype(CActorLady::renderHeading)& renderHeading;
    decltype(CActorLady::lastFreePos)& lastFreePos;
    decltype(CActorLady::lastFreeHeading)& lastFreeHeading;
    decltype(CActorLady::floorProbe)& floorProbe;
    decltype(CActorLady::floorHeight)& floorHeight;
    decltype(CActorLady::standingFloor)& standingFloor;
    decltype(CActorLady::ledgeElement)& ledgeElement;
    decltype(CActorLady::contactElement)& contactElement;
    decltype(CActorLady::hangHeading)& hangHeading;
    decltype(CActorLady::climbTarget)& climbTarget;
    decltype(CActorLady::fallStartZ)& fallStartZ;
    decltype(CActorLady::onGround)& onGround;
    decltype(CActorLady::reverse)& reverse;
    decltype(CActorLady::moveResult)& moveResult;
    decltype(CActorLady::wallHeading)& wallHeading;
    decltype(CActorLady::wallFaceKind)& wallFaceKind;
    decltype(CActorLady::wallProbe)& wallProbe;
    decltype(CActorLady::moveInput)& moveInput;
    decltype(CActorLady::interactionProp)& interactionProp;
    decltype(CActorLady::jumpKeyLock)& jumpKeyLock;
    decltype(CActorLady::grabPoint)& grabPoint;
    decltype(CActorLady::sideDirection)& sideDirection;
    decltype(CActorLady::arcRadius)& arcRadius;
    decltype(CActorLady::arcCentre)& arcCentre;
    decltype(CActorLady::pathRecords)& pathRecords;
    decltype(CActorLady::onArc)& onArc;
    decltype(CActorLady::pathHeading)& pathHeading;
    decltype(CActorLady::zoneLeft)& zoneLeft;
    decltype(CActorLady::reserved)& reserved;
    decltype(CActorLady::aiming)& aiming;
    decltype(CActorLady::aimAngle)& aimAngle;
    decltype(CActorLady::aimStart)& aimStart;
    decltype(CActorLady::aimEnd)& aimEnd;
    decltype(CActorLady::axisLockX)& axisLockX;
    decltype(CActorLady::axisLockY)& axisLockY;
    decltype(CActorLady::carriedProp)& carriedProp;
    decltype(CActorLady::tint)& tint;
    decltype(CActorLady::edgeCount)& edgeCount;
    decltype(CActorLady::loggedState)& loggedState;
  };
  // An enemy's.
  struct Enemy : Actor {
    // Enemy binds CEnemy's fields on top of Actor's. Human extends it, so a humanoid enemy viewed
    // through Inside gets these references and Actor's as well, while a character seen only as a
    // CEnemy gets just this level.
    explicit Enemy(CEnemy& enemy)
        : Actor(enemy),
          level(enemy.level),
          aiState(enemy.aiState),
          savedAiState(enemy.savedAiState),
          knockdownTimer(enemy.knockdownTimer),
          duelTimer(enemy.duelTimer),
          inRange(enemy.inRange),
          onScreen(enemy.onScreen),
          wasHit(enemy.wasHit),
          velocity(enemy.velocity),
          acceleration(enemy.acceleration),
          positionBound(enemy.positionBound),
          brain(enemy.brain),
          bossParam(enemy.bossParam),
          orbFlag(enemy.orbFlag),
          ridingPhase(enemy.ridingPhase),
          requiredBrainKind(enemy.requiredBrainKind),
          lowHealthPercent(enemy.lowHealthPercent),
          emitsStimuli(enemy.emitsStimuli),
          runFlag(enemy.runFlag),
          scriptedMove(enemy.scriptedMove),
          sequenceDriven(enemy.sequenceDriven),
          drift(enemy.drift),
          loggedAiState(enemy.loggedAiState) {}
    decltype(CEnemy::level)& level;
    decltype(CEnemy::aiState)& aiState;
    decltype(CEnemy::savedAiState)& savedAiState;
    decltype(CEnemy::knockdownTimer)& knockdownTimer;
    decltype(CEnemy::duelTimer)& duelTimer;
    decltype(CEnemy::inRange)& inRange;
    decltype(CEnemy::onScreen)& onScreen;
    decltype(CEnemy::wasHit)& wasHit;
    // An enemy's own velocity from CEnemy, distinct from the hero's field of the same name; it is
    // reached only through an Enemy or Human view.
    decltype(CEnemy::velocity)& velocity;
    decltype(CEnemy::acceleration)& acceleration;
    decltype(CEnemy::positionBound)& positionBound;
    decltype(CEnemy::brain)& brain;
    decltype(CEnemy::bossParam)& bossParam;
    decltype(CEnemy::orbFlag)& orbFlag;
    decltype(CEnemy::ridingPhase)& ridingPhase;
    decltype(CEnemy::requiredBrainKind)& requiredBrainKind;
    decltype(CEnemy::lowHealthPercent)& lowHealthPercent;
    decltype(CEnemy::emitsStimuli)& emitsStimuli;
    decltype(CEnemy::runFlag)& runFlag;
    decltype(CEnemy::scriptedMove)& scriptedMove;
    decltype(CEnemy::sequenceDriven)& sequenceDriven;
    decltype(CEnemy::drift)& drift;
    decltype(CEnemy::loggedAiState)& loggedAiState;
  };
  // A humanoid enemy's (the bosses' too).
  struct Human : Enemy {
    // Hands the object on as a CEnemy, so CActorHuman must convert to CEnemy& here. A class
    // derived from CActorHuman with no Inside of its own still gets this view, because overload
    // resolution prefers the conversion to the most derived base that has an overload.
    explicit Human(CActorHuman& human)
        : Enemy(human),
          script(human.script),
          scriptStep(human.scriptStep),
          timedTicks(human.timedTicks),
          timedLength(human.timedLength),
          scriptAnimArg(human.scriptAnimArg),
          armedIdleTicks(human.armedIdleTicks),
          aimDone(human.aimDone),
          aimTarget(human.aimTarget),
          aimPoint(human.aimPoint),
          commandLock(human.commandLock),
          targetPoint(human.targetPoint),
          climbTopZ(human.climbTopZ),
          holdFacing(human.holdFacing),
          fallLanded(human.fallLanded),
          fallStartZ(human.fallStartZ),
          ledgeProbeKind(human.ledgeProbeKind),
          ledgeBox(human.ledgeBox),
          hitStun(human.hitStun),
          hitHeading(human.hitHeading),
          slideSpeed(human.slideSpeed),
          slideOn(human.slideOn),
          poise(human.poise),
          pushDistance(human.pushDistance),
          comboStep(human.comboStep),
          grabEffectState(human.grabEffectState),
          initialTargetDistance(human.initialTargetDistance),
          initialTarget(human.initialTarget),
          lastSeenTick(human.lastSeenTick),
          alertTimer(human.alertTimer),
          awareness(human.awareness),
          unseenTicks(human.unseenTicks),
          stuckAnchor(human.stuckAnchor),
          stuckTicks(human.stuckTicks),
          alwaysAlert(human.alwaysAlert),
          zone(human.zone),
          sightEvent(human.sightEvent),
          sightMode(human.sightMode),
          sightCounter(human.sightCounter),
          staysSuspicious(human.staysSuspicious),
          recordType(human.recordType),
          variant(human.variant),
          animQueue(human.animQueue),
          animQueueCount(human.animQueueCount),
          onBoxKind4(human.onBoxKind4),
          previousAnim(human.previousAnim),
          anchor(human.anchor) {}
    decltype(CActorHuman::script)& script;
    decltype(CActorHuman::scriptStep)& scriptStep;
    decltype(CActorHuman::timedTicks)& timedTicks;
    decltype(CActorHuman::timedLength)& timedLength;
    decltype(CActorHuman::scriptAnimArg)& scriptAnimArg;
    decltype(CActorHuman::armedIdleTicks)& armedIdleTicks;
    decltype(CActorHuman::aimDone)& aimDone;
    decltype(CActorHuman::aimTarget)& aimTarget;
    decltype(CActorHuman::aimPoint)& aimPoint;
    decltype(CActorHuman::commandLock)& commandLock;
    decltype(CActorHuman::targetPoint)& targetPoint;
    decltype(CActorHuman::climbTopZ)& climbTopZ;
    decltype(CActorHuman::holdFacing)& holdFacing;
    decltype(CActorHuman::fallLanded)& fallLanded;
    decltype(CActorHuman::fallStartZ)& fallStartZ;
    decltype(CActorHuman::ledgeProbeKind)& ledgeProbeKind;
    decltype(CActorHuman::ledgeBox)& ledgeBox;
    decltype(CActorHuman::hitStun)& hitStun;
    decltype(CActorHuman::hitHeading)& hitHeading;
    decltype(CActorHuman::slideSpeed)& slideSpeed;
    decltype(CActorHuman::slideOn)& slideOn;
    decltype(CActorHuman::poise)& poise;
    decltype(CActorHuman::pushDistance)& pushDistance;
    decltype(CActorHuman::comboStep)& comboStep;
    decltype(CActorHuman::grabEffectState)& grabEffectState;
    decltype(CActorHuman::initialTargetDistance)& initialTargetDistance;
    decltype(CActorHuman::initialTarget)& initialTarget;
    decltype(CActorHuman::lastSeenTick)& lastSeenTick;
    decltype(CActorHuman::alertTimer)& alertTimer;
    decltype(CActorHuman::awareness)& awareness;
    decltype(CActorHuman::unseenTicks)& unseenTicks;
    decltype(CActorHuman::stuckAnchor)& stuckAnchor;
    decltype(CActorHuman::stuckTicks)& stuckTicks;
    decltype(CActorHuman::alwaysAlert)& alwaysAlert;
    decltype(CActorHuman::zone)& zone;
    decltype(CActorHuman::sightEvent)& sightEvent;
    decltype(CActorHuman::sightMode)& sightMode;
    decltype(CActorHuman::sightCounter)& sightCounter;
    decltype(CActorHuman::staysSuspicious)& staysSuspicious;
    decltype(CActorHuman::recordType)& recordType;
    decltype(CActorHuman::variant)& variant;
    // animQueue and animQueueCount are bound separately; a test that fills the queue through the
    // view sets the count itself, since the view keeps nothing in step.
    decltype(CActorHuman::animQueue)& animQueue;
    decltype(CActorHuman::animQueueCount)& animQueueCount;
    decltype(CActorHuman::onBoxKind4)& onBoxKind4;
    decltype(CActorHuman::previousAnim)& previousAnim;
    decltype(CActorHuman::anchor)& anchor;
  };
  // The rider's.
  struct Rider : Actor {
    // Rider derives from Actor and not from Playable, so it has no animSpeed; its speeds, parts
    // and keys are bound like the rest, each referring to the rider's own field.
    explicit Rider(CActorRider& rider)
        : Actor(rider),
          lateralSpeed(rider.lateralSpeed),
          forwardSpeed(rider.forwardSpeed),
          climbSpeed(rider.climbSpeed),
          heroPart(rider.heroPart),
          mountPart(rider.mountPart),
          weaponPart(rider.weaponPart),
          trail(rider.trail),
          home(rider.home),
          fireCounter(rider.fireCounter),
          slashSide(rider.slashSide),
          boxOffsets(rider.boxOffsets),
          hitBox(rider.hitBox),
          hitFlash(rider.hitFlash),
          hidden(rider.hidden),
          slashDone(rider.slashDone),
          sway(rider.sway),
          scrollSpeed(rider.scrollSpeed),
          fadeOffset(rider.fadeOffset),
          heldKeys(rider.heldKeys),
          pressedKeys(rider.pressedKeys) {}
    decltype(CActorRider::lateralSpeed)& lateralSpeed;
    decltype(CActorRider::forwardSpeed)& forwardSpeed;
    decltype(CActorRider::climbSpeed)& climbSpeed;
    decltype(CActorRider::heroPart)& heroPart;
    decltype(CActorRider::mountPart)& mountPart;
    decltype(CActorRider::weaponPart)& weaponPart;
    decltype(CActorRider::trail)& trail;
    decltype(CActorRider::home)& home;
    decltype(CActorRider::fireCounter)& fireCounter;
    decltype(CActorRider::slashSide)& slashSide;
    decltype(CActorRider::boxOffsets)& boxOffsets;
    decltype(CActorRider::hitBox)& hitBox;
    decltype(CActorRider::hitFlash)& hitFlash;
    decltype(CActorRider::hidden)& hidden;
    decltype(CActorRider::slashDone)& slashDone;
    decltype(CActorRider::sway)& sway;
    decltype(CActorRider::scrollSpeed)& scrollSpeed;
    decltype(CActorRider::fadeOffset)& fadeOffset;
    // heldKeys and pressedKeys are two fields; writing one through the view leaves the other as it
    // was, so a test that needs a key both held and pressed sets both.
    decltype(CActorRider::heldKeys)& heldKeys;
    decltype(CActorRider::pressedKeys)& pressedKeys;
  };
};

// A character's data, by reference; a test that holds the character as
// const still reads (and sets up) its fields.
inline CharacterTestAccess::Actor Inside(CActor& actor) {
  // Returns the view by value; copying a struct of references copies the references, so every copy
  // still reaches the same actor. The views cannot be assigned to one another, since reference
  // members leave no usable copy assignment. Overloads go by static type: a hero held only through
  // a CActor& gets this Actor view and none of the hero's fields.
  return CharacterTestAccess::Actor(actor);
}
// For a CActorPlayer this exact match beats Inside(CActor&), which would need a conversion to
// base, so Inside(hero) yields the full Hero view with its Playable and Actor parts.
inline CharacterTestAccess::Hero Inside(CActorPlayer& hero) {
  return CharacterTestAccess::Hero(hero);
}
// A CActorLady takes this overload over the CActor one for the same reason, giving the Lady view.
inline CharacterTestAccess::Lady Inside(CActorLady& lady) {
  return CharacterTestAccess::Lady(lady);
}
// A CActorRider likewise gets the Rider view rather than the plain Actor one.
inline CharacterTestAccess::Rider Inside(CActorRider& rider) {
  return CharacterTestAccess::Rider(rider);
}
// Taken for a CEnemy held as a CEnemy, or for an enemy class with no closer overload than CEnemy.
inline CharacterTestAccess::Enemy Inside(CEnemy& enemy) {
  return CharacterTestAccess::Enemy(enemy);
}
// A CActorHuman matches here exactly, ahead of both the CEnemy and the CActor overloads.
inline CharacterTestAccess::Human Inside(CActorHuman& human) {
  return CharacterTestAccess::Human(human);
}
// Each const overload casts the const away and forwards to the non-const overload for the same
// type, so the view's references are writable and the view is the one a non-const character would
// get. The auto return type takes that view's type from the call, and the call finds the non-const
// overloads only because they are declared above it.
inline auto Inside(const CActor& actor) {
  return Inside(const_cast<CActor&>(actor));
}
// Because the cast keeps CActorPlayer, a const hero yields the Hero view, not the Actor one.
inline auto Inside(const CActorPlayer& hero) {
  return Inside(const_cast<CActorPlayer&>(hero));
}
// A const Lady keeps her Lady view the same way.
inline auto Inside(const CActorLady& lady) {
  return Inside(const_cast<CActorLady&>(lady));
}
// A const rider comes back with the Rider view, keys included.
inline auto Inside(const CActorRider& rider) {
  return Inside(const_cast<CActorRider&>(rider));
}
// A const enemy gets the Enemy view.
inline auto Inside(const CEnemy& enemy) {
  return Inside(const_cast<CEnemy&>(enemy));
}
// A const humanoid enemy gets the Human view.
inline auto Inside(const CActorHuman& human) {
  return Inside(const_cast<CActorHuman&>(human));
}
// A character by pointer, or one a test owns.
template <class T>
auto Inside(T* character) {
  // Dereferences and lets the overloads above choose by the pointee's type: a const CActorPlayer*
  // deduces T as const CActorPlayer, lands on the const overload and returns the Hero view. The
  // pointer must not be null, as it is dereferenced as is, and a pointer to a base type gets only
  // that base's view.
  return Inside(*character);
}
// Takes the unique_ptr by const reference, so the owner is neither moved nor copied; unique_ptr's
// operator* is const and returns a non-const T&, so even a const owner gives the non-const
// overload and a writable view. Any deleter type D is accepted, and the owner must hold a
// character when called.
template <class T, class D>
auto Inside(const std::unique_ptr<T, D>& owned) {
  return Inside(*owned);
}
