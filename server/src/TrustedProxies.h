#pragma once
#include <array>
#include <string>
#include <vector>

namespace swish::server {

// The proxies in front of the server. A connection from one of them speaks
// for a client named in X-Forwarded-For; from anyone else that header is the
// peer's own claim and counts for nothing.
class TrustedProxies {
public:
    // Numeric IPv4 or IPv6 addresses; false when one is not.
    bool Set(const std::vector<std::string>& addresses);
    bool Empty() const { return proxies_.empty(); }

    // Who a request comes from: `peer` itself unless it is a trusted proxy
    // and `forwardedFor` ends in a well-formed address. The last entry is the
    // one the proxy added; those before it came from the client and may be lies.
    std::string Client(const std::string& peer, const std::string& forwardedFor) const;

private:
    using Address = std::array<unsigned char, 16>;  // IPv4 as IPv4-mapped IPv6
    static bool ToAddress(const std::string& text, Address& out);
    std::vector<Address> proxies_;
};

}  // namespace swish::server
