/*
 * Copies the player's data, the current chapter and the lock states onto the home's labels each
 * frame. It polls instead of listening for changes, so each write is guarded by a comparison with
 * what is already shown.
 */
#include "content/HomeLabels.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "config/ChapterConfig.h"
#include "data/DataPlayer.h"
#include "level/LevelController.h"
#include "menus/MenuController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// An unassigned or destroyed label is skipped, so a home may leave some of them out.
void Set(const Ref<Text>& t, const std::string& v) {
    if (Text* x = t.get(); x && x->text != v) x->text = v;
}
}  // namespace

void HomeLabels::Update() {
    const DataPlayer& p = DataPlayer::getInstance();
    Set(nameText, p.Uname().empty() ? std::string("Player") : p.Uname());
    Set(gemText, std::to_string(p.NumGem()));
    Set(coinText, std::to_string(p.NumCoin()));
    if (chapterText) {
        LevelController* lc = LevelController::instance.get();
        const LevelConfig* cfg = lc ? lc->LevelCfg() : nullptr;
        const ChapterConfig* ch = cfg ? BSKGameConfig::GetChapterConfig(cfg->chapter) : nullptr;
        // The text is cleared when the controller, its level or the chapter is missing, so no old
        // chapter stays on show.
        Set(chapterText, ch ? "Chapter " + std::to_string(cfg->chapter) + "  " + ch->name : std::string());
    }
    for (auto& [mark, code] : lockMarks)
        if (GameObject* m = mark.get()) {
            const bool locked = MenuController::isModeLocked(code);
            // The mark's own flag is compared, not its visibility in the hierarchy, so a hidden
            // parent does not cause repeated calls.
            if (m->activeSelf() != locked) m->SetActive(locked);
        }
}

}  // namespace swish
