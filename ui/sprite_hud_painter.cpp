/*
 * Carries the HUD's drawing requests over to the game's sprite banks and surface. Each method that
 * takes a bank number looks the bank up through the game first. When there is no game or no such
 * bank, it draws nothing and returns a neutral value: 0, -1 or null. Rectangles and lines go to
 * the game surface, with the colour set just before each draw.
 */
#include "ui/sprite_hud_painter.h"

#include "ui/font.h"
#include "ui/hud.h"
#include "ui/module_image.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

// Because these flag values match, alignment and mirror bits from the HUD are handed to CSprite
// unchanged.
static_assert(IHudPainter::kAlignCentre == kAlignCentre && IHudPainter::kAlignMiddle == kAlignMiddle &&
              IHudPainter::kAlignBottom == kAlignBottom && IHudPainter::kMirrorX == kDrawMirrorX);

CSprite* CSpriteHudPainter::Bank(int32_t bank) const {
  return game_ != nullptr ? GameBank(game_, bank) : nullptr;
}

bool CSpriteHudPainter::HasBank(int32_t bank) const {
  return Bank(bank) != nullptr;
}

void CSpriteHudPainter::DrawFrame(int32_t bank, int32_t frame, int32_t x, int32_t y, uint32_t flags) {
  if (CSprite* sprite = Bank(bank)) sprite->DrawFrame(frame, x, y, flags);
}

int32_t CSpriteHudPainter::FrameModuleWidth(int32_t bank, int32_t frame, int32_t module) const {
  const CSprite* sprite = Bank(bank);
  return sprite != nullptr ? sprite->GetFrameModuleWidth(frame, module) : 0;
}

void CSpriteHudPainter::PlayAnimation(int32_t bank, int32_t anim, int32_t loop, int32_t x, int32_t y,
                                      uint32_t flags, int32_t channel) {
  if (CSprite* sprite = Bank(bank)) sprite->PlayAnimation(anim, loop, x, y, flags, channel);
}

// The number of frames in the animation, or 0 when the bank, the index or the count table is
// missing.
int32_t CSpriteHudPainter::AnimationLength(int32_t bank, int32_t anim) const {
  const CSprite* sprite = Bank(bank);
  if (sprite == nullptr || anim < 0 || anim >= sprite->animCount || sprite->animFrameCounts == nullptr)
    return 0;
  return sprite->animFrameCounts[anim];
}

// Reads only channel 0's current frame. Returns -1 when the bank has no channel tables, for
// example one that has never played an animation.
int32_t CSpriteHudPainter::AnimationFrame(int32_t bank, int32_t anim) const {
  const CSprite* sprite = Bank(bank);
  if (sprite == nullptr || !sprite->hasChannels || anim < 0 || anim >= sprite->animCount) return -1;
  return sprite->animCurrent[0][anim];
}

// Puts channel 0's frame and tick counters for this animation back to 0. Other channels keep their
// place.
void CSpriteHudPainter::RewindAnimation(int32_t bank, int32_t anim) {
  CSprite* sprite = Bank(bank);
  if (sprite == nullptr || !sprite->hasChannels || anim < 0 || anim >= sprite->animCount) return;
  sprite->animCurrent[0][anim] = 0;
  sprite->animTicks[0][anim] = 0;
}

// The returned copy comes from the game allocator and the caller frees it. Null means either no
// bank or no memory.
char* CSpriteHudPainter::InsertLineBreaks(int32_t bank, const char* text, int32_t width) {
  CSprite* sprite = Bank(bank);
  return sprite != nullptr ? sprite->InsertLineBreaks(text, width) : nullptr;
}

void CSpriteHudPainter::DrawString(int32_t bank, const char* text, int32_t x, int32_t y, uint32_t align) {
  // Plain string drawing, with no extra text flags (fmFlags 0).
  if (CSprite* sprite = Bank(bank)) sprite->DrawString(text, x, y, align, 0);
}

void CSpriteHudPainter::DrawParagraph(int32_t bank, const char* text, int32_t x, int32_t y, int32_t width,
                                      uint32_t align) {
  if (CSprite* sprite = Bank(bank)) sprite->DrawParagraph(text, x, y, width, align);
}

int32_t CSpriteHudPainter::PaletteIndex(int32_t bank) const {
  const CSprite* sprite = Bank(bank);
  return sprite != nullptr ? sprite->paletteIndex : 0;
}

// Out-of-range indices are still stored in paletteIndex, which PaletteIndex then reports. Only an
// index below paletteCount switches the current palette, as SelectPalette does for text markup.
void CSpriteHudPainter::SetPalette(int32_t bank, int32_t index) {
  CSprite* sprite = Bank(bank);
  if (sprite == nullptr || sprite->palettes == nullptr) return;
  sprite->paletteIndex = index;
  if (index >= 0 && index < sprite->paletteCount) sprite->palette = sprite->palettes[index];
}

void CSpriteHudPainter::FillRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  game_->Surface().SetColor(colour);
  game_->Surface().FillRect(x, y, w, h);
}

void CSpriteHudPainter::DrawRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  game_->Surface().SetColor(colour);
  game_->Surface().DrawRect(x, y, w, h);
}

void CSpriteHudPainter::DrawBandLine(uint32_t colour, int32_t y) {
  ::DrawBandLine(game_, colour, y);
}

void CSpriteHudPainter::DrawLine(uint32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  game_->Surface().SetColor(colour);
  game_->Surface().DrawLine(x0, y0, x1, y1);
}

void CSpriteHudPainter::DrawSwitchBanner() {
  game_->DrawSwitchBanner();
}

void CSpriteHudPainter::UpdateCompanionControls() {
  game_->UpdateCompanionControls();
}

void CSpriteHudPainter::DrawSoftKeys(int left, int right, int hints, int altLeft, int leftToo, int altRight) {
  game_->DrawSoftKeys(left, right, hints, altLeft, leftToo, altRight);
}
