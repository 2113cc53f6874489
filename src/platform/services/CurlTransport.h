#pragma once
#include <map>
#include <memory>

#include "platform/services/WebTransport.h"

namespace swish {

// libcurl's multi interface, driven from Poll(): no thread of ours, no
// blocking call.
class CurlTransport : public WebTransport {
public:
    CurlTransport(long connectTimeoutSeconds, long timeoutSeconds);
    ~CurlTransport() override;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Poll() override;
    void Cancel(WebTransfer& transfer) override;

private:
    struct Easy;
    void Finish(void* easy, int code);
    void* multi_ = nullptr;
    long connectTimeout_;
    long timeout_;
    std::map<void*, std::unique_ptr<Easy>> running_;
};

}  // namespace swish
