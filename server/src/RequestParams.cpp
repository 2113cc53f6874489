/*
 * Turns decoded request parameters into checked values. Int, Text and DateTime each fetch through
 * Raw and report trouble through Fail, which keeps the first error. Once one is set, Raw returns
 * null at once, so later reads give 0 or empty text. A handler can therefore read all it needs and
 * ask Ok once before using the values.
 */
#include "RequestParams.h"

#include <limits>

#include "ServerTime.h"

namespace swish::server {

namespace {
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c < 0x80) n = 0;
        else if ((c >> 5) == 6) n = 1;
        else if ((c >> 4) == 14) n = 2;
        else if ((c >> 3) == 30) n = 3;
        else return false;
        // i + n is the last byte of the sequence: a two-byte lead at 0 needs a size of at least 2.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n + 1;
    }
    return true;
}
}  // namespace

void RequestParams::Fail(const std::string& error) {
    if (error_.empty()) error_ = error;
}

const std::string* RequestParams::Raw(const char* name) {
    if (!Ok()) return nullptr;
    auto range = params_.equal_range(name);
    if (range.first == range.second) {
        Fail(std::string("missing parameter ") + name);
        return nullptr;
    }
    // A second value would be a parameter slipped in through another one.
    if (std::next(range.first) != range.second) {
        Fail(std::string("repeated parameter ") + name);
        return nullptr;
    }
    // Points into params_, which is held by reference, so the map must outlive this object.
    return &range.first->second;
}

std::int64_t RequestParams::Int(const char* name, std::int64_t min, std::int64_t max) {
    const std::string* v = Raw(name);
    if (!v) return 0;
    const std::string& s = *v;
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    // Wants 1 to 19 digits after an optional minus; a lone minus fails. 19 digits can still exceed
    // the type, hence the overflow checks below.
    bool ok = i < s.size() && s.size() - i <= 19;
    std::int64_t value = 0;
    for (std::size_t k = i; ok && k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') ok = false;
        else if (__builtin_mul_overflow(value, std::int64_t{10}, &value) ||
                 __builtin_add_overflow(value, std::int64_t{s[k] - '0'}, &value))
            ok = false;
    }
    // The digits are gathered as a positive number, so the lowest int64 value overflows above and
    // is refused.
    if (ok && i == 1) value = -value;
    if (!ok || value < min || value > max) {
        Fail(std::string("malformed parameter ") + name);
        return 0;
    }
    return value;
}

std::string RequestParams::Text(const char* name, std::size_t maxBytes) {
    const std::string* v = Raw(name);
    if (!v) return {};
    if (v->size() > maxBytes || !ValidUtf8(*v)) {
        Fail(std::string("malformed parameter ") + name);
        return {};
    }
    return *v;
}

std::string RequestParams::DateTime(const char* name) {
    const std::string* v = Raw(name);
    if (!v) return {};
    std::int64_t t = 0;
    if (!ServerTime::Parse(*v, t)) {
        Fail(std::string("malformed parameter ") + name);
        return {};
    }
    return *v;
}

}  // namespace swish::server
