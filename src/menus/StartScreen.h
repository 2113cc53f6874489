#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// Waits for the configuration catalogue, polling every 0.1 s of real time,
// then loads levelName asynchronously.
class StartScreen : public Component {
public:
    std::string levelName = "Menu";
    Ref<Text> text;

    static constexpr float kPollSeconds = 0.1f;

    void Start() override;

private:
    Routine Poll();
};

}  // namespace swish
