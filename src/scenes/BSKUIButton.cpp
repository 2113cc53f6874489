/*
 * Forwards pointer events on its own object to the current shooter: down starts the shot, up ends
 * it and exit cancels it. With no shooter present an event is only logged.
 */
#include "scenes/BSKUIButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "scenes/BSKEventTriggerListener.h"
#include "shooting/BSKShooter.h"

namespace swish {

void BSKUIButton::Awake() {
    BSKEventTriggerListener* l = BSKEventTriggerListener::Get(gameObject());
    // The callbacks hold a plain pointer to this button; the listener sits on the same object.
    l->onDown = [this](GameObject*) { shootBtnDown(); };
    l->onUp = [this](GameObject*) { shootBtnUp(); };
    l->onExit = [this](GameObject*) { shootBtnCancel(); };
}

void BSKUIButton::shootBtnDown() {
    Log::Info("shootBtnDown");
    if (BSKShooter* s = BSKShooter::shooter.get()) s->shootBtnClickStart();
}

void BSKUIButton::shootBtnUp() {
    Log::Info("shootBtnUp");
    if (BSKShooter* s = BSKShooter::shooter.get()) s->shootBtnClickEnd();
}

void BSKUIButton::shootBtnCancel() {
    Log::Info("shootBtnCancel");
    if (BSKShooter* s = BSKShooter::shooter.get()) s->shootBtnClickCancel();
}

}  // namespace swish
