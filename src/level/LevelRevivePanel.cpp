#include "level/LevelRevivePanel.h"

namespace swish {

void LevelRevivePanel::Show() {}

}  // namespace swish
