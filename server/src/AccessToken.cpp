#include "AccessToken.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "Store.h"

namespace swish::server {

namespace {
std::string Hex(const unsigned char* data, std::size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High nibble first, so the byte 0x3f becomes "3f".
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}
}  // namespace

std::string AccessToken::Generate() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw StoreError("no random bytes for a token");
    std::string token = Hex(bytes, sizeof bytes);
    // Wiped through OpenSSL because a compiler may drop a plain memset on a buffer that is about
    // to die.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

std::string AccessToken::ForKey(const std::string& key) { return Hash("swish account token:" + key); }

std::string AccessToken::Hash(const std::string& token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return Hex(digest, sizeof digest);
}

bool AccessToken::WellFormed(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool AccessToken::SameHash(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same length from both sides, so the size test has to come first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string AccessToken::FromHeader(const std::string& header) {
    static const std::string kScheme = "Bearer ";
    // The scheme must match exactly, case and single space included; a shorter header compares
    // unequal.
    if (header.compare(0, kScheme.size(), kScheme) != 0) return {};
    std::string token = header.substr(kScheme.size());
    return WellFormed(token) ? token : std::string();
}

}  // namespace swish::server
