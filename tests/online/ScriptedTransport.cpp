/*
 * Takes the place of the network: Start records a transfer as a decoded request, and the next Poll
 * answers it from the routes unless Cancel has dropped it. `requests` keeps the full history for
 * the tests, while `pending_` holds what still needs an answer.
 */
#include "online/ScriptedTransport.h"

#include <algorithm>

#include "foundation/CustomConfig.h"
#include "platform/engine/Time.h"

namespace swish {

// The first match wins, and a query field hides a form field of the same name. An absent field
// looks the same as an empty one.
std::string ScriptedRequest::Param(const std::string& name) const {
    for (const auto& f : query)
        if (f.first == name) return f.second;
    for (const auto& f : form)
        if (f.first == name) return f.second;
    return "";
}

std::string ScriptedRequest::Header(const std::string& name) const {
    for (const auto& h : headers)
        if (h.first == name) return h.second;
    return "";
}

std::vector<std::string> ScriptedRequest::QueryNames() const {
    std::vector<std::string> out;
    for (const auto& f : query) out.push_back(f.first);
    return out;
}

std::string ScriptedTransport::Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the "%": in "a%2" the sign is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" inside a value cannot end it. "a=1&b" gives a with "1"
// and b with an empty value.
WebFields ScriptedTransport::DecodeFields(const std::string& encoded) {
    WebFields out;
    size_t start = 0;
    while (start < encoded.size()) {
        size_t amp = encoded.find('&', start);
        if (amp == std::string::npos) amp = encoded.size();
        const std::string pair = encoded.substr(start, amp - start);
        // The first "=" divides the pair, so "k=a=b" keeps "a=b" as its value.
        const size_t eq = pair.find('=');
        out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
        start = amp + 1;
    }
    return out;
}

void ScriptedTransport::Start(const std::shared_ptr<WebTransfer>& transfer) {
    ScriptedRequest r;
    r.post = transfer->method == WebTransfer::Method::Post;
    r.url = transfer->url;
    r.body = transfer->body;
    r.headers = transfer->headers;
    r.realTime = Time::unscaledTime();
    r.gameTime = Time::time();
    const size_t q = r.url.find('?');
    std::string path = r.url.substr(0, q);
    const std::string base = CustomConfig::homeUrl;
    // A URL outside the game's base keeps its full address as its path and so matches no short
    // route.
    if (path.compare(0, base.size(), base) == 0) path = path.substr(base.size());
    r.path = path;
    if (q != std::string::npos) r.query = DecodeFields(r.url.substr(q + 1));
    if (r.post) r.form = DecodeFields(r.body);
    requests.push_back(r);
    pending_.emplace_back(transfer, r);
}

void ScriptedTransport::Poll() {
    // Emptied before the routes run, so a transfer started meanwhile waits for the next Poll and
    // does not disturb this loop.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [t, r] : pending) {
        if (t->done) continue;
        auto route = routes.find(r.path);
        // The route is looked up now, not at Start, so a test can still set it after the request
        // went out.
        t->result = route == routes.end() ? Down() : route->second(r);
        t->done = true;
    }
}

void ScriptedTransport::Cancel(WebTransfer& transfer) {
    // Drops the pending answer; the request stays in `requests`, since it was sent.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const auto& p) { return p.first.get() == &transfer; }),
                   pending_.end());
}

std::vector<ScriptedRequest> ScriptedTransport::To(const std::string& path) const {
    std::vector<ScriptedRequest> out;
    for (const auto& r : requests)
        if (r.path == path) out.push_back(r);
    return out;
}

// Even a 502 is no connection error here: the first field stays false and the status carries the
// failure.
WebResult ScriptedTransport::Json(const std::string& body, long status) { return {false, "", status, body}; }

WebResult ScriptedTransport::Down() { return {true, "Could not connect to server", 0, ""}; }

}  // namespace swish
