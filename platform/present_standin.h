// Stand-in for the frame presentation until it lands: one landscape back
// buffer and a plain 3/2 enlargement, no portrait turn. The real presentation
// replaces this file.
#pragma once

#include "host/host.h"

void Present(host::HDC windowDC);
// Deletes and recreates the back buffers; 1.
int RebuildBackBuffers(int scale);
// Shutdown: waits for a presentation to finish and deletes the back buffers.
void DeleteBackBuffers();
