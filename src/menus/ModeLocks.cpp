/*
 * Holds modes back until enough levels are on record, and shows the player why. CheckLocked ties
 * the parts together: it tests the limit, then ShowLockedLevel fills the panel and starts the
 * pointing hand.
 */
#include "menus/ModeLocks.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "data/DataLevels.h"
#include "menus/PanelLocked.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

bool ModeLocks::isModeLocked(int modeCode) {
    // With a limit of 10, nine entries keep the mode locked and ten open it; a limit of 0 locks
    // nobody out.
    const int passed = static_cast<int>(DataLevels::getInstance().items.size());
    return passed < BSKGameConfig::getStageLimit(modeCode);
}

bool ModeLocks::CheckLocked(int mode) {
    if (!isModeLocked(mode)) return false;
    ShowLockedLevel(BSKGameConfig::getStageLimit(mode));
    return true;
}

void ModeLocks::ShowLockedLevel(int level) {
    if (GameObject* g = r_.panelLocked.get()) g->SetActive(true);
    r_.levelLocked = level;
    if (auto* p = r_.panelLocked ? r_.panelLocked->GetComponent<PanelLocked>() : nullptr) p->SetLevel(level);
    if (r_.lockedHint) {
        std::string t = "Pass Level $1$ to Unlock";
        // The template must contain "$1$", as replace throws when find comes back empty-handed.
        // Level 12 gives "Pass Level 12 to Unlock".
        t.replace(t.find("$1$"), 3, std::to_string(r_.levelLocked));
        r_.lockedHint->text = t;
    }
    ShowImagePointer();
}

void ModeLocks::CloseLocked() {
    if (GameObject* g = r_.panelLocked.get()) g->SetActive(false);
}

void ModeLocks::ShowImagePointer() {
    Image* p = r_.imagePointer.get();
    if (!p) return;
    // A hint still running ends where it rests, so the bob starts from there.
    Tweens::Kill(p->gameObject(), true);
    // The last run faded the hand to 0, so without this it would stay invisible.
    Color c = p->color;
    c.a = 1;
    p->color = c;
    Transform& t = p->transform();
    t.localScale = {1, t.localScale.y, t.localScale.z};
    auto& sx = Tweens::CreateSequence();
    for (float to : {0.9f, 1.0f, 0.9f, 1.0f}) sx.Append(Tweens::ScaleX(t, to, 0.5f));
    // All three sequences carry the same target, which lets the Kill above end them together.
    sx.SetTarget(p->gameObject());
    RectTransform* rt = p->rectTransform();
    // Read after the Kill, so it is a resting position: from 100 the hand goes to 110, 100, 110,
    // 100.
    const float base = rt->anchoredPosition().y;
    auto& my = Tweens::CreateSequence();
    for (float to : {10.0f, 0.0f, 10.0f, 0.0f}) my.Append(Tweens::AnchorPosY(*rt, base + to, 0.5f));
    my.SetTarget(p->gameObject());
    auto& fade = Tweens::CreateSequence();
    // Matches the four half-second steps of the other sequences, so the fade begins as they end;
    // change them together.
    fade.AppendInterval(2.0f);
    fade.Append(Tweens::Fade(*p, 0, 0.5f));
    fade.SetTarget(p->gameObject());
}

}  // namespace swish
