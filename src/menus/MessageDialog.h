#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// A message box that slides in; with a countdown it closes itself one
// second of real time after the slide, otherwise its close button shows.
class MessageDialog : public Component {
public:
    Ref<GameObject> dialog;  // the box that slides in
    Ref<Text> title, message;
    Ref<GameObject> buttonClose;
    int32_t closeCountdown = 0;  // seconds

    static constexpr float kSlideSeconds = 0.5f;

    void SetTitle(const std::string& str);
    void SetContent(const std::string& content);
    void setCountDown(int second);
    void Close();

    void Start() override;

private:
    Routine CloseLater();
};

}  // namespace swish
