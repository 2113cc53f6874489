/*
 * Saving is refused only when the page recorded 'refused'; an unset lock state allows it.
 */
#include "platform/web/WebLockGate.h"

#include <emscripten.h>

namespace swish {

bool WebLockGate::SaveAvailable() {
    return EM_ASM_INT({ return Module.swishSaveLock === 'refused' ? 0 : 1; }) != 0;
}

}  // namespace swish
