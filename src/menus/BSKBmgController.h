#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

class AudioSource;

// The older music player: entry 0 out of game, entry 1 in game; plays only
// while the "Music" switch is on.
class BSKBmgController : public Component {
public:
    static Ref<BSKBmgController> instance;

    std::vector<AudioClip> bmgClips;
    Ref<AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;

    void PlayOutGame();
    void PlayInGame();
    void Stop();
    void Pause();
    void Resume();

private:
    void PlayEntry(size_t index);
};

}  // namespace swish
