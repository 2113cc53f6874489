/*
 * Animates a caption with a scale tween and a fade on its text, both on real time so a paused game
 * doesn't hold them.
 */
#include "level/LevelWinHint.h"

#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
void SetAlpha(Text& t, float a) {
    Color c = t.color;
    c.a = a;
    t.color = c;
}
}  // namespace

void LevelWinHint::Show() {
    gameObject()->SetActive(true);
    Text* t = text.get();
    if (!t) return;
    t->gameObject()->SetActive(true);
    // A Hide still fading must not take the new caption away.
    Tweens::Kill(t->gameObject());
    // Starts at 1.4 times its size and nearly clear, then settles to 1 while turning opaque.
    t->transform().localScale = Vector3::one() * 1.4f;
    SetAlpha(*t, 0.1f);
    Tweens::Scale(t->transform(), 1.0f, duration).SetUpdate(true);
    Tweens::Fade(*t, 1.0f, duration).SetUpdate(true);
}

void LevelWinHint::Hide() {
    Text* t = text.get();
    if (!t) return;
    // Stops a Show still running, whose fade would pull alpha towards 1 against this one.
    Tweens::Kill(t->gameObject());
    Tweens::Fade(*t, 0.0f, duration).SetUpdate(true).OnComplete([] { Log::Info("LevelWinHint.Hide faded out"); });
}

}  // namespace swish
