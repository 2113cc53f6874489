/*
 * Shows one mode's best score and lock state on its home button and passes touches on to
 * HomeEntry. OnEnable fills the texts and calls Update, so the lock is right at once; Update then
 * follows it each frame.
 */
#include "menus/ButtonHome.h"

#include "data/DataBestScore.h"
#include "menus/HomeEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void ButtonHome::OnEnable() {
    const int code = static_cast<int>(singleMode);
    levelLimit = HomeEntry::StageLimit(code);
    // The condition stays readable beside the lock: a player sees what
    // opens the mode without having to touch it first.
    if (Text* t = textLock.get()) {
        // Kept from the first opening, because SetText below overwrites the marker. With a limit
        // of 12, "$1$" becomes "12", and a later opening can fill in a new limit.
        if (lockTemplate_.empty()) lockTemplate_ = t->text;
        std::string s = lockTemplate_;
        if (size_t at = s.find("$1$"); at != std::string::npos) s.replace(at, 3, std::to_string(levelLimit));
        t->SetText(s);
    }
    if (Text* t = textHighScore.get()) t->SetText(std::to_string(DataBestScore::getInstance().getBestScore(code)));
    Log::Info("ButtonHome.RefreshStars " + SingleModeName(singleMode));
    Update();
}

void ButtonHome::Update() {
    isLocked = HomeEntry::isModeLocked(static_cast<int>(singleMode));
    // Touches the node only when the state differs.
    if (GameObject* n = nodeLock.get())
        if (n->activeSelf() != isLocked) n->SetActive(isLocked);
}

void ButtonHome::OnClick() { HomeEntry::StartSingleMode(singleMode); }

void ButtonHome::ShowLockHint() {
    if (GameObject* icon = iconLock.get()) {
        Transform& tr = icon->transform;
        Sequence& s = Tweens::CreateSequence();
        // The three turns run in sequence, 0.6 seconds in all, and end upright.
        s.Append(Tweens::LocalRotate(tr, {0, 0, 6}, 0.2f))
            .Append(Tweens::LocalRotate(tr, {0, 0, -6}, 0.2f))
            .Append(Tweens::LocalRotate(tr, {0, 0, 0}, 0.2f));
    }
    HomeEntry::ShowLockedPanel(levelLimit);
}

}  // namespace swish
