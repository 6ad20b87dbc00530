/*
 * Joins the data folder and a file name; a length from snprintf at or past outSize marks a
 * truncated path.
 */
#include "core/data_path.h"

#include <cstdio>

char g_dataFolder[256];

bool BuildDataPath(char* out, size_t outSize, const char* name) {
  if (out == nullptr || outSize == 0 || name == nullptr) return false;
  int n = std::snprintf(out, outSize, "%s%s", g_dataFolder, name);
  return n >= 0 && static_cast<size_t>(n) < outSize;
}
