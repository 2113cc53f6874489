#pragma once
#include <functional>
#include <string>

#include "foundation/MessageSink.h"

namespace swish {

// What CommonUtil's helpers ask of the layers above: a message dialog, the
// rate popup and whether the server allows it, and where the level scene
// learns which level to load. The defaults show nothing and keep nothing,
// which is what a run without those layers (a test, a tool) wants.
class UtilHost : public MessageSink {
public:
    using RateCallback = std::function<void(int act, int star)>;
    bool ShowMessage(const std::string& text) override;  // logs it
    virtual bool IsPromRate() const { return false; }
    virtual void ShowRatePopup(RateCallback) {}
    virtual void SetLastPlayedLevel(int) {}
};

}  // namespace swish
