#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/services/WebResult.h"

namespace swish {

using WebFields = std::vector<std::pair<std::string, std::string>>;

// One request in flight, shared by the awaiting routine and the client.
struct WebTransfer {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;          // POST: form-encoded fields
    WebFields headers;         // extra request headers, name and value
    ObjectId owner;            // cancelled once this object is gone
    bool hasOwner = false;
    bool done = false;
    bool cancelled = false;
    WebResult result;
    void* handle = nullptr;    // the transport's own handle
};

}  // namespace swish
