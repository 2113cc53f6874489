/*
 * Turns GET and form POST calls into shared transfers, hands them to the transport and holds them
 * in active_ until they are done. Update drives this once per frame: it cancels transfers whose
 * owner is gone, polls the transport, then drops what has finished. Cancelling also completes a
 * transfer, with a transport failure as its result, so a waiting routine is released either way.
 */
#include "platform/services/WebClient.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<WebClient> WebClient::instance;
static ProcessStateRegistrar resetWebClient([] { WebClient::instance.reset(); });

WebClient& WebClient::Shared() {
    if (WebClient* c = instance.get()) return *c;
    GameObject* go = GameObject::Create("WebClient");
    DontDestroyOnLoad(go);
    WebClient* c = go->AddComponent<WebClient>();
    instance = c;
    return *c;
}

// The first client to wake becomes the shared one; a later one leaves the reference alone, and
// OnDestroy clears it only for its holder.
void WebClient::Awake() {
    if (!instance) instance = this;
}

void WebClient::OnDestroy() {
    CancelAll();
    if (instance.get() == this) instance.reset();
}

WebTransport& WebClient::transport() {
    // The timeouts and the answer cap are passed on only when a transport is built, so set them
    // before the first request.
    if (!transport_) transport_ = WebTransport::MakeDefault(connectTimeoutSeconds, timeoutSeconds, maxAnswerBytes);
    return *transport_;
}

void WebClient::SetTransport(std::unique_ptr<WebTransport> transport) {
    // Running transfers are cancelled through the old transport, because their handles belong to
    // it.
    CancelAll();
    transport_ = std::move(transport);
}

WebRequest WebClient::Get(const std::string& url, const Object* owner) { return Get(url, WebFields{}, owner); }

WebRequest WebClient::Post(const std::string& url, const WebFields& fields, const Object* owner) {
    return Post(url, fields, WebFields{}, owner);
}

namespace {
// A line break in a header would let its value add headers of its own.
WebFields CleanHeaders(const WebFields& headers) {
    WebFields out;
    for (const auto& h : headers) {
        // A colon would end the name early: the name "A:B" with value "c" would be read as header
        // A with value "B: c".
        const bool broken = h.first.empty() || h.first.find_first_of("\r\n:") != std::string::npos ||
                            h.second.find_first_of("\r\n") != std::string::npos;
        if (!broken) out.push_back(h);
    }
    return out;
}
}  // namespace

WebRequest WebClient::Get(const std::string& url, const WebFields& headers, const Object* owner) {
    auto t = std::make_shared<WebTransfer>();
    t->method = WebTransfer::Method::Get;
    t->url = url;
    t->headers = CleanHeaders(headers);
    return StartTransfer(std::move(t), owner);
}

WebRequest WebClient::Post(const std::string& url, const WebFields& fields, const WebFields& headers,
                           const Object* owner) {
    auto t = std::make_shared<WebTransfer>();
    t->method = WebTransfer::Method::Post;
    t->url = url;
    t->body = EncodeForm(fields);
    t->headers = CleanHeaders(headers);
    return StartTransfer(std::move(t), owner);
}

WebRequest WebClient::StartTransfer(std::shared_ptr<WebTransfer> t, const Object* owner) {
    if (owner) {
        t->owner = owner->id();
        t->hasOwner = true;
    }
    // Listed before Start, which may complete the transfer at once; it then stays in active_ until
    // the next Update removes it.
    active_.push_back(t);
    transport().Start(t);
    return WebRequest(std::move(t));
}

void WebClient::CancelTransfer(WebTransfer& transfer) {
    if (transfer.done) return;
    // Uses the member, not transport(), so that cancelling never builds a transport. The transport
    // lets go of its handle before the transfer is marked done.
    if (transport_) transport_->Cancel(transfer);
    transfer.cancelled = transfer.done = true;
    transfer.result = {true, "Request cancelled", 0, ""};
}

void WebClient::CancelAll() {
    auto active = std::move(active_);
    active_.clear();
    for (auto& t : active) CancelTransfer(*t);
}

void WebClient::Update() {
    for (auto& t : active_) {
        if (t->done || !t->hasOwner) continue;
        const Object* o = Object::Resolve(t->owner);
        // CancelTransfer only marks the transfer and leaves active_ untouched, so this loop stays
        // valid; the erase below removes it.
        if (!o || o->isDestroyed()) CancelTransfer(*t);
    }
    if (!active_.empty()) transport().Poll();
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const std::shared_ptr<WebTransfer>& t) { return t->done; }),
                  active_.end());
}

std::string WebClient::Escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15. A space (0x20) becomes %20,
    // and a two-byte é (C3 A9) becomes %C3%A9.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WebClient::EncodeForm(const WebFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

// A base that already has a query is extended: "u?a=1" with b=2 gives "u?a=1&b=2".
std::string WebClient::BuildUrl(const std::string& base, const WebFields& query) {
    if (query.empty()) return base;
    return base + (base.find('?') == std::string::npos ? "?" : "&") + EncodeForm(query);
}

}  // namespace swish
