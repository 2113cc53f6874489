#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// One friend on the friends board.
class FacebookRankItem : public Component {
public:
    Ref<Image> headImage, rankImage;
    Ref<Text> nameText, scoreText, rankingText;
    std::vector<std::string> rankSprites;  // medals of places 1 to 3

    // index from 0: a medal for the first three, the place as text.
    void SetRanking(int index);
    void SetScore(int32_t score);
    void SetName(const std::string& name);
};

}  // namespace swish
