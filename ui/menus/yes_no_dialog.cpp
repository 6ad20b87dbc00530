#include "ui/menus/yes_no_dialog.h"

uint8_t g_yesHighlighted = 0;

void CYesNoDialog::OnZonePressed(int32_t id, int32_t) {
  if (id == 1062) g_yesHighlighted = 1;
  if (id == 1063) g_yesHighlighted = 0;
}
