#include "platform/services/WebRequest.h"

#include "platform/services/WebClient.h"

namespace swish {

WebRequest::~WebRequest() { Cancel(); }

void WebRequest::Cancel() {
    if (!transfer_ || transfer_->done) return;
    if (WebClient* c = WebClient::instance.get()) c->CancelTransfer(*transfer_);
    // No client left to tell: mark it so nobody waits for it.
    if (!transfer_->done) {
        transfer_->cancelled = transfer_->done = true;
        transfer_->result = {true, "Request cancelled", 0, ""};
    }
}

}  // namespace swish
