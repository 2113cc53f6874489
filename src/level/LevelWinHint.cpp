/*
 * Shows the caption and the praise word at a pass and later fades the caption. Show() reads stars
 * and clock from the level controller at the moment it is called, so the play's result must be set
 * by then.
 */
#include "level/LevelWinHint.h"

#include <algorithm>

#include "config/LevelConfig.h"
#include "level/LevelController.h"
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

std::string LevelWinHint::PraiseFor(int stars, const std::vector<std::string>& words) {
    // Stars beyond the list get its last word: with three words, 5 stars give the third. No stars
    // or no words give "", which makes Show() hide the praise.
    if (stars < 1 || words.empty()) return "";
    return words[static_cast<size_t>(std::min<int>(stars, static_cast<int>(words.size())) - 1)];
}

void LevelWinHint::Show() {
    gameObject()->SetActive(true);
    const LevelController* lc = LevelController::instance.get();
    const bool timeUp = lc && lc->_levelCfg && lc->isTimeLimit() && lc->TimeCdMs() <= 0;
    if (Text* p = praise.get()) {
        p->text = PraiseFor(lc ? lc->_star : 0, praises);
        p->gameObject()->SetActive(!p->text.empty());
    }
    Text* t = text.get();
    if (!t) return;
    t->text = timeUp ? timeUpCaption : clearCaption;
    t->gameObject()->SetActive(true);
    // A Hide still fading must not take the new caption away.
    Tweens::Kill(t->gameObject());
    // Starts large and nearly clear, then settles to normal size and full brightness over the same
    // duration.
    t->transform().localScale = Vector3::one() * 1.4f;
    SetAlpha(*t, 0.1f);
    Tweens::Scale(t->transform(), 1.0f, duration).SetUpdate(true);
    Tweens::Fade(*t, 1.0f, duration).SetUpdate(true);
}

void LevelWinHint::Hide() {
    Text* t = text.get();
    if (!t) return;
    Tweens::Kill(t->gameObject());
    Tweens::Fade(*t, 0.0f, duration).SetUpdate(true).OnComplete([] { Log::Info("LevelWinHint.Hide faded out"); });
}

}  // namespace swish
