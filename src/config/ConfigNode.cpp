/*
 * Turns the text of a data resource into a tree and reads typed values out of it. Load fetches the
 * text, and Parse checks the nesting and then lets the parser fill the tree through TreeBuilder. A
 * ConfigNode over that tree steps down with operator[], and each step makes a new node that shares
 * the tree and extends the place. A missing value travels down such a chain as an absent node, and
 * the As readers turn it into 0 or empty text; a wrong shape ends in Fail.
 */
#include "config/ConfigNode.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "config/ConfigError.h"
#include "platform/engine/Resources.h"

namespace swish {

namespace {

using Json = ConfigNode::Json;

// "line 3, column 14" of a byte offset (both from 1).
std::string LineColumn(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Parser messages quote bytes of the file, which may be anything: keep the
// text printable.
std::string Printable(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned on purpose: a negative char would give a negative index into hex after the shift.
    // Byte 0xE9 becomes the four characters \xE9.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Bracket nesting is refused past the limit before the parser walks it: no
// shipped file comes near, and a hostile one must not exhaust the stack.
void CheckNesting(const std::string& resource, const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The bracket that would make depth 65 throws; 64 levels pass.
            if (++depth > ConfigNode::kMaxNesting)
                throw ConfigError(resource, "",
                                  "does not parse at " + LineColumn(text, i) + ": arrays and objects nest deeper than " +
                                      std::to_string(ConfigNode::kMaxNesting) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

// Builds the tree as the parser reads it, and keeps the first error with the
// byte where the parser stood (nlohmann's own exceptions for an overflowing
// number carry no place).
class TreeBuilder {
public:
    // The callbacks below return true to let the parser go on; parse_error returns false to stop
    // it. The root must outlive the builder, which keeps a reference.
    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
    bool string(Json::string_t& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
        errorAt = position;
        error = e.what();
        return false;
    }

    std::size_t errorAt = 0;
    std::string error;

private:
    // Stores a value in the innermost open container, or as the root when none is open, and
    // returns where it now lives. The pointers in open_ stay valid because only the innermost
    // container grows: an outer one, whose growth could move its children, gets no new child until
    // the inner one is closed.
    Json* Add(Json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json* top = open_.back();
        if (top->is_array()) {
            top->push_back(std::move(v));
            return &top->back();
        }
        // One key_ is enough for all depths, since a value takes its key before a nested key can
        // replace it. A duplicate key finds the existing slot, so the last value wins and keeps
        // the first one's position.
        Json& slot = (*top)[key_];
        slot = std::move(v);
        return &slot;
    }
    bool Put(Json v) {
        Add(std::move(v));
        return true;
    }
    bool Open(Json v) {
        // The container is attached to its parent while still empty and then filled in place, so
        // closing it only pops the pointer.
        open_.push_back(Add(std::move(v)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::string key_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax
// error ..." -> "syntax error ...": the place is given once, by us.
std::string Detail(std::string what) {
    // The two prefixes are cut separately, because a message may carry the tag without a "parse
    // error" part; text that fits neither stays whole.
    if (what.rfind("[json.exception.", 0) == 0) {
        std::size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
        std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    return Printable(what);
}

}  // namespace

std::shared_ptr<const ConfigNode::Json> ConfigNode::Parse(const std::string& resource, const std::string& text) {
    // Must come before sax_parse, so that text nested too deeply is refused before a tree is built
    // from it.
    CheckNesting(resource, text);
    auto doc = std::make_shared<Json>();
    TreeBuilder builder(*doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        // Anything else the reader throws is bad data too, never a crash.
        builder.error = e.what();
    }
    if (!ok) {
        // The parser's position counts the bytes read, so the offending byte is one before it: for
        // {"a":x} it reports 6, which is offset 5 and column 6. Zero means that no position was
        // recorded, and the place is left out.
        std::string at = builder.errorAt > 0 ? " at " + LineColumn(text, builder.errorAt - 1) : "";
        throw ConfigError(resource, "", "does not parse" + at + ": " + Detail(builder.error));
    }
    return doc;
}

std::shared_ptr<const ConfigNode::Json> ConfigNode::Load(const std::string& resource) {
    auto text = Resources::LoadText(resource);
    if (!text) throw ConfigError(resource, "", "is missing");
    return Parse(resource, *text);
}

// j_ takes its pointer from doc_, not from the moved-out parameter; this relies on doc_ being
// declared before j_.
ConfigNode::ConfigNode(std::string resource, std::shared_ptr<const Json> doc)
    : resource_(std::move(resource)), doc_(std::move(doc)), j_(doc_.get()) {}

// Used for children: j points into the tree that doc keeps alive, or is null for an absent value.
ConfigNode::ConfigNode(std::string resource, std::shared_ptr<const Json> doc, const Json* j, std::string place)
    : resource_(std::move(resource)), doc_(std::move(doc)), j_(j), place_(std::move(place)) {}

void ConfigNode::Fail(const std::string& problem) const {
    throw ConfigError(resource_, place_.empty() ? "the document" : place_, problem);
}

void ConfigNode::RequireObject(bool allowAbsent) const {
    // A JSON null counts as absent here, so it is reported as missing rather than as a wrong
    // shape.
    if (isObject() || (allowAbsent && !exists())) return;
    Fail(exists() ? "is not an object" : "is missing");
}

ConfigNode ConfigNode::operator[](const std::string& key) const {
    // The first key below the document is written quoted: "ItemsData"[2].gem
    std::string place = place_.empty() ? "\"" + key + "\"" : place_ + "." + key;
    // An absent node answers with another absent node, so a chain such as node["a"]["b"] needs no
    // check between the steps. The place still grows, for a later Fail to name.
    if (!exists()) return ConfigNode(resource_, doc_, nullptr, place);
    if (!j_->is_object()) Fail("is not an object");
    auto it = j_->find(key);
    return ConfigNode(resource_, doc_, it == j_->end() ? nullptr : &*it, place);
}

ConfigNode ConfigNode::operator[](std::size_t index) const {
    std::string place = place_ + "[" + std::to_string(index) + "]";
    if (!exists()) return ConfigNode(resource_, doc_, nullptr, place);
    if (!j_->is_array()) Fail("is not an array");
    // Out of range gives an absent node instead of throwing; only a value that is not an array
    // fails.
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

// Trims the blanks, then accepts one optional sign followed by digits only. For " -3 " b is 1 and
// e is 3, the digit check starts at 2, and out becomes -3. On failure out is left untouched.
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
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number. "2147483648" fits a long long and is refused by the int32 bounds instead.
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
        // Unsigned values are compared as uint64 first, since one above the int64 range would
        // change its value when read as int64. Both int32 bounds are exact as doubles, so the
        // comparisons lose nothing at the edges.
        if (j_->is_number_unsigned() ? j_->get<uint64_t>() > static_cast<uint64_t>(hi)
                                     : (j_->get<int64_t>() < lo || j_->get<int64_t>() > hi))
            Fail("is out of range");
        return static_cast<int32_t>(j_->get<int64_t>());
    }
    if (j_->is_number_float()) {
        double d = j_->get<double>();
        // 12.0 reads as 12, while 12.5 fails here. The range test has to precede the cast, because
        // casting an out-of-range double is undefined.
        if (d != std::floor(d)) Fail("is not a whole number");
        if (d < lo || d > hi) Fail("is out of range");
        return static_cast<int32_t>(d);
    }
    if (j_->is_string()) {
        int32_t v = 0;
        // Text that ParseIntText refuses, including a whole number out of range, falls through to
        // "is not a number", as do booleans, arrays and objects.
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
        // strtod skips leading blanks itself, and the loop after it skips trailing ones, so "1.5 "
        // reads while "1.5x" stops at the x and fails. The isfinite test is needed because strtod
        // also accepts "inf" and "nan".
        double v = std::strtod(s.c_str(), &end);
        while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
        if (end != s.c_str() && end && *end == '\0' && errno == 0 && std::isfinite(v)) return v;
    }
    Fail("is not a number");
}

std::string ConfigNode::AsStr() const {
    if (!exists()) return "";
    if (j_->is_string()) return j_->get<std::string>();
    // Numbers are accepted as text in their JSON form, so 12 gives "12".
    if (j_->is_number()) return j_->dump();
    Fail("is not a text");
}

}  // namespace swish
