// What the in-game screens ask of the running world beyond its fields: its
// message box and its pending hints. Each does the least the world allows
// today and waits for the world's message box and hint icons to do more.
#pragma once

class CWorld;

// Closes an open message of the world (an open box starts closing).
void CloseWorldMessage(CWorld* world);
// Forgets the hints waiting to be shown. Waits for the world's hint icons:
// nothing holds pending hints yet.
void ClearPendingHints(CWorld* world);
// Starts the world's message sequence afresh. Waits for the world's message
// box: nothing keeps its message indices yet.
void ResetMessageIndices(CWorld* world);
