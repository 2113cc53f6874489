/*
 * Stands in for a real dialog: the text becomes a log warning.
 */
#include "foundation/UtilHost.h"

#include "platform/engine/Log.h"

namespace swish {

bool UtilHost::ShowMessage(const std::string& text) {
    Log::Warning("CommonUtil message without a dialog: " + text);
    return false;
}

}  // namespace swish
