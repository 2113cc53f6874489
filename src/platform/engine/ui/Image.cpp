/*
 * Stores the image's fill fraction, held between 0 and 1.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/Math.h"

namespace swish {

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

}  // namespace swish
