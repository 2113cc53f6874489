#include "platform/web/FetchTransport.h"

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace swish {

struct FetchTransport::Running {
    std::shared_ptr<WebTransfer> transfer;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    WebResult result;
    bool tooLarge = false;
};

namespace {
// The one transport of the page; the browser's callbacks find it here.
FetchTransport* live = nullptr;
}  // namespace

FetchTransport::FetchTransport(long, long timeoutSeconds, size_t maxAnswerBytes)
    : timeout_(timeoutSeconds), maxAnswer_(maxAnswerBytes) {
    live = this;
}

// Closing a fetch in flight aborts it, and the browser calls its error
// handler at once: what is closed is out of running_ first, and the
// handler finds nothing to finish.
FetchTransport::~FetchTransport() {
    if (live == this) live = nullptr;
    std::map<unsigned, std::unique_ptr<Running>> running;
    running.swap(running_);
    for (auto& [id, r] : running) {
        r->transfer->handle = nullptr;
        if (r->fetch) emscripten_fetch_close(r->fetch);
    }
}

void FetchTransport::Start(const std::shared_ptr<WebTransfer>& transfer) {
    // Node (the headless checks) has no XMLHttpRequest: nothing can connect.
    if (!EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; })) {
        transfer->done = true;
        transfer->result = {true, "Couldn't connect to server", 0, ""};
        return;
    }
    auto r = std::make_unique<Running>();
    r->transfer = transfer;
    bool typed = false;
    for (const auto& [name, value] : transfer->headers) {
        r->headerText.push_back(name);
        r->headerText.push_back(value);
        typed = typed || strcasecmp(name.c_str(), "Content-Type") == 0;
    }
    // A POST body is a form, as curl sends it on the desktop; without the
    // type the server does not read its fields.
    if (transfer->method == WebTransfer::Method::Post && !typed) {
        r->headerText.push_back("Content-Type");
        r->headerText.push_back("application/x-www-form-urlencoded");
    }
    for (const auto& h : r->headerText) r->headers.push_back(h.c_str());
    r->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, transfer->method == WebTransfer::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_ > 0 ? timeout_ * 1000 : 0);
    attr.requestHeaders = r->headers.size() > 1 ? r->headers.data() : nullptr;
    if (transfer->method == WebTransfer::Method::Post) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    const unsigned id = ++next_;
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    transfer->handle = r.get();
    Running* raw = r.get();
    running_[id] = std::move(r);
    raw->fetch = emscripten_fetch(&attr, transfer->url.c_str());
    if (!raw->fetch) {
        running_.erase(id);
        transfer->handle = nullptr;
        transfer->done = true;
        transfer->result = {true, "Cannot create a request", 0, ""};
    }
}

void FetchTransport::OnSuccess(emscripten_fetch_t* fetch) {
    if (live) live->Finish(fetch);
}

void FetchTransport::OnError(emscripten_fetch_t* fetch) {
    if (live) live->Finish(fetch);
}

// The browser keeps reading whatever comes: stop as soon as the answer
// says or shows it is over the cap.
void FetchTransport::OnProgress(emscripten_fetch_t* fetch) {
    if (!live) return;
    auto it = live->running_.find(static_cast<unsigned>(reinterpret_cast<uintptr_t>(fetch->userData)));
    if (it == live->running_.end()) return;
    const uint64_t seen = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > live->maxAnswer_ || seen > live->maxAnswer_) it->second->tooLarge = true;
}

void FetchTransport::Finish(emscripten_fetch_t* fetch) {
    auto it = running_.find(static_cast<unsigned>(reinterpret_cast<uintptr_t>(fetch->userData)));
    if (it == running_.end()) return;
    std::unique_ptr<Running> r = std::move(it->second);
    running_.erase(it);
    // status 0: nothing came back (no connection, refused, timed out, blocked).
    if (r->tooLarge || fetch->numBytes > maxAnswer_) {
        r->result = {true, TooLargeText(maxAnswer_), 0, ""};
    } else if (fetch->status == 0) {
        std::string text = fetch->statusText[0] ? fetch->statusText : "Couldn't connect to server";
        r->result = {true, text, 0, ""};
    } else {
        std::string body(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
        r->result = {false, "", static_cast<long>(fetch->status), std::move(body)};
    }
    emscripten_fetch_close(fetch);
    r->fetch = nullptr;
    finished_.push_back(std::move(r));
}

void FetchTransport::Poll() {
    // An answer seen to be over the cap stops here, without waiting for the rest.
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->second->tooLarge) {
            std::unique_ptr<Running> r = std::move(it->second);
            it = running_.erase(it);
            if (r->fetch) emscripten_fetch_close(r->fetch);
            r->fetch = nullptr;
            r->result = {true, TooLargeText(maxAnswer_), 0, ""};
            finished_.push_back(std::move(r));
        } else {
            ++it;
        }
    }
    std::vector<std::unique_ptr<Running>> done;
    done.swap(finished_);
    for (auto& r : done) {
        WebTransfer& t = *r->transfer;
        t.result = std::move(r->result);
        t.handle = nullptr;
        t.done = true;
    }
}

void FetchTransport::Cancel(WebTransfer& transfer) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->second.get() != transfer.handle) continue;
        std::unique_ptr<Running> r = std::move(it->second);
        running_.erase(it);
        transfer.handle = nullptr;
        if (r->fetch) emscripten_fetch_close(r->fetch);
        return;
    }
    for (auto it = finished_.begin(); it != finished_.end(); ++it) {
        if (it->get() != transfer.handle) continue;
        finished_.erase(it);
        transfer.handle = nullptr;
        return;
    }
}

std::unique_ptr<WebTransport> WebTransport::MakeDefault(long connectTimeoutSeconds, long timeoutSeconds,
                                                        size_t maxAnswerBytes) {
    return std::make_unique<FetchTransport>(connectTimeoutSeconds, timeoutSeconds, maxAnswerBytes);
}

}  // namespace swish
