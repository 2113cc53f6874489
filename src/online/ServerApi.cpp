/*
 * Builds the requests to the game server and reads its answers. Ordinary requests carry the
 * session token, while a registration carries the device key instead. The readers report a bad or
 * missing value as a discarded JSON value or an empty optional, not by throwing, so callers can
 * test each step.
 */
#include "online/ServerApi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/CustomConfig.h"
#include "online/RegistrationKey.h"
#include "online/SessionToken.h"

namespace swish {

std::string ServerApi::Url(const std::string& path, const WebFields& params) {
    return WebClient::BuildUrl(CustomConfig::homeUrl + path, params);
}

WebFields ServerApi::Headers() {
    const std::string& token = SessionToken::Get();
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

WebRequest ServerApi::Get(const std::string& url, const Object* owner) {
    return WebClient::Shared().Get(url, Headers(), owner);
}

WebRequest ServerApi::Post(const std::string& url, const WebFields& form, const Object* owner) {
    return WebClient::Shared().Post(url, form, Headers(), owner);
}

WebRequest ServerApi::Register(const std::string& url, const Object* owner) {
    // Get makes and tries to store the key before the request exists, so a repeat after a lost
    // answer can send the same one.
    const std::string& key = RegistrationKey::Get();
    WebFields headers;
    if (!key.empty()) headers.emplace_back(RegistrationKey::HEADER, key);
    return WebClient::Shared().Get(url, headers, owner);
}

bool ServerApi::ServerUnavailable(const WebResult& r) {
    // Other statuses, such as 401 or 404, count as an answer.
    return r.transportError || r.status >= 500 || r.status == 429;
}

std::string ServerApi::ErrorText(const WebResult& r) {
    return r.transportError ? r.error : "HTTP " + std::to_string(r.status);
}

std::string ServerApi::Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string ServerApi::ForLog(const std::string& body) {
    // A run of exactly 64 hex digits is a token (checksums are 40).
    const std::string text = Trim(body);
    std::string out;
    size_t i = 0;
    // Walks the text in runs of hex digits, copying other bytes singly. A run goes in whole, so
    // out can pass the limit by the length of one.
    while (i < text.size() && out.size() < LOG_BODY_MAX) {
        size_t j = i;
        while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        // Runs of 63 or 65 digits are shown as they are.
        if (j - i == 64) out += "<hidden>";
        else out.append(text, i, j - i);
        i = j;
    }
    if (i >= text.size() && out.size() <= LOG_BODY_MAX) return out;
    // A long answer is not ours to keep: its start says what it was.
    out.resize(std::min(out.size(), LOG_BODY_MAX));
    // Not through a UTF-8 letter: a last sequence that lost its end goes.
    size_t lead = out.size();
    while (lead > 0 && out.size() - lead < 3 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
    // The byte before lead starts the last letter. If the cut at 256 leaves two bytes of a
    // three-byte letter, lead is 255 and 254 + 3 exceeds 256, so out shrinks to 254.
    if (lead > 0) {
        const unsigned char c = static_cast<unsigned char>(out[lead - 1]);
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (lead - 1 + length > out.size()) out.resize(lead - 1);
    }
    return out + "... (" + std::to_string(text.size()) + " bytes)";
}

nlohmann::json ServerApi::Parse(const std::string& body) {
    // The false turns exceptions off: bad or empty text gives a discarded value.
    return nlohmann::json::parse(Trim(body), nullptr, false);
}

std::optional<int64_t> ServerApi::Int(const nlohmann::json& obj, const char* name) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(name);
    if (it == obj.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // A larger unsigned value would turn negative in the conversion.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return it->get<int64_t>();
    }
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // 5.0 gives 5 and 5.5 nothing. Below 9.0e15 a double holds every whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::string> ServerApi::Text(const nlohmann::json& obj, const char* name) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(name);
    if (it == obj.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // A null member comes back as the text "null", not as an empty optional.
    return it->dump();
}

}  // namespace swish
