#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// The ready-go count-down that opens play. Runs on real time, so it works
// whatever the time scale (0 included).
class BSKCountDownLayer : public Component {
public:
    Ref<Image> readyImg, goImg;
    Ref<Text> targetText;

    void OnEnable() override;

private:
    Routine Run();
};

}  // namespace swish
