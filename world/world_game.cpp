#include "world/world_game.h"

namespace {
class CNoGameLinks final : public CWorldGameLinks {};
CNoGameLinks g_defaultLinks;
CWorldGameLinks* g_links = nullptr;
}  // namespace

void SetWorldGameLinks(CWorldGameLinks* links) {
  g_links = links;
}

CWorldGameLinks& WorldGameLinks() {
  return g_links != nullptr ? *g_links : g_defaultLinks;
}

CWorldGame* RunningWorldGame() {
  return WorldGameLinks().Running();
}
