/*
 * Eases the box to its parent's origin, then lets closeCountdown decide what follows: at zero or
 * below the dialog stays until Close is called, above zero CloseLater destroys it. The count is
 * read when the slide ends, so setCountDown must come before that to start the self-closing.
 */
#include "menus/MessageDialog.h"

#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void MessageDialog::SetTitle(const std::string& str) {
    if (title) title->SetText(str);
}

void MessageDialog::SetContent(const std::string& content) {
    if (message) message->SetText(content);
}

void MessageDialog::setCountDown(int second) {
    closeCountdown = second;
    if (buttonClose) buttonClose->SetActive(second <= 0);
}

void MessageDialog::Close() { Destroy(gameObject()); }

void MessageDialog::Start() {
    GameObject* box = dialog ? dialog.get() : gameObject();
    Tweens::LocalMove(box->transform, Vector3::zero(), kSlideSeconds)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this] {
            if (closeCountdown > 0) StartRoutine(CloseLater());
        });
}

Routine MessageDialog::CloseLater() {
    // One second of real time, asked as game seconds at the current scale;
    // at scale 0 the next frame.
    float scale = Time::timeScale();
    // Game seconds shrink with the scale: at 0.5 this waits 0.5 game seconds, which last one real
    // second.
    if (scale > 0) co_await WaitSeconds(1.0f * scale);
    else co_await WaitNextFrame();
    Close();
}

}  // namespace swish
