/*
 * Fills the achievement rows by matching each row's type to its catalogue entry and its progress
 * record; a missing record counts as 0.
 */
#include "menus/HomeAchievePanel.h"

#include <algorithm>
#include <string>

#include "config/BSKGameConfig.h"
#include "data/DataAchieve.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void HomeAchievePanel::OnEnable() { Refresh(); }

void HomeAchievePanel::Refresh() {
    const auto& catalogue = BSKGameConfig::AchievesConfig();
    for (Row& r : rows) {
        const AchieveConfig* cfg = nullptr;
        for (const auto& c : catalogue)
            if (c.type == r.type) cfg = &c;
        if (!cfg || cfg->subList.empty()) continue;
        const DataAchieveItem* item = DataAchieve::getInstance().getItem(r.type);
        const int progress = item ? item->progress : 0;
        int reached = 0;
        // With goals 10, 50 and 100, a progress of 60 reaches 2 steps, so the row shows the third:
        // 60/100, a bar of 0.6 and two bright stars. At 100 all 3 are reached and the index is
        // held at the last step.
        for (const auto& s : cfg->subList) reached += progress >= s.goal;
        const auto& step = cfg->subList[static_cast<size_t>(std::min<int>(reached, static_cast<int>(cfg->subList.size()) - 1))];
        const bool done = reached >= static_cast<int>(cfg->subList.size());
        if (r.title) r.title->text = step.title;
        if (r.desc) r.desc->text = done ? "All steps complete" : step.desc;
        if (r.progress) r.progress->text = std::to_string(std::min(progress, step.goal)) + "/" + std::to_string(step.goal);
        // A goal of zero or less fills the bar instead of dividing by it.
        if (r.bar) r.bar->SetFillAmount(step.goal > 0 ? std::clamp(progress / static_cast<float>(step.goal), 0.0f, 1.0f) : 1.0f);
        for (size_t i = 0; i < r.stars.size(); ++i)
            if (Image* s = r.stars[i].get())
                s->color = static_cast<int>(i) < reached ? Color::white() : Color{0.55f, 0.6f, 0.75f, 0.45f};
    }
}

}  // namespace swish
