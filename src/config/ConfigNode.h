#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace swish {

// A read-only view of one value in a parsed data file that knows where it is
// ("ItemsData"[2].price_list[0].gem), so that a value of the wrong shape is
// reported with its resource and place. The game's reading rules: a missing
// key reads as 0 or as no text, a missing array as empty, and numbers written
// as text ("12") read the same as numbers. Wrong shapes throw ConfigError.
class ConfigNode {
public:
    using Json = nlohmann::ordered_json;

    // Deepest nesting of arrays and objects a data file may have.
    static constexpr int kMaxNesting = 64;

    // Parses text (document order kept). Unparsable text, an overflowing
    // number or nesting past kMaxNesting throws ConfigError with the line
    // and column.
    static std::shared_ptr<const Json> Parse(const std::string& resource, const std::string& text);
    // Reads and parses a text resource; missing or unparsable throws.
    static std::shared_ptr<const Json> Load(const std::string& resource);

    ConfigNode(std::string resource, std::shared_ptr<const Json> doc);

    bool exists() const { return j_ != nullptr && !j_->is_null(); }
    bool isObject() const { return j_ && j_->is_object(); }
    bool isArray() const { return j_ && j_->is_array(); }
    bool Has(const std::string& key) const { return isObject() && j_->contains(key); }

    // Member of an object (absent node when missing); a present value that is
    // not an object throws.
    ConfigNode operator[](const std::string& key) const;
    // Element of an array (absent node when out of range).
    ConfigNode operator[](std::size_t index) const;
    // Element count of an array; 0 when absent; throws when not an array.
    std::size_t size() const;
    // Keys of an object in document order; throws when not an object.
    std::vector<std::string> keys() const;
    // Throws unless the value is an object (or absent when allowAbsent).
    void RequireObject(bool allowAbsent = false) const;

    int32_t AsInt() const;       // 0 when absent
    double AsReal() const;       // 0 when absent
    std::string AsStr() const;   // "" when absent

    const std::string& place() const { return place_; }
    const std::string& resource() const { return resource_; }
    [[noreturn]] void Fail(const std::string& problem) const;

    // Whole decimal text ("12", " -3 ") as an int32.
    static bool ParseIntText(const std::string& text, int32_t& out);

private:
    ConfigNode(std::string resource, std::shared_ptr<const Json> doc, const Json* j, std::string place);
    std::string resource_;
    std::shared_ptr<const Json> doc_;
    const Json* j_ = nullptr;
    std::string place_;
};

}  // namespace swish
