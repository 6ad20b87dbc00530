#include "ui/ui_game.h"

namespace {
class CNoGameLinks final : public CUiGameLinks {};
CNoGameLinks g_defaultLinks;
CUiGameLinks* g_links = nullptr;
}  // namespace

void SetUiGameLinks(CUiGameLinks* links) {
  g_links = links;
}

CUiGameLinks& UiGameLinks() {
  return g_links != nullptr ? *g_links : g_defaultLinks;
}
