#include "platform/services/RatePopup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<RatePopup> RatePopup::instance;
static ProcessStateRegistrar resetRatePopup([] { RatePopup::instance.reset(); });

RatePopup& RatePopup::Get() {
    if (RatePopup* p = instance.get()) return *p;
    GameObject* go = GameObject::Create("RatePopup");
    DontDestroyOnLoad(go);
    RatePopup* p = go->AddComponent<RatePopup>();
    instance = p;
    return *p;
}

void RatePopup::Awake() {
    if (!instance) instance = this;
}

void RatePopup::Show(Callback cb) {
    Log::Info("RatePopup.Show");
    cb_ = std::move(cb);
    stars_ = 5;
    showing_ = true;
    if (GameObject* p = panel_.get()) p->SetActive(true);
}

void RatePopup::SetStars(int stars) { stars_ = std::clamp(stars, 1, 5); }

void RatePopup::Reply(Answer act) {
    if (!showing_) return;
    showing_ = false;
    if (GameObject* p = panel_.get()) p->SetActive(false);
    LogLine() << "RatePopup.Reply " << static_cast<int>(act) << " " << stars_;
    // Moved out first: the callback may open the popup again.
    Callback cb = std::move(cb_);
    cb_ = nullptr;
    if (cb) cb(act, stars_);
}

}  // namespace swish
