#include "config/ConfigNode.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "config/ConfigError.h"
#include "platform/engine/Resources.h"

namespace swish {

std::shared_ptr<const ConfigNode::Json> ConfigNode::Parse(const std::string& resource, const std::string& text) {
    try {
        return std::make_shared<const Json>(Json::parse(text));
    } catch (const Json::parse_error& e) {
        // nlohmann's text names the byte offset: keep it, it is the place.
        throw ConfigError(resource, "", std::string("does not parse: ") + e.what());
    }
}

std::shared_ptr<const ConfigNode::Json> ConfigNode::Load(const std::string& resource) {
    auto text = Resources::LoadText(resource);
    if (!text) throw ConfigError(resource, "", "is missing");
    return Parse(resource, *text);
}

ConfigNode::ConfigNode(std::string resource, std::shared_ptr<const Json> doc)
    : resource_(std::move(resource)), doc_(std::move(doc)), j_(doc_.get()) {}

ConfigNode::ConfigNode(std::string resource, std::shared_ptr<const Json> doc, const Json* j, std::string place)
    : resource_(std::move(resource)), doc_(std::move(doc)), j_(j), place_(std::move(place)) {}

void ConfigNode::Fail(const std::string& problem) const {
    throw ConfigError(resource_, place_.empty() ? "the document" : place_, problem);
}

void ConfigNode::RequireObject(bool allowAbsent) const {
    if (isObject() || (allowAbsent && !exists())) return;
    Fail(exists() ? "is not an object" : "is missing");
}

ConfigNode ConfigNode::operator[](const std::string& key) const {
    // The first key below the document is written quoted: "ItemsData"[2].gem
    std::string place = place_.empty() ? "\"" + key + "\"" : place_ + "." + key;
    if (!exists()) return ConfigNode(resource_, doc_, nullptr, place);
    if (!j_->is_object()) Fail("is not an object");
    auto it = j_->find(key);
    return ConfigNode(resource_, doc_, it == j_->end() ? nullptr : &*it, place);
}

ConfigNode ConfigNode::operator[](std::size_t index) const {
    std::string place = place_ + "[" + std::to_string(index) + "]";
    if (!exists()) return ConfigNode(resource_, doc_, nullptr, place);
    if (!j_->is_array()) Fail("is not an array");
    return ConfigNode(resource_, doc_, index < j_->size() ? &(*j_)[index] : nullptr, place);
}

std::size_t ConfigNode::size() const {
    if (!exists()) return 0;
    if (!j_->is_array()) Fail("is not an array");
    return j_->size();
}

std::vector<std::string> ConfigNode::keys() const {
    std::vector<std::string> out;
    if (!exists()) return out;
    if (!j_->is_object()) Fail("is not an object");
    for (auto it = j_->begin(); it != j_->end(); ++it) out.push_back(it.key());
    return out;
}

bool ConfigNode::ParseIntText(const std::string& text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    size_t i = b;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == e) return false;
    for (size_t k = i; k < e; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    errno = 0;
    long long v = std::strtoll(text.c_str() + b, nullptr, 10);
    if (errno == ERANGE || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

int32_t ConfigNode::AsInt() const {
    if (!exists()) return 0;
    const auto lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    const auto hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    if (j_->is_number_integer() || j_->is_number_unsigned()) {
        if (j_->is_number_unsigned() ? j_->get<uint64_t>() > static_cast<uint64_t>(hi)
                                     : (j_->get<int64_t>() < lo || j_->get<int64_t>() > hi))
            Fail("is out of range");
        return static_cast<int32_t>(j_->get<int64_t>());
    }
    if (j_->is_number_float()) {
        double d = j_->get<double>();
        if (d != std::floor(d)) Fail("is not a whole number");
        if (d < lo || d > hi) Fail("is out of range");
        return static_cast<int32_t>(d);
    }
    if (j_->is_string()) {
        int32_t v = 0;
        if (ParseIntText(j_->get<std::string>(), v)) return v;
    }
    Fail("is not a number");
}

double ConfigNode::AsReal() const {
    if (!exists()) return 0.0;
    if (j_->is_number()) return j_->get<double>();
    if (j_->is_string()) {
        const std::string s = j_->get<std::string>();
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(s.c_str(), &end);
        while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
        if (end != s.c_str() && end && *end == '\0' && errno == 0 && std::isfinite(v)) return v;
    }
    Fail("is not a number");
}

std::string ConfigNode::AsStr() const {
    if (!exists()) return "";
    if (j_->is_string()) return j_->get<std::string>();
    if (j_->is_number()) return j_->dump();
    Fail("is not a text");
}

}  // namespace swish
