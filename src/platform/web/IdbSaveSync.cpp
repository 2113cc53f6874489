/*
 * Passes a durable write on to the page's flush, if present.
 */
#include "platform/web/IdbSaveSync.h"

#include <emscripten.h>

namespace swish {

void IdbSaveSync::Written() {
    EM_ASM({ if (Module.swishSave) Module.swishSave.flush(); });
}

}  // namespace swish
