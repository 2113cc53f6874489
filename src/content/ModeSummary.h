#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace swish {

// Keeps the figures of the arcade or time attack game running in its scene,
// so that a run's summary can print them after the scene has gone (the
// result layer's home button leaves it).
class ModeSummary : public Component {
public:
    struct Figures {
        bool valid = false;
        std::string scene;
        int mode = 0;  // the game controller's level code: 9901 or 9902
        int score = 0, shots = 0, goals = 0, clean = 0, maxCombo = 0, revives = 0;
    };
    // The latest figures of a mode scene of this run.
    static Figures last;
    // Coins before the first mode game of the run.
    static bool haveCoinsBefore;
    static int64_t coinsBefore;

    void Start() override;
    void LateUpdate() override;
    // Copies the figures of the scene's game controller now.
    void Capture();
};

}  // namespace swish
