#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// A ball-count label: "-3" for three balls taken away.
class SubBallsCount : public Component {
public:
    Ref<Text> textNum;
    void setNum(int n);
};

}  // namespace swish
