#pragma once

namespace swish {

class Transform;

// A short bounce that draws the eye to a changed figure: 1.18, 1, 1.1, 1,
// 0.2 s each step; a pulse still running starts over.
class FigurePulse {
public:
    static void Play(Transform& t);
};

}  // namespace swish
