#pragma once
#include <string>
#include <vector>

#include "foundation/TimeSpan.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class ChallengeItem;
class GameObject;
class GenericDictionary;
class GiftBoxNode;
class RectTransform;
class ScrollRect;
class Text;

// The day's challenges over the home: five rows until the day's gift is
// taken, all ten after; the time left until the set is renewed; the gift
// box that opens two boosters once five challenges are done.
class ChallengePanel : public Component {
public:
    static constexpr float kRowHeight = 130;
    static constexpr const char* kMustComplete = "Must complete all challenges";
    static constexpr const char* kAlreadyClaimed = "Already Claimed";

    Ref<ScrollRect> scrollView;
    Ref<RectTransform> content;
    std::string itemPre = "ui_challenge_item";
    Ref<GameObject> bg1, bg2;
    std::vector<Ref<GiftBoxNode>> giftNodes;
    Ref<Text> cdText;
    std::vector<Ref<ChallengeItem>> items;

    void OnEnable() override;
    void OnDisable() override;

    void reCreateList();
    void RefreshGift();
    void ClaimGift(int level);
    void Close();
    // Moves the list so row idx is at the top, as far as the list allows;
    // over durationMs milliseconds, or at once for 0.
    void ScrollTo(int idx, int durationMs = 0);
    // Once a second: the time left on the day's set; a new list at 0.
    void UpdateCountDown();
    // "07:04:09": whole hours, minutes and seconds, two digits at least.
    static std::string FormatLeft(TimeSpan left);

private:
    void NotifyRefresh(const GenericDictionary* param);
    Routine CountDownLoop();
};

}  // namespace swish
