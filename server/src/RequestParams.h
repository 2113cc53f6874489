#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace swish::server {

// Reads and checks a request's decoded parameters. The first missing or
// malformed one is kept as the error; the handler answers 400 with it and
// writes nothing.
class RequestParams {
public:
    explicit RequestParams(const std::multimap<std::string, std::string>& params) : params_(params) {}

    std::int64_t Int(const char* name, std::int64_t min, std::int64_t max);
    // UTF-8 text of at most maxBytes bytes.
    std::string Text(const char* name, std::size_t maxBytes);
    // "yyyy-MM-dd HH:mm:ss"; the text as given.
    std::string DateTime(const char* name);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(const std::string& error);

private:
    const std::string* Raw(const char* name);

    const std::multimap<std::string, std::string>& params_;
    std::string error_;
};

}  // namespace swish::server
