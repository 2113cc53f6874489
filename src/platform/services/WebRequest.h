#pragma once
#include <memory>

#include "platform/engine/Coro.h"
#include "platform/engine/Routine.h"
#include "platform/services/WebTransfer.h"

namespace swish {

// A started web request, awaitable inside a timed routine:
//   WebResult r = co_await WebClient::Get().Get(url);
// The request runs in the background; the routine resumes in the frame it
// completes. Dropping the request before it completes (the routine was
// stopped with its component) cancels the transfer.
class WebRequest {
public:
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& o) noexcept {
        if (this != &o) {
            Cancel();  // the request it held is given up
            transfer_ = std::move(o.transfer_);
        }
        return *this;
    }
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool done() const { return !transfer_ || transfer_->done; }
    const WebResult& result() const { return transfer_->result; }
    void Cancel();

    bool await_ready() const { return done(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
        std::shared_ptr<WebTransfer> t = transfer_;
        h.promise().wait = {Routine::Wait::Kind::External, 0, [t] { return t->done; }};
    }
    WebResult await_resume() const { return transfer_ ? transfer_->result : WebResult{}; }

private:
    std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace swish
