#include "menus/UIController.h"

#include "menus/MessageDialog.h"
#include "menus/PanelConfirm.h"
#include "platform/engine/Device.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

Ref<UIController> UIController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { UIController::instance.reset(); });

GameObject* Make(const std::string& templ, GameObject* parent) {
    if (templ.empty() || !Templates::Exists(templ)) return nullptr;
    GameObject* o = Templates::Instantiate(templ, parent);
    o->transform.localScale = Vector3::one();
    o->transform.localPosition = Vector3::zero();
    return o;
}
}  // namespace

void UIController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

void UIController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIController::FillScreen(GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>())
        rt->sizeDelta = {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

MessageDialog* UIController::ShowMsgDialog(const std::string& msg, int countDown) {
    return ShowMsgDialog(nullptr, msg, countDown);
}

MessageDialog* UIController::ShowMsgDialog(GameObject* parent, const std::string& msg, int) {
    GameObject* o = Make(msgDialog, parent);
    if (!o) return nullptr;
    auto* d = o->GetComponent<MessageDialog>();
    if (d) d->SetContent(msg);
    FillScreen(o);
    return d;
}

PanelConfirm* UIController::ShowConfirmDialog(GameObject* parent, const std::string& title, const std::string& msg,
                                              std::function<void()> onConfirm) {
    GameObject* o = Make(confirmDialog, parent);
    if (!o) return nullptr;
    auto* p = o->GetComponent<PanelConfirm>();
    if (!p) return nullptr;
    if (onConfirm) p->AddConfirmAction(std::move(onConfirm));
    p->setTitle(title);
    p->setContent(msg);
    FillScreen(o);
    return p;
}

PanelConfirm* UIController::ShowAdConfirmDialog(std::function<void()> onConfirm) {
    GameObject* o = Make(adConfirmDialog, nullptr);
    if (!o) return nullptr;
    auto* p = o->GetComponent<PanelConfirm>();
    if (!p) return nullptr;
    if (onConfirm) p->AddConfirmAction(std::move(onConfirm));
    FillScreen(o);
    return p;
}

}  // namespace swish
