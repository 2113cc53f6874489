#pragma once
#include <memory>

#include "platform/services/WebTransfer.h"

namespace swish {

// How requests reach the network: libcurl here, the browser's fetch in the
// web build. Poll() runs once per frame on the main thread and must never
// block; it completes transfers by filling their result and setting done.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    virtual void Start(const std::shared_ptr<WebTransfer>& transfer) = 0;
    virtual void Poll() = 0;
    virtual void Cancel(WebTransfer& transfer) = 0;
};

}  // namespace swish
