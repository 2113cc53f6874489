#pragma once
#include "platform/engine/DurableWriteSink.h"

namespace swish {

// The data directory lives in the page's memory and lasts in IndexedDB
// (IDBFS): after each durable write the directory is copied out. The copy
// is asynchronous; writes that come while one runs are taken by one more
// copy when it ends. pre.js does the copying and measures how long each
// write took to be on disk (window.swishState.lastFlushMs).
class IdbSaveSync : public DurableWriteSink {
public:
    void Written() override;
};

}  // namespace swish
