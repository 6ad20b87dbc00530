// The tests' way into the running level's state: CWorld keeps its data
// private and names this struct its friend, so that a test can set up and
// read what no call of the world gives. Inside(world).hero is the world's
// own field, by reference; game code never includes this header.
#pragma once

#include "world/world.h"

// Holds one reference for each CWorld field the tests reach, each named after that field. Reading
// or writing Inside(w).x therefore reads or writes w.x itself, with no copy and no getter in
// between. The struct keeps nothing of its own: its members are valid only while that world lives,
// and a copy refers to the same world. Because the members are references, there is no copy
// assignment, so an instance cannot be aimed at another world; call Inside again instead.
struct WorldTestAccess {
  // Binds each reference member to the world field of the same name. The initializer list and the
  // declarations below are in the same order, and members start in declaration order. A field
  // added here therefore goes into both lists at the same position. A member left out of this list
  // does not compile, because a reference must be bound. Reading the private fields rests on
  // CWorld naming this struct its friend.
  explicit WorldTestAccess(CWorld& w)
      : game(w.game),
        painter(w.painter),
        renderer(w.renderer),
        collision(w.collision),
        cutScene(w.cutScene),
        mode(w.mode),
        levelEnd(w.levelEnd),
        messageState(w.messageState),
        messageFlag(w.messageFlag),
        phase(w.phase),
        restartFlag(w.restartFlag),
        restartWord(w.restartWord),
        riding(w.riding),
        heroControlled(w.heroControlled),
        counters(w.counters),
        messageBoxFlags(w.messageBoxFlags),
        tapWait(w.tapWait),
        tapFlag(w.tapFlag),
        checkpointMarker(w.checkpointMarker),
        checkpointUnwritten(w.checkpointUnwritten),
        sectionCommits(w.sectionCommits),
        tooLargeNotedFor(w.tooLargeNotedFor),
        camera(w.camera),
        closeUpNode(w.closeUpNode),
        closeUpShown(w.closeUpShown),
        chestProgressActive(w.chestProgressActive),
        chestProgressPhase(w.chestProgressPhase),
        chestProgressParts(w.chestProgressParts),
        nextChapter(w.nextChapter),
        nextLevel(w.nextLevel),
        postMenuCountdown(w.postMenuCountdown),
        hurtFlash(w.hurtFlash),
        noTargeting(w.noTargeting),
        musicAllowed(w.musicAllowed),
        deathTime(w.deathTime),
        objectLibrary(w.objectLibrary),
        textureLibrary(w.textureLibrary),
        sharedVertices(w.sharedVertices),
        sharedVertexCapacity(w.sharedVertexCapacity),
        sharedVertexNeed(w.sharedVertexNeed),
        transparent(w.transparent),
        transparentCount(w.transparentCount),
        hero(w.hero),
        companion(w.companion),
        rider(w.rider),
        props(w.props),
        propCount(w.propCount),
        objectLists(w.objectLists),
        objectCounts(w.objectCounts),
        pathScratch(w.pathScratch),
        controlled(w.controlled),
        drawContext(w.drawContext),
        scripts(w.scripts),
        suspendedRecord(w.suspendedRecord),
        suspendedStep(w.suspendedStep),
        zoneBias(w.zoneBias),
        gameCamera(w.gameCamera),
        effects(w.effects),
        pickups(w.pickups),
        footprints(w.footprints),
        stimuli(w.stimuli),
        levelNodes(w.levelNodes),
        levelNodeCount(w.levelNodeCount),
        levelBlockCount(w.levelBlockCount),
        levelBlockSizes(w.levelBlockSizes),
        levelBlocks(w.levelBlocks),
        zoneBrainCount(w.zoneBrainCount),
        zoneBrains(w.zoneBrains),
        hintEntries(w.hintEntries),
        hintCount(w.hintCount),
        trails(w.trails),
        trailBusy(w.trailBusy),
        trailOwners(w.trailOwners),
        explosions(w.explosions),
        floorTraps(w.floorTraps),
        floorTrapCount(w.floorTrapCount),
        worldDevices(w.worldDevices),
        worldDeviceCount(w.worldDeviceCount),
        shadowNode(w.shadowNode),
        markerNodes(w.markerNodes),
        statusIcons(w.statusIcons),
        spareNodes(w.spareNodes),
        screenQuads(w.screenQuads),
        nextScreenQuad(w.nextScreenQuad),
        trackLoopLength(w.trackLoopLength),
        trackDistance(w.trackDistance),
        riderTarget(w.riderTarget),
        trackRow(w.trackRow),
        trackExtents(w.trackExtents),
        trackOffsets(w.trackOffsets),
        trackStepCount(w.trackStepCount),
        trackFade(w.trackFade),
        musicMuted(w.musicMuted),
        promptKind(w.promptKind),
        floorProbe(w.floorProbe),
        actorPassCount(w.actorPassCount),
        actorPass(w.actorPass),
        nodeRotations(w.nodeRotations),
        objectives(w.objectives),
        objectiveCount(w.objectiveCount),
        screenMarkers(w.screenMarkers),
        screenMarkerCount(w.screenMarkerCount),
        scriptHeroSwitch(w.scriptHeroSwitch),
        exitKind(w.exitKind),
        exitCountdown(w.exitCountdown),
        exitChapter(w.exitChapter),
        exitLevel(w.exitLevel),
        exitStep(w.exitStep),
        propPools(w.propPools),
        letterboxState(w.letterboxState),
        letterboxHeight(w.letterboxHeight),
        sequenceEnded(w.sequenceEnded),
        chapterTexture(w.chapterTexture),
        cameraParams(w.cameraParams),
        loadedChapter(w.loadedChapter),
        loadedLevel(w.loadedLevel),
        characterTint(w.characterTint),
        cue(w.cue),
        cameraMode(w.cameraMode),
        inputDelay(w.inputDelay),
        deathZones(w.deathZones),
        deathZoneCount(w.deathZoneCount),
        gaugeValue(w.gaugeValue),
        gaugeLimit(w.gaugeLimit),
        unlockNotice(w.unlockNotice),
        frameCount(w.frameCount),
        musicCountdown(w.musicCountdown),
        alarmScript(w.alarmScript),
        alarmCountdown(w.alarmCountdown),
        alarmReload(w.alarmReload),
        alarmFlag(w.alarmFlag),
        battleMusic(w.battleMusic),
        nextChest(w.nextChest),
        chestOpenedBits(w.chestOpenedBits),
        chestsOpened(w.chestsOpened),
        pathMovers(w.pathMovers),
        messageText(w.messageText),
        messageSide(w.messageSide),
        messageSpeaker(w.messageSpeaker),
        messageLow(w.messageLow),
        messageRunOn(w.messageRunOn),
        messageReady(w.messageReady),
        messageAge(w.messageAge),
        messageShownAt(w.messageShownAt),
        messageSkip(w.messageSkip),
        messageKeys(w.messageKeys),
        messageLogged(w.messageLogged),
        pageCount(w.pageCount),
        page(w.page),
        pagesBuilt(w.pagesBuilt),
        pages(w.pages),
        pageStarted(w.pageStarted),
        pagePalette(w.pagePalette),
        promptX(w.promptX),
        promptY(w.promptY),
        promptFrame(w.promptFrame),
        mashValue(w.mashValue),
        swayValue(w.swayValue),
        swayDirection(w.swayDirection),
        promptTimer(w.promptTimer),
        friendlyShooter(w.friendlyShooter),
        levelNodeTags(w.levelNodeTags),
        levelInWorld(w.levelInWorld),
        levelStaged(w.levelStaged),
        weaponCaptureFlag(w.weaponCaptureFlag),
        weaponCaptureMatrix(w.weaponCaptureMatrix),
        levelStateRestored(w.levelStateRestored),
        levelOrbTotal(w.levelOrbTotal),
        cameraObject(w.cameraObject),
        cameraWord(w.cameraWord),
        sectorBounds(w.sectorBounds),
        sectorCentre(w.sectorCentre),
        sectorHeights(w.sectorHeights),
        cameraWords(w.cameraWords),
        sequenceIndex(w.sequenceIndex),
        sequenceStart(w.sequenceStart),
        collisionSwitchCount(w.collisionSwitchCount),
        collisionSwitches(w.collisionSwitches),
        collisionSwitchStates(w.collisionSwitchStates),
        cameraSubject(w.cameraSubject),
        sequencer(w.sequencer),
        timeline(w.timeline),
        moverRing(w.moverRing),
        markedActor(w.markedActor),
        throwTargetWanted(w.throwTargetWanted),
        throwTarget(w.throwTarget),
        bossBarHolder(w.bossBarHolder),
        actorCollisionOff(w.actorCollisionOff),
        aimTarget(w.aimTarget),
        deliveredProp(w.deliveredProp),
        bossInReach(w.bossInReach),
        heroBeam(w.heroBeam) {}
  // Each member's type comes from its field through decltype, so a field that changes type in
  // CWorld needs no edit here. Assigning through game replaces the world's own value.
  decltype(CWorld::game)& game;
  // Where a field is an array, decltype gives the array type and the member binds to the whole
  // array, so its length stays part of the type and indexing reaches the world's own elements.
  decltype(CWorld::painter)& painter;
  decltype(CWorld::renderer)& renderer;
  decltype(CWorld::collision)& collision;
  decltype(CWorld::cutScene)& cutScene;
  decltype(CWorld::mode)& mode;
  decltype(CWorld::levelEnd)& levelEnd;
  decltype(CWorld::messageState)& messageState;
  decltype(CWorld::messageFlag)& messageFlag;
  decltype(CWorld::phase)& phase;
  decltype(CWorld::restartFlag)& restartFlag;
  decltype(CWorld::restartWord)& restartWord;
  decltype(CWorld::riding)& riding;
  decltype(CWorld::heroControlled)& heroControlled;
  decltype(CWorld::counters)& counters;
  decltype(CWorld::messageBoxFlags)& messageBoxFlags;
  decltype(CWorld::tapWait)& tapWait;
  decltype(CWorld::tapFlag)& tapFlag;
  decltype(CWorld::checkpointMarker)& checkpointMarker;
  decltype(CWorld::checkpointUnwritten)& checkpointUnwritten;
  decltype(CWorld::sectionCommits)& sectionCommits;
  decltype(CWorld::tooLargeNotedFor)& tooLargeNotedFor;
  decltype(CWorld::camera)& camera;
  decltype(CWorld::closeUpNode)& closeUpNode;
  decltype(CWorld::closeUpShown)& closeUpShown;
  decltype(CWorld::chestProgressActive)& chestProgressActive;
  decltype(CWorld::chestProgressPhase)& chestProgressPhase;
  decltype(CWorld::chestProgressParts)& chestProgressParts;
  decltype(CWorld::nextChapter)& nextChapter;
  decltype(CWorld::nextLevel)& nextLevel;
  decltype(CWorld::postMenuCountdown)& postMenuCountdown;
  decltype(CWorld::hurtFlash)& hurtFlash;
  decltype(CWorld::noTargeting)& noTargeting;
  decltype(CWorld::musicAllowed)& musicAllowed;
  decltype(CWorld::deathTime)& deathTime;
  decltype(CWorld::objectLibrary)& objectLibrary;
  decltype(CWorld::textureLibrary)& textureLibrary;
  decltype(CWorld::sharedVertices)& sharedVertices;
  decltype(CWorld::sharedVertexCapacity)& sharedVertexCapacity;
  decltype(CWorld::sharedVertexNeed)& sharedVertexNeed;
  decltype(CWorld::transparent)& transparent;
  decltype(CWorld::transparentCount)& transparentCount;
  // Like every member, hero aliases the world's field: a value a test stores here is what the
  // world's own code reads from that field afterwards.
  decltype(CWorld::hero)& hero;
  decltype(CWorld::companion)& companion;
  // SteerPastHurdles and RideFrame dereference rider at once, so tests that use them need a level
  // whose rider has been made. RideFrame compares the rider's health through this member before
  // and after world.Update().
  decltype(CWorld::rider)& rider;
  // Since members are references, a pointer field read through an Inside result gives the value
  // the world holds at the moment of reading, not at the moment Inside was called.
  decltype(CWorld::props)& props;
  decltype(CWorld::propCount)& propCount;
  // PlaceInList works through here. For a list that is still null, it stores a new GameAlloc block
  // of object pointers with each slot set to nullptr, then writes the object into its slot.
  decltype(CWorld::objectLists)& objectLists;
  // PlaceInList sets this for a list it has just made to that list's slot count, for example 4 for
  // slots 0 to 3. It leaves the count alone when the list already existed.
  decltype(CWorld::objectCounts)& objectCounts;
  decltype(CWorld::pathScratch)& pathScratch;
  decltype(CWorld::controlled)& controlled;
  decltype(CWorld::drawContext)& drawContext;
  decltype(CWorld::scripts)& scripts;
  decltype(CWorld::suspendedRecord)& suspendedRecord;
  decltype(CWorld::suspendedStep)& suspendedStep;
  decltype(CWorld::zoneBias)& zoneBias;
  decltype(CWorld::gameCamera)& gameCamera;
  decltype(CWorld::effects)& effects;
  decltype(CWorld::pickups)& pickups;
  decltype(CWorld::footprints)& footprints;
  decltype(CWorld::stimuli)& stimuli;
  decltype(CWorld::levelNodes)& levelNodes;
  decltype(CWorld::levelNodeCount)& levelNodeCount;
  decltype(CWorld::levelBlockCount)& levelBlockCount;
  decltype(CWorld::levelBlockSizes)& levelBlockSizes;
  decltype(CWorld::levelBlocks)& levelBlocks;
  decltype(CWorld::zoneBrainCount)& zoneBrainCount;
  decltype(CWorld::zoneBrains)& zoneBrains;
  decltype(CWorld::hintEntries)& hintEntries;
  decltype(CWorld::hintCount)& hintCount;
  decltype(CWorld::trails)& trails;
  decltype(CWorld::trailBusy)& trailBusy;
  decltype(CWorld::trailOwners)& trailOwners;
  decltype(CWorld::explosions)& explosions;
  decltype(CWorld::floorTraps)& floorTraps;
  decltype(CWorld::floorTrapCount)& floorTrapCount;
  decltype(CWorld::worldDevices)& worldDevices;
  decltype(CWorld::worldDeviceCount)& worldDeviceCount;
  decltype(CWorld::shadowNode)& shadowNode;
  decltype(CWorld::markerNodes)& markerNodes;
  decltype(CWorld::statusIcons)& statusIcons;
  decltype(CWorld::spareNodes)& spareNodes;
  decltype(CWorld::screenQuads)& screenQuads;
  decltype(CWorld::nextScreenQuad)& nextScreenQuad;
  decltype(CWorld::trackLoopLength)& trackLoopLength;
  decltype(CWorld::trackDistance)& trackDistance;
  decltype(CWorld::riderTarget)& riderTarget;
  decltype(CWorld::trackRow)& trackRow;
  decltype(CWorld::trackExtents)& trackExtents;
  decltype(CWorld::trackOffsets)& trackOffsets;
  decltype(CWorld::trackStepCount)& trackStepCount;
  decltype(CWorld::trackFade)& trackFade;
  decltype(CWorld::musicMuted)& musicMuted;
  decltype(CWorld::promptKind)& promptKind;
  decltype(CWorld::floorProbe)& floorProbe;
  decltype(CWorld::actorPassCount)& actorPassCount;
  decltype(CWorld::actorPass)& actorPass;
  decltype(CWorld::nodeRotations)& nodeRotations;
  decltype(CWorld::objectives)& objectives;
  decltype(CWorld::objectiveCount)& objectiveCount;
  decltype(CWorld::screenMarkers)& screenMarkers;
  decltype(CWorld::screenMarkerCount)& screenMarkerCount;
  decltype(CWorld::scriptHeroSwitch)& scriptHeroSwitch;
  decltype(CWorld::exitKind)& exitKind;
  decltype(CWorld::exitCountdown)& exitCountdown;
  decltype(CWorld::exitChapter)& exitChapter;
  decltype(CWorld::exitLevel)& exitLevel;
  decltype(CWorld::exitStep)& exitStep;
  decltype(CWorld::propPools)& propPools;
  decltype(CWorld::letterboxState)& letterboxState;
  decltype(CWorld::letterboxHeight)& letterboxHeight;
  decltype(CWorld::sequenceEnded)& sequenceEnded;
  decltype(CWorld::chapterTexture)& chapterTexture;
  decltype(CWorld::cameraParams)& cameraParams;
  decltype(CWorld::loadedChapter)& loadedChapter;
  decltype(CWorld::loadedLevel)& loadedLevel;
  decltype(CWorld::characterTint)& characterTint;
  decltype(CWorld::cue)& cue;
  decltype(CWorld::cameraMode)& cameraMode;
  decltype(CWorld::inputDelay)& inputDelay;
  decltype(CWorld::deathZones)& deathZones;
  decltype(CWorld::deathZoneCount)& deathZoneCount;
  decltype(CWorld::gaugeValue)& gaugeValue;
  decltype(CWorld::gaugeLimit)& gaugeLimit;
  decltype(CWorld::unlockNotice)& unlockNotice;
  decltype(CWorld::frameCount)& frameCount;
  decltype(CWorld::musicCountdown)& musicCountdown;
  decltype(CWorld::alarmScript)& alarmScript;
  decltype(CWorld::alarmCountdown)& alarmCountdown;
  decltype(CWorld::alarmReload)& alarmReload;
  decltype(CWorld::alarmFlag)& alarmFlag;
  decltype(CWorld::battleMusic)& battleMusic;
  decltype(CWorld::nextChest)& nextChest;
  decltype(CWorld::chestOpenedBits)& chestOpenedBits;
  decltype(CWorld::chestsOpened)& chestsOpened;
  decltype(CWorld::pathMovers)& pathMovers;
  decltype(CWorld::messageText)& messageText;
  decltype(CWorld::messageSide)& messageSide;
  decltype(CWorld::messageSpeaker)& messageSpeaker;
  decltype(CWorld::messageLow)& messageLow;
  decltype(CWorld::messageRunOn)& messageRunOn;
  decltype(CWorld::messageReady)& messageReady;
  decltype(CWorld::messageAge)& messageAge;
  decltype(CWorld::messageShownAt)& messageShownAt;
  decltype(CWorld::messageSkip)& messageSkip;
  decltype(CWorld::messageKeys)& messageKeys;
  decltype(CWorld::messageLogged)& messageLogged;
  decltype(CWorld::pageCount)& pageCount;
  decltype(CWorld::page)& page;
  decltype(CWorld::pagesBuilt)& pagesBuilt;
  decltype(CWorld::pages)& pages;
  decltype(CWorld::pageStarted)& pageStarted;
  decltype(CWorld::pagePalette)& pagePalette;
  decltype(CWorld::promptX)& promptX;
  decltype(CWorld::promptY)& promptY;
  decltype(CWorld::promptFrame)& promptFrame;
  decltype(CWorld::mashValue)& mashValue;
  decltype(CWorld::swayValue)& swayValue;
  decltype(CWorld::swayDirection)& swayDirection;
  decltype(CWorld::promptTimer)& promptTimer;
  decltype(CWorld::friendlyShooter)& friendlyShooter;
  decltype(CWorld::levelNodeTags)& levelNodeTags;
  decltype(CWorld::levelInWorld)& levelInWorld;
  decltype(CWorld::levelStaged)& levelStaged;
  decltype(CWorld::weaponCaptureFlag)& weaponCaptureFlag;
  decltype(CWorld::weaponCaptureMatrix)& weaponCaptureMatrix;
  decltype(CWorld::levelStateRestored)& levelStateRestored;
  decltype(CWorld::levelOrbTotal)& levelOrbTotal;
  decltype(CWorld::cameraObject)& cameraObject;
  decltype(CWorld::cameraWord)& cameraWord;
  decltype(CWorld::sectorBounds)& sectorBounds;
  decltype(CWorld::sectorCentre)& sectorCentre;
  decltype(CWorld::sectorHeights)& sectorHeights;
  decltype(CWorld::cameraWords)& cameraWords;
  decltype(CWorld::sequenceIndex)& sequenceIndex;
  decltype(CWorld::sequenceStart)& sequenceStart;
  decltype(CWorld::collisionSwitchCount)& collisionSwitchCount;
  decltype(CWorld::collisionSwitches)& collisionSwitches;
  decltype(CWorld::collisionSwitchStates)& collisionSwitchStates;
  decltype(CWorld::cameraSubject)& cameraSubject;
  decltype(CWorld::sequencer)& sequencer;
  decltype(CWorld::timeline)& timeline;
  decltype(CWorld::moverRing)& moverRing;
  decltype(CWorld::markedActor)& markedActor;
  decltype(CWorld::throwTargetWanted)& throwTargetWanted;
  decltype(CWorld::throwTarget)& throwTarget;
  decltype(CWorld::bossBarHolder)& bossBarHolder;
  decltype(CWorld::actorCollisionOff)& actorCollisionOff;
  decltype(CWorld::aimTarget)& aimTarget;
  decltype(CWorld::deliveredProp)& deliveredProp;
  decltype(CWorld::bossInReach)& bossInReach;
  decltype(CWorld::heroBeam)& heroBeam;
};

// The level's state, field by field, for a test.
inline WorldTestAccess Inside(CWorld& world) {
  // Builds a fresh set of references on every call, with nothing cached, so each Inside(world).x
  // binds every member and then reads one. The returned temporary lasts to the end of the full
  // expression, which is long enough for a chained read such as
  // Inside(Inside(world).rider).health, which RideFrame does twice per frame.
  return WorldTestAccess(world);
}
// A test that holds the world as const still reads its fields.
inline WorldTestAccess Inside(const CWorld& world) {
  // Casts away const to reach the one constructor, so the members are non-const references here
  // too and the same names work on a const world; SteerPastHurdles takes a const CWorld& and reads
  // rider this way.
  return WorldTestAccess(const_cast<CWorld&>(world));
}
