/*
 * Floats a text up from a point in the world and fades it out: OnEnable places it, Update moves it
 * until it switches its own object off, and OnDisable restores alpha and timer so the object can
 * be shown again.
 */
#include "menus/TextAnimate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BSKShooter.h"
#include "shooting/RingShooter.h"
#include "shooting/ShootingPlay.h"

namespace swish {

void TextAnimate::Awake() { startPos = gameObject()->transform.position(); }

void TextAnimate::OnEnable() {
    Text* t = gameObject()->GetComponent<Text>();
    if (t) color = t->color;
    GameObject* anchor = pivot.get();
    if (!anchor)
        if (ShootingPlay* play = ShootingPlay::instance.get())
            if (RingShooter* r = play->Dunker()) anchor = r->ring.get();
    // Without any anchor, or without a main camera, the text keeps the position it already has.
    if (!anchor && shooter && !shooter->Baskets().empty()) anchor = shooter->Baskets().front().get();
    if (anchor)
        if (Camera* cam = Camera::main())
            gameObject()->transform.SetPosition(cam->WorldToScreenPoint(anchor->transform.position() + pivotOffset));
    if (rotate) gameObject()->transform.SetLocalEulerAngles({0, 0, -179});
}

void TextAnimate::Update() {
    const float dt = Time::deltaTime();
    timer += dt;
    Text* t = gameObject()->GetComponent<Text>();
    if (t && timer > fadeDelay) {
        // The fade goes by updates, not seconds: at fadeSpeed 1, alpha falls by 0.01 each update.
        if (t->color.a > 0.01f) t->color.a -= fadeSpeed * 0.01f;
        else gameObject()->SetActive(false);
    }
    Transform& tr = gameObject()->transform;
    tr.SetPosition(tr.position() + Vector3{0, dt * 100 * speed, 0});
    if (rotate) {
        float z = tr.localEulerAngles().z;
        // Angles above 180 become negative, so 181 turns into -179 and unwinds the short way to 0.
        if (z > 180) z -= 360;
        tr.SetLocalEulerAngles({0, 0, z - z * dt * 10});
    }
}

void TextAnimate::OnDisable() {
    if (Text* t = gameObject()->GetComponent<Text>()) t->color.a = 1;
    timer = 0;
}

}  // namespace swish
