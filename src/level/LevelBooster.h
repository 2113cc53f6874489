#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GenericDictionary;
class Image;
class PanelGetBooster;
class Text;

// One booster button of the level start and target panels: shows the
// item's count, switches the booster on or off for the coming level (kept
// in the preferences, so it survives a restart) and opens the booster panel
// when none are owned.
class LevelBooster : public Component {
public:
    Ref<Image> button;  // shows "Sprites/ui/item_" + id
    Ref<GameObject> iconCheck, iconAdd, nodeNum;
    Ref<Text> textNum;

    int32_t ItemId() const { return _itemId; }
    bool IsUse() const { return _isUse; }
    int32_t Num() const { return _num; }

    void InitWithId(int32_t itemId, PanelGetBooster* panelGetBooster);
    void Touch();
    void RefreshStatus();

    void Start() override;
    void OnDestroy() override;

private:
    void OnItemAdd(const GenericDictionary* param);

    int32_t _itemId = 0;
    int32_t _num = 0;
    bool _isUse = false;
    Ref<PanelGetBooster> _panelGetBooster;
    bool listening_ = false;
};

}  // namespace swish
