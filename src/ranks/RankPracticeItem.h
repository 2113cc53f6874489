#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ranks/RankDataPracticeItem.h"
#include "ranks/RankDataStageItem.h"

namespace swish {

class GameObject;
class Image;
class Text;

// One row of a board: place, medal, avatar, name, score, age, and the
// highlight of the player's own row.
class RankPracticeItem : public Component {
public:
    Ref<Text> rankText, nameText, scoreText, timeText;
    Ref<Image> avatarIcon, crownIcon;
    Ref<GameObject> bg;      // own-row highlight
    Ref<GameObject> starIcon;  // shown beside the score on level-progress rows

    void InitWithData(const RankDataPracticeItem& row);
    // A row of the level-progress board: stars in the score's place, the
    // level reached under the name.
    void InitWithStage(const RankDataStageItem& row);

    // "u" and a number derived from the player id, for rows without a name.
    static std::string FallbackName(int64_t uid);
    // The age of a score made at time, seen at now: "" without a time; a
    // score stamped ahead of now (or a clock not yet set) counts as just made.
    static std::string AgeText(const std::optional<DateTime>& time, const DateTime& now);

private:
    void Fill(int32_t rank, int64_t uid, const std::string& uname, int32_t avatarId);
};

}  // namespace swish
