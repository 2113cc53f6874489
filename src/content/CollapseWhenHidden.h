#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// On a panel box whose row `optional` may be hidden: while it is, the rows
// below it move up into its place and the box closes the gap from the
// bottom, so no empty band is left (the box keeps its centre).
class CollapseWhenHidden : public Component {
public:
    Ref<GameObject> optional;
    std::vector<Ref<GameObject>> below;  // moved up by the gap
    float gap = 0;                       // canvas units

    void LateUpdate() override;

private:
    bool collapsed_ = false;
};

}  // namespace swish
