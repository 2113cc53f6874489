#pragma once
#include "config/AvatarConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GenericDictionary;
class Image;

// One avatar of the picker: framed when it is the player's; a touch uses it.
class AvatarGridItem : public Component {
public:
    Ref<Image> imageIcon, selectImage;
    bool isInUsing = false;
    AvatarConfig avatarCfg;
    bool isRewardedAdFinished = false;

    void initGrid(int cfgId);
    void SetInUse(bool isUse);
    void Use();
    void watchAd();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();

private:
    void UpdateStatus();
    void OnAvatarUse(const GenericDictionary* param);
    Routine AfterClose();
};

}  // namespace swish
