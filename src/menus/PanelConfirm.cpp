/*
 * Builds a confirmation dialog from the UIController's template and keeps a list of handlers, each
 * under a token, that PressConfirm runs in the order they were added. Callers must check
 * createInstance for null, then set the texts and handlers.
 */
#include "menus/PanelConfirm.h"

#include "menus/BSKSoundController.h"
#include "menus/UIController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
void ButtonSound() {
    if (auto* s = BSKSoundController::instance.get()) s->playButton();
}
}  // namespace

PanelConfirm* PanelConfirm::createInstance(GameObject* parentObj) {
    auto* ui = UIController::instance.get();
    if (!ui || ui->confirmDialog.empty() || !Templates::Exists(ui->confirmDialog)) return nullptr;
    GameObject* o = Templates::Instantiate(ui->confirmDialog, parentObj);
    auto* p = o->GetComponent<PanelConfirm>();
    if (!p) return nullptr;
    p->isDeleteOnClose = true;
    o->transform.localScale = Vector3::one() * 0.6f;
    o->transform.localPosition = Vector3::zero();
    return p;
}

void PanelConfirm::setTitle(const std::string& t) {
    if (title) title->SetText(t);
}

void PanelConfirm::setContent(const std::string& c) {
    if (content) content->SetText(c);
}

int PanelConfirm::AddConfirmAction(std::function<void()> handler) {
    // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
    // newer handler.
    OnConfirmAction.push_back({++nextToken_, std::move(handler)});
    return nextToken_;
}

void PanelConfirm::RemoveConfirmAction(int token) {
    for (auto it = OnConfirmAction.begin(); it != OnConfirmAction.end(); ++it)
        if (it->first == token) {
            OnConfirmAction.erase(it);
            return;
        }
}

void PanelConfirm::PressConfirm() {
    ButtonSound();
    // Loops over a copy, because a handler may add or remove handlers and that would invalidate
    // iterators into OnConfirmAction. A handler removed during the loop still runs this time.
    auto handlers = OnConfirmAction;
    for (auto& h : handlers)
        if (h.second) h.second();
    gameObject()->SetActive(false);
}

void PanelConfirm::Close() {
    ButtonSound();
    gameObject()->SetActive(false);
    if (isDeleteOnClose) Destroy(gameObject());
}

}  // namespace swish
