// What the in-game screens ask of the running world beyond its fields: its
// message box and its pending hints. The hints and the message indices do
// nothing yet: the world keeps neither.
#pragma once

class CWorld;

// Closes the world's message: an open or closing box is closing, and the
// world stops running on under it.
void CloseWorldMessage(CWorld* world);
// Forgets the hints waiting to be shown. Waits for the world's hint icons:
// nothing holds pending hints yet.
void ClearPendingHints(CWorld* world);
// Starts the world's message sequence afresh. Waits for the world's message
// box: nothing keeps its message indices yet.
void ResetMessageIndices(CWorld* world);
