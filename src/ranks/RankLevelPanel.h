#pragma once
#include <cstdint>
#include <string>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class ScrollRect;

// The board of the current chapter level as a horizontal strip, scrolled
// so that the player's own row sits at its left edge as far as it can.
class RankLevelPanel : public Component {
public:
    Ref<ScrollRect> scrollView;
    Ref<GameObject> content;
    std::string itemPre;
    Ref<GameObject> loadingNode;
    int32_t level = 1;
    int32_t itemWidth = 160;

    void InitLevel(int32_t l);
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void NotifyRankReceive(DelegateNoti::Param p);

    void Request();
    void Rebuild();

    // Horizontal offset of content for n rows in a view w wide with the
    // own row at position p (from 0): -p rows, but never past the last.
    static float ScrollTarget(float w, int n, int itemWidth, int p);

private:
    Routine ScrollAfterFrame(float x);
};

}  // namespace swish
