/*
 * Turns request parameters into checked integers, texts and dates. Each getter fetches its value
 * through Raw, which gives null once an error is set, so later getters return 0 or empty text and
 * the first error stays. Callers must therefore check Ok() before using the values. The parameter
 * map is held by reference and must outlive this object.
 */
#include "RequestParams.h"

#include <limits>

#include "ServerTime.h"

namespace swish::server {

namespace {
// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past
// U+10FFFF. Anything else would come back from the store as U+FFFD.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        // Narrowed for the lead bytes where the full range would let in overlong forms (E0, F0),
        // surrogates (ED) or values past U+10FFFF (F4).
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c < 0x80) n = 0;
        else if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c == 0xE0) n = 2, lo = 0xA0;
        else if (c == 0xED) n = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) n = 2;
        else if (c == 0xF0) n = 3, lo = 0x90;
        else if (c == 0xF4) n = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) n = 3;
        else return false;
        // The sequence is cut off: a lead byte E2 needs two more, so with only one left i + 2
        // reaches the size.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
        }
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
    return &range.first->second;
}

std::int64_t RequestParams::Int(const char* name, std::int64_t min, std::int64_t max) {
    const std::string* v = Raw(name);
    if (!v) return 0;
    const std::string& s = *v;
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    // At least one digit and at most 19, the length of 9223372036854775807, so a lone "-" or
    // longer zero padding is refused.
    bool ok = i < s.size() && s.size() - i <= 19;
    std::int64_t value = 0;
    for (std::size_t k = i; ok && k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') ok = false;
        else if (__builtin_mul_overflow(value, std::int64_t{10}, &value) ||
                 __builtin_add_overflow(value, std::int64_t{s[k] - '0'}, &value))
            ok = false;
    }
    // The digits are gathered as a positive number, so the lowest 64-bit value,
    // -9223372036854775808, overflows above and is refused as malformed.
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
    // A NUL is in no text a game sends, and PostgreSQL's text cannot hold one.
    if (v->size() > maxBytes || !ValidUtf8(*v) || v->find('\0') != std::string::npos) {
        Fail(std::string("malformed parameter ") + name);
        return {};
    }
    return *v;
}

std::string RequestParams::DateTime(const char* name) {
    const std::string* v = Raw(name);
    if (!v) return {};
    std::int64_t t = 0;
    // Parsed only as a check; the caller gets the original text and t is dropped.
    if (!ServerTime::Parse(*v, t)) {
        Fail(std::string("malformed parameter ") + name);
        return {};
    }
    return *v;
}

}  // namespace swish::server
