#pragma once
#include <cstddef>
#include <memory>
#include <string>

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

    // The platform's own transport (defined by the one the build holds:
    // CurlTransport on the desktop, FetchTransport in the browser).
    static std::unique_ptr<WebTransport> MakeDefault(long connectTimeoutSeconds, long timeoutSeconds,
                                                     size_t maxAnswerBytes);
    // The error text of an answer over the cap, the same from every transport.
    static std::string TooLargeText(size_t maxAnswerBytes);
};

}  // namespace swish
