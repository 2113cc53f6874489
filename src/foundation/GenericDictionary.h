#pragma once
#include <any>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace swish {

// The parameter bag of one event: string keys to boxed values (integers,
// enumeration values, strings, integer arrays, pointers to any object).
// Created by the poster, read by the handlers, kept by nobody after delivery.
class GenericDictionary {
public:
    // Raised for a duplicate key, a missing key and a value of another type.
    class Error : public std::runtime_error {
    public:
        enum class Kind { DuplicateKey, KeyNotFound, InvalidCast };
        Error(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    // String literals are stored as std::string so that GetValueStr finds them.
    template <class T>
    void Add(const std::string& key, T value) {
        if constexpr (std::is_convertible_v<T, const char*> && !std::is_null_pointer_v<T>)
            AddBoxed(key, std::any(std::string(value)));
        else
            AddBoxed(key, std::any(std::move(value)));
    }

    // The value as T. A stored null pointer reads back as null, and so does
    // a bare nullptr for any pointer type: Add("obj", nullptr) stores an
    // absent object.
    template <class T>
    T GetValue(const std::string& key) const {
        const std::any& v = Find(key);
        if (const T* p = std::any_cast<T>(&v)) return *p;
        if constexpr (std::is_pointer_v<T>)
            if (std::any_cast<std::nullptr_t>(&v)) return nullptr;
        throw CastError(key, v);
    }

    bool ContainKeys(const std::string& key) const { return _dict.count(key) > 0; }
    int GetValueInt(const std::string& key) const { return GetValue<int>(key); }
    int GetValueInt(const std::string& key, int defaultVal) const;
    // "" when the key is missing.
    std::string GetValueStr(const std::string& key) const;
    // The bag's shared empty array when the key is missing; a stored null
    // array pointer (const std::vector<int>*) or a bare nullptr reads back as null.
    const std::vector<int>* GetValueIntArr(const std::string& key) const;
    int Count() const { return static_cast<int>(_dict.size()); }

private:
    void AddBoxed(const std::string& key, std::any value);
    const std::any& Find(const std::string& key) const;
    static Error CastError(const std::string& key, const std::any& v);

    std::map<std::string, std::any> _dict;
    std::vector<int> emptyArr;
};

}  // namespace swish
