/*
 * Fills one target line from a stored target config and the running play. Init() stores the config
 * and clears the line, and Refresh() writes the text and check mark from current values. Refresh()
 * also runs when the object is enabled or progress is switched, but nothing here polls, so a line
 * already showing needs another call to follow the score.
 */
#include "level/LevelStartTargetItem.h"

#include <string>

#include "config/LevelConfig.h"
#include "level/LevelController.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"

namespace swish {

std::optional<int> LevelStartTargetItem::CurrentValue(int targetCode) {
    // A missing controller reads as 0, a valid value, while nullopt is kept for codes this line
    // cannot show.
    const GameController* gc = GameController::instance.get();
    switch (targetCode) {
        case LevelConfig::LEVEL_TARGET_SCORE: return gc ? gc->score : 0;
        case LevelConfig::LEVEL_TARGET_GOAL: {
            const LevelController* lc = LevelController::instance.get();
            return lc ? lc->_goalNum : 0;
        }
        case LevelConfig::LEVEL_TARGET_COMBO: return gc ? gc->maxCombo : 0;
        case LevelConfig::LEVEL_TARGET_CLEAR: return gc ? gc->numClear : 0;
        default: return std::nullopt;
    }
}

std::string LevelStartTargetItem::TargetText(int targetCode, int amount) {
    const std::string n = std::to_string(amount);
    switch (targetCode) {
        case LevelConfig::LEVEL_TARGET_SCORE: return "Score " + n + " points";
        case LevelConfig::LEVEL_TARGET_GOAL: return "Goal " + n + " balls";
        case LevelConfig::LEVEL_TARGET_COMBO: return "Make " + n + " combo";
        case LevelConfig::LEVEL_TARGET_CLEAR: return "Make " + n + " clean goals";
        default: return "";
    }
}

void LevelStartTargetItem::Awake() {
    if (iconCheck) iconCheck->SetActive(false);
}

void LevelStartTargetItem::OnEnable() { Refresh(); }

void LevelStartTargetItem::Init(const LevelTargetConfig& targetCfg, bool progress) {
    targetConfig = targetCfg;
    if (GameObject* p = parentCollects.get())
        for (const auto& c : p->children()) Destroy(c.get());
    // Hidden first because Refresh() shows textContent again only for a code it knows; otherwise
    // the old target's text would remain.
    if (textTitle) textTitle->gameObject()->SetActive(false);
    if (textContent) textContent->gameObject()->SetActive(false);
    if (nodeCollects) nodeCollects->SetActive(false);
    showProgress = progress;
    Refresh();
}

void LevelStartTargetItem::ShowProgress(bool on) {
    showProgress = on;
    Refresh();
}

void LevelStartTargetItem::Refresh() {
    // OnEnable() may come before Init(), when there is no target to show yet.
    if (!targetConfig) return;
    const int code = targetConfig->targetId;
    const int amount = targetConfig->targetNum;
    const std::optional<int> current = CurrentValue(code);
    if (!current) return;
    std::string text = TargetText(code, amount);
    // A target of 100 points with 40 scored reads "Score 100 points(40/100)".
    if (showProgress) text += "(" + std::to_string(*current) + "/" + std::to_string(amount) + ")";
    if (textContent) {
        textContent->SetText(text);
        textContent->gameObject()->SetActive(true);
    }
    if (iconCheck) iconCheck->SetActive(*current >= amount);
}

}  // namespace swish
