#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shooting/BSKShooter.h"

namespace swish {

// A score text that rises from the ring and fades.


class TextAnimate : public Component {
public:
    Ref<GameObject> pivot;  // the anchor; else the current game's ring, else the shooter's basket
    Vector3 pivotOffset;
    bool rotate = false;
    float speed = 1, fadeSpeed = 1;
    Color color = Color::white();
    Vector3 startPos;
    float timer = 0;
    float fadeDelay = 0.4f;
    Ref<BSKShooter> shooter;  // the older modes: their first basket is the anchor

    void SetShooter(BSKShooter* s) { shooter = s; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace swish
