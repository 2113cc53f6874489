#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// Coins polled twice a second of real time.
class CoinBar : public Component {
public:
    Ref<Text> coinText;

    void Start() override;
    void Show();

private:
    Routine Poll();
};

}  // namespace swish
