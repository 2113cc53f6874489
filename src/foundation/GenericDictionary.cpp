/*
 * Stores type-erased values under string keys and turns a duplicate key, a missing key or a wrong
 * type into an Error of its own kind. The header's templates Add and GetValue go through AddBoxed
 * and Find, so the key checks live here. The getters with a fallback test for the key first; a key
 * that is present but holds another type still throws.
 */
#include "foundation/GenericDictionary.h"

namespace swish {

void GenericDictionary::AddBoxed(const std::string& key, std::any value) {
    if (_dict.count(key))
        throw Error(Error::Kind::DuplicateKey, "GenericDictionary: duplicate key \"" + key + "\"");
    _dict.emplace(key, std::move(value));
}

const std::any& GenericDictionary::Find(const std::string& key) const {
    auto it = _dict.find(key);
    if (it == _dict.end())
        throw Error(Error::Kind::KeyNotFound, "GenericDictionary: key not found \"" + key + "\"");
    return it->second;
}

GenericDictionary::Error GenericDictionary::CastError(const std::string& key, const std::any& v) {
    return Error(Error::Kind::InvalidCast,
                 std::string("GenericDictionary: invalid cast of \"") + key + "\" (holds " + v.type().name() + ")");
}

int GenericDictionary::GetValueInt(const std::string& key, int defaultVal) const {
    if (!ContainKeys(key)) return defaultVal;
    return GetValue<int>(key);
}

std::string GenericDictionary::GetValueStr(const std::string& key) const {
    if (!ContainKeys(key)) return "";
    return GetValue<std::string>(key);
}

// Tries the stored forms in turn: an array held by value, a pointer to an array, a bare nullptr.
// The address of a by-value array or of emptyArr points into this bag, so the result must not be
// kept after the bag is gone.
const std::vector<int>* GenericDictionary::GetValueIntArr(const std::string& key) const {
    auto it = _dict.find(key);
    if (it == _dict.end()) return &emptyArr;
    if (auto* arr = std::any_cast<std::vector<int>>(&it->second)) return arr;
    if (auto* ptr = std::any_cast<const std::vector<int>*>(&it->second)) return *ptr;
    if (std::any_cast<std::nullptr_t>(&it->second)) return nullptr;
    throw CastError(key, it->second);
}

}  // namespace swish
