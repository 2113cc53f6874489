#pragma once
#include <string>

namespace swish {

// The player's server token, issued by the first login: 64 lowercase hex
// digits kept in "quimba.token" beside the save, readable by its owner
// only. It is a password: it goes into the Authorization header and
// nowhere else (never into a log line or a URL).
class SessionToken {
public:
    static constexpr const char* FILE_NAME = "quimba.token";

    // The token, read from the file on first use; "" when there is none.
    static const std::string& Get();
    // Keeps token for this run and writes it (mode 0600, replacing the old
    // file whole). False when it is not a token or was not written.
    static bool Store(const std::string& token);
    static bool IsValid(const std::string& token);
    static std::string Path();
};

}  // namespace swish
