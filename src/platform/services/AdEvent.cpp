#include "platform/services/AdEvent.h"

namespace swish {

void AdEvent::Add(AdHandler handler) { handlers_.push_back(std::move(handler)); }

void AdEvent::Remove(const AdHandler& handler) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
        if (it->sameAs(handler)) { handlers_.erase(it); return; }
}

void AdEvent::Invoke(const AdEventArgs& args) const {
    // A copy: a handler may change this list or release the ad that owns it.
    const std::vector<AdHandler> snapshot = handlers_;
    for (const AdHandler& h : snapshot)
        if (h.alive()) h(args);
}

}  // namespace swish
