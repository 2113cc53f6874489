/*
 * Works out which address a request is attributed to when it may have come through a proxy. Set
 * parses the configured list, and Client looks the peer up in it before reading the forwarded
 * header. Both go through ToAddress, so IPv4 and IPv6 are compared in one 16-byte form.
 */
#include "TrustedProxies.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace swish::server {

namespace {
std::string Trim(const std::string& s) {
    const std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}
}  // namespace

bool TrustedProxies::ToAddress(const std::string& text, Address& out) {
    out.fill(0);
    in_addr a4{};
    if (::inet_pton(AF_INET, text.c_str(), &a4) == 1) {
        out[10] = out[11] = 0xff;
        std::memcpy(out.data() + 12, &a4, 4);
        return true;
    }
    in6_addr a6{};
    if (::inet_pton(AF_INET6, text.c_str(), &a6) != 1) return false;
    std::memcpy(out.data(), &a6, 16);
    return true;
}

bool TrustedProxies::Set(const std::vector<std::string>& addresses) {
    // Collected aside, so a bad entry returns false and leaves the previous proxies_ in place.
    std::vector<Address> found;
    for (const std::string& text : addresses) {
        Address a;
        if (!ToAddress(Trim(text), a)) return false;
        found.push_back(a);
    }
    proxies_ = std::move(found);
    return true;
}

std::string TrustedProxies::Client(const std::string& peer, const std::string& forwardedFor) const {
    Address a;
    if (proxies_.empty() || !ToAddress(peer, a) || std::find(proxies_.begin(), proxies_.end(), a) == proxies_.end())
        return peer;
    const std::size_t comma = forwardedFor.rfind(',');
    const std::string last = Trim(comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    Address client;
    if (!ToAddress(last, client)) return peer;
    // The canonical text, so one client has one key however it was written.
    char text[INET6_ADDRSTRLEN] = "";
    const bool v4 = std::all_of(client.begin(), client.begin() + 10, [](unsigned char c) { return c == 0; }) &&
                    client[10] == 0xff && client[11] == 0xff;
    if (v4) ::inet_ntop(AF_INET, client.data() + 12, text, sizeof text);
    else ::inet_ntop(AF_INET6, client.data(), text, sizeof text);
    return text;
}

}  // namespace swish::server
