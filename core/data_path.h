// Paths of the data files: the program's folder followed by the file name.
#pragma once

#include <cstddef>

// The program's folder with its trailing separator (set by the entry code).
extern char g_dataFolder[256];

// Writes the folder and the name into out; false when it would not fit, and
// the file then simply fails to open.
bool BuildDataPath(char* out, size_t outSize, const char* name);
