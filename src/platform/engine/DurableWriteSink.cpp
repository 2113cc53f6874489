/*
 * Passes each reported write to the one installed sink, or drops it when none is.
 */
#include "platform/engine/DurableWriteSink.h"

namespace swish {

namespace {
DurableWriteSink* installed = nullptr;
}  // namespace

void DurableWriteSink::Install(DurableWriteSink* sink) { installed = sink; }

void DurableWriteSink::Notify() {
    if (installed) installed->Written();
}

}  // namespace swish
