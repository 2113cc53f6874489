#pragma once
#include <map>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/WebTransport.h"

namespace swish {

// libcurl's multi interface, driven from Poll(): no thread of ours, no
// blocking call. An answer whose body is (or unpacks to) more than
// maxAnswerBytes ends as a transport failure, its bytes dropped.
class CurlTransport : public WebTransport {
public:
    CurlTransport(long connectTimeoutSeconds, long timeoutSeconds, size_t maxAnswerBytes);
    ~CurlTransport() override;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Poll() override;
    void Cancel(WebTransfer& transfer) override;

private:
    struct Easy;
    static size_t WriteBody(char* data, size_t size, size_t count, void* easy);
    void Finish(void* easy, int code);
    void* multi_ = nullptr;
    long connectTimeout_;
    long timeout_;
    size_t maxAnswer_;
    std::map<void*, std::unique_ptr<Easy>> running_;
};

}  // namespace swish
