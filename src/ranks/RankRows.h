#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// The row list under a board's content object.
class RankRows {
public:
    // Removes every row at once from view (the objects go at frame end).
    static void Clear(GameObject* content);
    // A row from the template under content, at pos in content's units.
    static GameObject* Add(GameObject* content, const std::string& templateName, Vector2 pos);
    // The rows still shown (not removed).
    static int Count(const GameObject* content);
    // Sizes content along one axis to hold the rows, so its scroll view
    // stops at the last one.
    static void FitHeight(GameObject* content, float height);
    static void FitWidth(GameObject* content, float width);
};

}  // namespace swish
