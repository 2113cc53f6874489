#pragma once
#include <string>

namespace swish::server {

// The bearer token of an account: 256 random bits as 64 lowercase hex
// digits. The server keeps only its SHA-256.
class AccessToken {
public:
    static std::string Generate();
    // The token of the account registered with `key` (well formed, as a
    // token is): the same key always gets the same token, while the store
    // keeps only hashes of both.
    static std::string ForKey(const std::string& key);
    static std::string Hash(const std::string& token);
    static bool WellFormed(const std::string& token);
    // Compares two hashes in time independent of where they differ.
    static bool SameHash(const std::string& a, const std::string& b);
    // The token of an "Authorization: Bearer <token>" header, or "".
    static std::string FromHeader(const std::string& header);
};

}  // namespace swish::server
