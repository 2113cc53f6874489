#pragma once

namespace swish {

// Curves a tween runs through; the names follow the usual Penner set.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every
    // curve, Back and Elastic overshoot in between.
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);
};

}  // namespace swish
