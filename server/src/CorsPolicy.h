#pragma once
#include <httplib.h>

#include <string>
#include <vector>

namespace swish::server {

// Which other origins' pages may call the API from a browser. None by
// default: the page the server itself serves is on its own origin and
// needs no CORS. An allowed origin is echoed back (with Vary: Origin, as
// the answer depends on it); a refused one gets no CORS header at all.
class CorsPolicy {
public:
    static constexpr const char* kAllowMethods = "GET, POST, OPTIONS";
    static constexpr const char* kAllowHeaders = "Authorization, Content-Type, Registration-Key";
    static constexpr int kMaxAge = 7200;  // seconds a browser may keep a preflight (Chromium's cap)

    CorsPolicy() = default;
    // Exact origins ("https://example.org:8443"), or "*" for any.
    explicit CorsPolicy(std::vector<std::string> origins);

    // The origins of a comma-separated list; false with `error` on an item
    // that is neither "*" nor scheme://host[:port].
    static bool ParseList(const std::string& list, std::vector<std::string>& origins, std::string& error);

    bool Allows(const std::string& origin) const;
    // The answer to an OPTIONS request: 204, with the preflight's headers
    // when its origin is allowed.
    void Preflight(const httplib::Request& req, httplib::Response& res) const;
    // Adds what an actual request from an allowed origin needs.
    void Decorate(const httplib::Request& req, httplib::Response& res) const;

private:
    std::vector<std::string> origins_;
    bool any_ = false;
};

}  // namespace swish::server
