#pragma once
#include <cstdint>
#include <string>

namespace swish::server {

// The server's clock: UTC, exchanged as "yyyy-MM-dd HH:mm:ss". Times are
// whole seconds since 1970 so that they compare and subtract plainly.
class ServerTime {
public:
    static std::int64_t Now();
    static std::string Format(std::int64_t t);
    // Exactly "yyyy-MM-dd HH:mm:ss" with a real calendar date; false otherwise.
    static bool Parse(const std::string& text, std::int64_t& out);
    static std::int64_t DayStart(std::int64_t t);
    // Whole server days from the day of `from` to the day of `to`.
    static std::int64_t DaysBetween(std::int64_t from, std::int64_t to);
};

}  // namespace swish::server
