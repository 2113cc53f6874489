#pragma once
#include <cstdint>
#include <string>

#include "data/DataChallengeItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Image;
class Text;

// One row of the challenge panel: what to do with its progress, the gems
// it pays, and a go-to, claim or claimed control by its state.
class ChallengeItem : public Component {
public:
    Ref<Text> textTitle, textNumReward;
    Ref<Image> icon;
    Ref<GameObject> buttonClaim, nodeGoto, nodeClaimed, nodeProgress;
    // Where claimed gems start their flight (the claim control when unset),
    // and the layer they fly in when the home has no overlay of its own.
    Ref<GameObject> flyLayer;

    int64_t _itemId = 0;
    DataChallengeItem _data;

    static constexpr float kGemFlyScale = 1.6f;

    void InitWithId(int64_t id);
    void Refresh();
    void Goto();
    void Claim();

    // The row's text without its progress, by the challenge's type.
    static std::string TitleText(const DataChallengeItem& d);
    static std::string TypeName(int type);
    // Where the go-to of a level challenge leads: the challenged level when
    // it is open, else the highest open one.
    static int GotoLevel(int cfgId);
    // The level a dunk play challenge leads to: the highest open level
    // played by dunking, else the highest open one.
    static int DunkLevel();
};

}  // namespace swish
