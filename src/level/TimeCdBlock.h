#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

class AudioSource;
class Text;

// The time left of a timed level as minutes and seconds; ticks through the
// last ten seconds and sounds a warning once below three.
class TimeCdBlock : public Component {
public:
    static constexpr int kTicFromMs = 9999;
    static constexpr int kLastSecondsMs = 3000;
    static constexpr float kTicSeconds = 0.5f;

    Ref<Text> textMinute, textSecond;
    AudioClip audioLastSeconds;
    bool playedLast = false;  // for the life of the block: once per scene load
    float _ticTimer = 0;      // seconds of game time

    void SetSecond(int sec);
    void Pause(bool pause);

    void Awake() override;
    void Update() override;

private:
    Ref<AudioSource> audio_;
};

}  // namespace swish
