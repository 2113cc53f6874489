#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace swish {

// A list of handlers (a button's onClick, a slider's onValueChanged).
// Handlers added or removed while it is being invoked take effect next time.
template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    int AddListener(Handler h) {
        handlers_.push_back({++nextId_, std::move(h)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) { handlers_.erase(it); return; }
    }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h.second) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace swish
