#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/Tween.h"

namespace swish {

class CanvasGroup;
class Graphic;
class Material;
class Object;
class RectTransform;
class Transform;

// Factories and control of the running tweens. Tweens are driven once per
// frame by a hidden runner object made on first use (TweenRunner); a tween
// made during a frame starts advancing on the next one.
class Tweens {
public:
    // Transforms (world or local position, scale, rotation in degrees).
    static Tween& Move(Transform& t, Vector3 to, float duration);
    static Tween& MoveX(Transform& t, float to, float duration);
    static Tween& MoveY(Transform& t, float to, float duration);
    static Tween& LocalMove(Transform& t, Vector3 to, float duration);
    static Tween& LocalMoveX(Transform& t, float to, float duration);
    static Tween& LocalMoveY(Transform& t, float to, float duration);
    static Tween& LocalMoveZ(Transform& t, float to, float duration);
    static Tween& Scale(Transform& t, Vector3 to, float duration);
    static Tween& Scale(Transform& t, float to, float duration);
    static Tween& ScaleX(Transform& t, float to, float duration);
    static Tween& ScaleY(Transform& t, float to, float duration);
    static Tween& Rotate(Transform& t, Vector3 eulerTo, float duration);
    static Tween& LocalRotate(Transform& t, Vector3 eulerTo, float duration);

    // UI: alpha and colour of an Image or Text, a group's alpha, the
    // anchored position of a RectTransform.
    static Tween& Fade(Graphic& g, float alphaTo, float duration);
    static Tween& Fade(CanvasGroup& g, float alphaTo, float duration);
    static Tween& ColorTo(Graphic& g, Color to, float duration);
    static Tween& AnchorPos(RectTransform& r, Vector2 to, float duration);
    static Tween& AnchorPosX(RectTransform& r, float to, float duration);
    static Tween& AnchorPosY(RectTransform& r, float to, float duration);

    // Any value through a getter and a setter. Give SetTarget() the
    // component the setter touches so the tween dies with it.
    static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
    static Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    // A tween that changes nothing (a timer with callbacks).
    static Tween& Delay(float duration);

    static Sequence& CreateSequence();

    // Control. Kill by target kills every tween whose target (or linked
    // target) is that object or a component of it; returns how many.
    static Tween* Find(uint64_t id);
    static bool IsActive(uint64_t id);
    static void Kill(uint64_t id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

    // One step of every tween: dt of game time and of real time (seconds).
    // The runner calls it each frame; tests and tools may call it directly.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Takes ownership of a tween made elsewhere (custom tween classes);
    // ownTarget is the object it animates (nullptr: none).
    static Tween& Adopt(std::unique_ptr<Tween> tween, Object* ownTarget = nullptr);

private:
    friend class Sequence;
    static std::unique_ptr<Tween> Detach(Tween& tween);
    static bool Matches(const Tween& t, const Object* target);
};

}  // namespace swish
