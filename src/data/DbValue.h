#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace swish {

// One value bound to a statement parameter: NULL, a 64-bit integer or text.
// Values never become part of the SQL text.
class DbValue {
public:
    DbValue() = default;  // NULL
    DbValue(int v) : v_(static_cast<int64_t>(v)) {}
    DbValue(long v) : v_(static_cast<int64_t>(v)) {}
    DbValue(long long v) : v_(static_cast<int64_t>(v)) {}
    DbValue(unsigned v) : v_(static_cast<int64_t>(v)) {}
    DbValue(bool v) : v_(static_cast<int64_t>(v ? 1 : 0)) {}
    DbValue(std::string v) : v_(std::move(v)) {}
    DbValue(const char* v) : v_(std::string(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInt() const { return std::holds_alternative<int64_t>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    int64_t Int() const { return std::get<int64_t>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }

    bool operator==(const DbValue& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, int64_t, std::string> v_;
};

}  // namespace swish
