/*
 * Decides which foreign origins may read the API's answers and writes the CORS headers that say
 * so. ParseList turns the option text into a list, the constructor takes that list, and Allows is
 * the one test behind both header writers. Preflight names the methods and headers for an OPTIONS
 * request, while Access-Control-Allow-Origin comes from Decorate alone, so a preflight needs both.
 */
#include "CorsPolicy.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace swish::server {

namespace {
// scheme://host[:port], nothing after: what a browser sends as Origin.
bool WellFormedOrigin(std::string_view o) {
    const std::size_t sep = o.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    for (char c : o.substr(0, sep))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    std::string_view rest = o.substr(sep + 3);
    if (rest.empty()) return false;
    for (char c : rest)
        if (c == '/' || c == '?' || c == '#' || c == '@' || std::isspace(static_cast<unsigned char>(c)) || c == ',')
            return false;
    return true;
}
}  // namespace

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {
    // Worked out once: a "*" anywhere in the list admits any non-empty origin, whatever else is
    // listed.
    any_ = std::find(origins_.begin(), origins_.end(), "*") != origins_.end();
}

bool CorsPolicy::ParseList(const std::string& list, std::vector<std::string>& origins, std::string& error) {
    origins.clear();
    std::size_t i = 0;
    // With "*,*" the items start at 0 and 2, then i is 4 and the loop ends. Empty items are
    // skipped, so "" yields an empty list and true.
    while (i <= list.size()) {
        std::size_t end = list.find(',', i);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(i, end - i);
        i = end + 1;
        while (!item.empty() && item.front() == ' ') item.erase(item.begin());
        while (!item.empty() && item.back() == ' ') item.pop_back();
        // An origin has no path; a trailing "/" copied from an address bar is forgiven.
        if (item.size() > 1 && item.back() == '/' && item != "*") item.pop_back();
        if (item.empty()) continue;
        if (item != "*" && !WellFormedOrigin(item)) {
            error = "bad origin '" + item + "' in --cors-origins (scheme://host[:port] or *)";
            return false;
        }
        origins.push_back(item);
    }
    return true;
}

bool CorsPolicy::Allows(const std::string& origin) const {
    if (origin.empty()) return false;
    return any_ || std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

void CorsPolicy::Preflight(const httplib::Request& req, httplib::Response& res) const {
    res.status = 204;
    res.set_header("Allow", kAllowMethods);
    const std::string origin = req.get_header_value("Origin");
    if (!Allows(origin)) return;
    res.set_header("Access-Control-Allow-Methods", kAllowMethods);
    res.set_header("Access-Control-Allow-Headers", kAllowHeaders);
    res.set_header("Access-Control-Max-Age", std::to_string(kMaxAge));
}

void CorsPolicy::Decorate(const httplib::Request& req, httplib::Response& res) const {
    if (origins_.empty()) return;
    // Vary is added for a refused or absent origin too, since a cache must not hand that answer to
    // an allowed one. An earlier value is kept: "Accept-Encoding" becomes "Accept-Encoding,
    // Origin".
    const std::string vary = res.get_header_value("Vary");
    res.headers.erase("Vary");
    res.set_header("Vary", vary.empty() ? "Origin" : vary + ", Origin");
    const std::string origin = req.get_header_value("Origin");
    if (Allows(origin)) res.set_header("Access-Control-Allow-Origin", origin);
}

}  // namespace swish::server
