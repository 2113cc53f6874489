#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The rate-the-app popup: one to five stars and three answers. A
// process-wide component; Show() opens its panel and the callback gets the
// player's answer once.
class RatePopup : public Component {
public:
    enum class Answer { RATE = 0, LATER = 1, NEVER = 2 };
    using Callback = std::function<void(Answer act, int star)>;

    static Ref<RatePopup> instance;
    // The instance, creating the "RatePopup" object when there is none.
    static RatePopup& Get();

    void Awake() override;

    void Show(Callback cb);
    bool isShowing() const { return showing_; }
    int stars() const { return stars_; }
    void SetStars(int stars);  // 1..5
    // The three buttons: each closes the popup and answers once.
    void PressRate() { Reply(Answer::RATE); }
    void PressLater() { Reply(Answer::LATER); }
    void PressNever() { Reply(Answer::NEVER); }
    // The panel's root, active while showing (built when the popup wakes).
    GameObject* panel() const { return panel_.get(); }

private:
    void Reply(Answer act);
    Callback cb_;
    bool showing_ = false;
    int stars_ = 5;
    Ref<GameObject> panel_;
};

}  // namespace swish
