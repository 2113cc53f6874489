/*
 * Turns linear tween progress into eased progress with one closed formula per curve. Evaluate
 * settles both ends first, then picks the formula by enum value; the three bounce curves share
 * OutBounce, which is mirrored or halved to fit. Name looks the curve up in a table that follows
 * the enum's order. No call leaves state behind, so the same input gives the same result in
 * whatever order tweens ask.
 */
#include "platform/engine/tween/Easing.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace swish {

namespace {

// Sets how far the Back curves overshoot: with 1.70158, InBack dips to about -0.1 before it rises.
constexpr float kBack = 1.70158f;
// InOutBack draws each half at half height, so it needs a stronger factor: about 2.595 dips to
// -0.2, which halves to -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. As n equals d * d, the first reaches 1 at t = 1 / d; the
// second is centred on 1.5 / d, so its edges add 0.25 to the floor of 0.75. Change one constant
// and the arcs no longer join.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends must be exact, and not every formula gives that: InExpo at 0 would yield 2^-10,
    // about 0.001. Out-of-range t is clamped here too, which keeps the square roots of the Circ
    // curves real.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The second half mirrors the first: t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875, as t = 0.25
        // gives 0.125.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: {
            // The sine takes t * 10, so one swing lasts 0.3 of the tween. The 10.75 shift puts the
            // sine at -1 when t = 1, where the curve lands on 1.
            const float c4 = 2 * pi / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            const float c4 = 2 * pi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1 in both branches, so both give 0.5 and the halves join.
            const float c5 = 2 * pi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum value, so the order must match Ease exactly.
    static const char* names[] = {
        "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart",
        "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce"};
    // As unsigned, a negative value becomes a huge index, so one comparison covers both bounds.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace swish
