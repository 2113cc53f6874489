/*
 * Runs web transfers on one curl multi handle. Start sets up an easy handle and registers it, Poll
 * moves the running transfers on, and Finish turns curl's outcome into the transfer's result.
 * Nothing progresses between Poll calls. running_ owns a record per curl handle, because curl
 * keeps raw pointers to its buffers until that handle is cleaned up.
 */
#include "platform/services/CurlTransport.h"

#include <curl/curl.h>

namespace swish {

// The destructor frees only the header list. The curl handle must be cleaned up before the record
// goes, since curl reads that list until then.
struct CurlTransport::Easy {
    CURL* handle = nullptr;
    std::shared_ptr<WebTransfer> transfer;
    std::string body;
    size_t maxBody = 0;
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    ~Easy() {
        if (headers) curl_slist_free_all(headers);
    }
};

// Bytes arrive here decoded (gzip, brotli, zstd), so the cap holds for
// what the answer unpacks to, not only for what crossed the wire.
size_t CurlTransport::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* easy = static_cast<Easy*>(user);
    const size_t n = size * count;
    // body never exceeds maxBody, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
    // held, 2 more are taken but 3 are refused.
    if (n > easy->maxBody - easy->body.size()) {
        easy->tooLarge = true;
        return 0;  // curl stops the transfer
    }
    easy->body.append(data, n);
    return n;
}

CurlTransport::CurlTransport(long connectTimeoutSeconds, long timeoutSeconds, size_t maxAnswerBytes)
    : connectTimeout_(connectTimeoutSeconds), timeout_(timeoutSeconds), maxAnswer_(maxAnswerBytes) {
    // A function-local static, so curl's global setup runs once however many transports are made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    for (auto& [h, easy] : running_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy->handle);
        curl_easy_cleanup(easy->handle);
        easy->transfer->handle = nullptr;
    }
    running_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Start(const std::shared_ptr<WebTransfer>& transfer) {
    auto easy = std::make_unique<Easy>();
    easy->transfer = transfer;
    easy->maxBody = maxAnswer_;
    CURL* h = curl_easy_init();
    if (!h) {
        transfer->done = true;
        transfer->result = {true, "Cannot create a request", 0, ""};
        return;
    }
    easy->handle = h;
    curl_easy_setopt(h, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    // The address stays valid when the unique_ptr moves into running_: ownership moves, the record
    // does not.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, easy.get());
    // An announced length over the cap is refused before any of it is read.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswer_));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, easy->error);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeout_);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    for (const auto& [name, value] : transfer->headers)
        easy->headers = curl_slist_append(easy->headers, (name + ": " + value).c_str());
    if (easy->headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy->headers);
    if (transfer->method == WebTransfer::Method::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
        // curl copies the body here using the size set just before. Without that size it would
        // stop at the first zero byte.
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, transfer->body.c_str());
    }
    transfer->handle = h;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), h);
    running_[h] = std::move(easy);
}

void CurlTransport::Poll() {
    int still = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &still);
    int queued = 0;
    // The message's fields are passed by value because Finish removes the handle, which
    // invalidates msg.
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

void CurlTransport::Finish(void* handle, int code) {
    auto it = running_.find(handle);
    if (it == running_.end()) return;
    // Taken out of the map first, so the record and its transfer live until this method returns.
    std::unique_ptr<Easy> easy = std::move(it->second);
    running_.erase(it);
    WebTransfer& t = *easy->transfer;
    // Any HTTP answer counts as success here, so a 404 arrives with its status and body.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy->handle, CURLINFO_RESPONSE_CODE, &status);
        t.result = {false, "", status, std::move(easy->body)};
    } else if (easy->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.result = {true, TooLargeText(maxAnswer_), 0, ""};
    } else {
        std::string text = easy->error[0] ? easy->error : curl_easy_strerror(static_cast<CURLcode>(code));
        t.result = {true, text, 0, ""};
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy->handle);
    curl_easy_cleanup(easy->handle);
    t.handle = nullptr;
    // Set last, when the result is complete and the handle is gone.
    t.done = true;
}

// A finished transfer has a null handle, which is never a key, so cancelling it does nothing.
// Cancelling a running one leaves done and result untouched.
void CurlTransport::Cancel(WebTransfer& transfer) {
    auto it = running_.find(transfer.handle);
    if (it == running_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->handle);
    curl_easy_cleanup(it->second->handle);
    running_.erase(it);
    transfer.handle = nullptr;
}

std::unique_ptr<WebTransport> WebTransport::MakeDefault(long connectTimeoutSeconds, long timeoutSeconds,
                                                        size_t maxAnswerBytes) {
    return std::make_unique<CurlTransport>(connectTimeoutSeconds, timeoutSeconds, maxAnswerBytes);
}

}  // namespace swish
