#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Graphic;

// Keeps the alpha of the Graphic on its object equal to another Graphic's,
// so a caption fades with the picture under it.
class AlphaLink : public Component {
public:
    Ref<Graphic> source;
    void LateUpdate() override;
};

}  // namespace swish
