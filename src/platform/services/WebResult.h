#pragma once
#include <string>

namespace swish {

// The answer to one web request. A transport failure (no connection,
// timeout, cancelled) has no HTTP status and carries the client's error
// text; otherwise `status` is the server's HTTP status and `body` its text.
struct WebResult {
    bool transportError = false;
    std::string error;  // transport failures only
    long status = 0;    // HTTP status; 0 on a transport failure
    std::string body;

    bool ok() const { return !transportError && status >= 200 && status < 300; }
    bool httpError() const { return !transportError && (status < 200 || status >= 300); }
};

}  // namespace swish
