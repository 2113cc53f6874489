#pragma once
#include <string>

namespace swish {

// The key this device registers its account with: 64 lowercase hex digits
// of system randomness, made once and kept before the first registration
// goes out. A registration whose answer is lost is asked again with the
// same key, and the server answers the account the first ask made instead
// of making another. Whoever holds the key can have the account's token,
// so it is kept like the token, in "quimba.regkey" readable by its owner
// only, and travels in a header, never in a URL or a log line. The save
// holds its fingerprint: a key file left from an earlier save is not
// taken for this one's (a new save is a new player).
class RegistrationKey {
public:
    static constexpr const char* FILE_NAME = "quimba.regkey";
    static constexpr const char* HEADER = "Registration-Key";

    // The key of this save, made and kept on first use; "" only when the
    // system gives no random bytes (the registration then goes without one).
    static const std::string& Get();
    // SHA-256 of the key, as lowercase hex.
    static std::string Fingerprint(const std::string& key);
    static std::string Path();
};

}  // namespace swish
