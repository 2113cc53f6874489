#pragma once
#include <vector>

#include "platform/services/AdHandler.h"

namespace swish {

// A subscriber list of one ad object's event. Invoke walks a copy, so a
// handler may add or remove handlers, or drop the ad object itself.
class AdEvent {
public:
    void Add(AdHandler handler);
    void Remove(const AdHandler& handler);  // the first matching one, as C# events
    void Clear() { handlers_.clear(); }
    void Invoke(const AdEventArgs& args = {}) const;
    size_t size() const { return handlers_.size(); }

private:
    std::vector<AdHandler> handlers_;
};

}  // namespace swish
