#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/services/WebTransport.h"

struct emscripten_fetch_t;

namespace swish {

// The browser's own HTTP (emscripten_fetch): asynchronous, no thread. The
// browser calls back between frames; Poll() hands the finished transfers
// their results, as CurlTransport does. Same cap and error texts: an answer
// over maxAnswerBytes is a transport failure, its bytes dropped.
class FetchTransport : public WebTransport {
public:
    FetchTransport(long connectTimeoutSeconds, long timeoutSeconds, size_t maxAnswerBytes);
    ~FetchTransport() override;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Poll() override;
    void Cancel(WebTransfer& transfer) override;

private:
    struct Running;
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);
    static void OnProgress(emscripten_fetch_t* fetch);
    void Finish(emscripten_fetch_t* fetch);
    long timeout_;
    size_t maxAnswer_;
    unsigned next_ = 0;
    std::map<unsigned, std::unique_ptr<Running>> running_;
    std::vector<std::unique_ptr<Running>> finished_;
};

}  // namespace swish
