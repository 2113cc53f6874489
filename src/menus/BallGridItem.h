#pragma once
#include "config/BallConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Button;
class Image;
class PanelConfirm;
class Text;

// One ball of the store page: not owned (price), owned (use button) or in
// use (in-use mark); a selection frame when it is the ball previewed.
class BallGridItem : public Component {
public:
    static constexpr const char* kNotEnough = "Coins NOT Enough";

    Ref<Image> ballImage, coinImage, useImage, inuseImage, selectImage;
    Ref<Text> coinText;
    Ref<Button> btn;
    bool isInUsing = false;
    BallConfig itemData;

    void initGrid(const BallConfig& data);
    void SetInUse(bool isUse);
    void SetSelect(bool isSelect);
    int GetId() const { return itemData.id; }
    bool IsOwned() const;

    // A touch on the item: select it and preview it.
    void OnTouch();
    // The price button: the confirmation dialog, or the message when the
    // purse is short. Returns the dialog opened, if any.
    PanelConfirm* PressBuyBall();
    // The confirmed purchase. A ball already owned is refused, so a second
    // confirm (the dialog leaves its button reachable) charges nothing.
    void BuyBall();
    void UseBall();

    static std::string BuyText(int price);

private:
    void Message(const std::string& msg);
};

}  // namespace swish
