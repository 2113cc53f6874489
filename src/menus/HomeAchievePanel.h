#pragma once
#include <vector>

#include "config/AchieveType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Image;
class Text;

// The achievements view: one row per kind of the catalogue, showing the
// step the player works towards (the last one once all are reached), the
// progress from the achievement records and a star per step reached. The
// rows are refreshed each time the view opens.
class HomeAchievePanel : public Component {
public:
    struct Row {
        AchieveType type = AchieveType::ARCADE;
        Ref<Text> title, desc, progress;
        Ref<Image> bar;  // filled picture: progress towards the step's goal
        std::vector<Ref<Image>> stars;
    };
    std::vector<Row> rows;

    void OnEnable() override;
    void Refresh();
};

}  // namespace swish
