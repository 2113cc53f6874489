#pragma once
#include <string>

namespace swish {

// Shows a short message to the player; the dialogs live in the layers above,
// which hand an implementation down at start-up.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // False when nothing could show it (the caller then logs it).
    virtual bool ShowMessage(const std::string& text) = 0;
};

}  // namespace swish
