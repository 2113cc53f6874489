/*
 * Fills one row of the friends board, skipping a widget that isn't assigned.
 */
#include "ranks/FacebookRankItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void FacebookRankItem::SetRanking(int index) {
    // A medal needs both a place in the first three and a sprite for it: with two sprites loaded,
    // index 2 falls back to the text "3".
    const bool medal = index >= 0 && index < 3 && static_cast<size_t>(index) < rankSprites.size();
    if (Image* r = rankImage.get()) {
        if (medal) r->SetSprite(rankSprites[static_cast<size_t>(index)]);
        r->gameObject()->SetActive(medal);
    }
    if (Text* t = rankingText.get()) {
        t->SetText(std::to_string(index + 1));
        // The medal carries the place; the digits would sit on top of it.
        t->gameObject()->SetActive(!medal);
    }
}

void FacebookRankItem::SetScore(int32_t score) {
    if (Text* t = scoreText.get()) t->SetText(std::to_string(score));
}

void FacebookRankItem::SetName(const std::string& name) {
    if (Text* t = nameText.get()) t->SetText(name);
}

}  // namespace swish
