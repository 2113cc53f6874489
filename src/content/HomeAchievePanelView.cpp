/*
 * Lays out the achievements card and hands its live parts to the panel. Each of the first seven
 * catalogue entries gets a row whose icon is fixed here, while its title, description, progress
 * and stars are kept as references in a Row that the panel collects in catalogue order. The texts
 * start empty and are meant to be written through those references.
 */
#include "content/HomeAchievePanelView.h"

#include <algorithm>
#include <string>

#include "config/BSKGameConfig.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/HomeAchievePanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

using namespace palette;

HomeAchievePanel* HomeAchievePanelView::Build(GameObject* v) {
    // A taller screen lengthens the card; its rows stay under its top.
    Image* card = UIKit::Panel("card", v, {1000, 1330}, kPanel, {0, -85});
    UIKit::FollowHeight(card->rectTransform(), 1920);
    GameObject* c = UIKit::EdgeLayer("rows", card->gameObject(), {1000, 1330}, 1);
    UIKit::Label(c, "title", {0, 590}, {900, 100}, 66, "Achievements", Color::white(), true);
    auto* panel = v->AddComponent<HomeAchievePanel>();
    const auto& list = BSKGameConfig::AchievesConfig();
    const float rowH = 150, top = 460;
    for (size_t i = 0; i < list.size() && i < 7; ++i) {
        const AchieveConfig& cfg = list[i];
        // Steps of 150 leave 14 between rows of 136. The first sits at 460 and the seventh at 460
        // - 900 = -440, so its lower edge at -508 is still inside the card's half height of 665.
        const float y = top - rowH * static_cast<float>(i);
        GameObject* row = UIKit::Panel("row" + std::to_string(static_cast<int>(cfg.type)), c, {940, 136}, kInset, {0, y})
                              ->gameObject();
        HomeAchievePanel::Row r;
        r.type = cfg.type;
        const char* icon = cfg.icon.empty() ? "Sprites/ui/shop_tab_3" : cfg.icon.c_str();
        UIKit::Icon("icon", row, icon, 110, {-400, 0});
        r.title = UIKit::Label(row, "title", {-110, 34}, {460, 56}, 40, "", Color::white(), true,
                               TextAnchor::MiddleLeft);
        r.desc = UIKit::Label(row, "desc", {-110, -26}, {460, 50}, 30, "", kSoft, false, TextAnchor::MiddleLeft);
        Image* back = UIKit::Panel("barBack", row, {220, 26}, kGrey, {300, -40}, UIKit::kWhite);
        Image* bar = UIKit::Panel("bar", back->gameObject(), {220, 26}, kGreen, {}, UIKit::kWhite);
        // A filled image shows a share of itself, so progress can change without resizing the bar.
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        r.bar = bar;
        r.progress = UIKit::Label(row, "progress", {300, -2}, {220, 40}, 30, "", Color::white(), true);
        // Centres the stars on x = 300 whatever their number: three stand at 258, 300 and 342. The
        // cap of five must match the loop's, or a longer list would shift the group to the left.
        const float n = static_cast<float>(std::min<size_t>(cfg.subList.size(), 5));
        for (size_t s = 0; s < cfg.subList.size() && s < 5; ++s) {
            Image* star = UIKit::Icon("star" + std::to_string(s), row, "Sprites/ui/star", 36,
                                      {300 + 42.0f * (static_cast<float>(s) - (n - 1) / 2), 42});
            r.stars.push_back(star);
        }
        panel->rows.push_back(r);
    }
    return panel;
}

}  // namespace swish
