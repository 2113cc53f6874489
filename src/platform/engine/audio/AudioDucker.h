#pragma once

namespace swish {

// Lowers the music under the effects: while an effect sounds, the music's
// gain sits `depthDb` down; it slides down over `attack` seconds when an
// effect starts and back up over `release` after the last one ends, so the
// music never jumps. Overlapping effects hold it down until the last ends.
class AudioDucker {
public:
    float depthDb = -6;
    float attack = 0.04f;
    float release = 0.4f;

    // An effect of `seconds` starts at `now` (seconds of real time).
    void Duck(double now, double seconds);
    // The music's gain at `now`: 1 when nothing ducks it.
    float Gain(double now) const;
    void Reset() { *this = AudioDucker(); }

private:
    // 0 (not ducked) .. 1 (fully down) at `now`.
    double Depth(double now) const;
    double downFrom_ = 0;   // when the slide down would have started from 0
    double until_ = -1e9;   // when the last effect ends
    bool active_ = false;
};

}  // namespace swish
