#pragma once
#include "foundation/MessageSink.h"

namespace swish {

// Messages in the game's message dialog, once its factory exists.
class DialogMessageSink : public MessageSink {
public:
    bool ShowMessage(const std::string& text) override;
};

}  // namespace swish
