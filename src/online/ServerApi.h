#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/WebClient.h"

namespace swish {

// What every request to the game server shares: the URL (homeUrl, the
// endpoint path, then the parameters in the endpoint's order, each value
// percent-encoded so that a space or an "&" cannot break or extend it), the
// player's token in the Authorization header, and the reading of answers.
class ServerApi {
public:
    // homeUrl + path + "?" + name=value pairs joined with "&".
    static std::string Url(const std::string& path, const WebFields& params);
    // "Authorization: Bearer <token>" once the player has a token.
    static WebFields Headers();
    static WebRequest Get(const std::string& url, const Object* owner);
    static WebRequest Post(const std::string& url, const WebFields& form, const Object* owner);
    // A registration (a login with uid 0): with the device's registration
    // key in its header, and no token.
    static WebRequest Register(const std::string& url, const Object* owner);

    // A failure a later try may mend: no exchange at all, or the server
    // saying it is down or overloaded (5xx, 429).
    static bool ServerUnavailable(const WebResult& r);
    // The transport's error text, or "HTTP " + status for an error status.
    static std::string ErrorText(const WebResult& r);
    // The body with white space at both ends trimmed and anything shaped
    // like a token hidden, for the log; past LOG_BODY_MAX bytes only its
    // start and its length.
    static std::string ForLog(const std::string& body);
    static constexpr size_t LOG_BODY_MAX = 256;
    static std::string Trim(const std::string& text);

    // The trimmed body as JSON; a discarded value when it does not parse.
    static nlohmann::json Parse(const std::string& body);
    // An integer member (a JSON number without a fraction), or nothing.
    static std::optional<int64_t> Int(const nlohmann::json& obj, const char* name);
    // A member's text: a string as it is, anything else as its JSON text.
    static std::optional<std::string> Text(const nlohmann::json& obj, const char* name);
};

}  // namespace swish
