#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// Waiting dots on a rewarded-ad button while no ad is loaded: one more dot
// each second, then none, round again.
class ButtonWatchAd : public Component {
public:
    std::vector<Ref<GameObject>> loadingDots;
    int32_t loadingDotsShowNum = 1;
    int64_t lastShowTimeMs = 0;
    int64_t timeMs = 0;

    void OnEnable() override;
    void Update() override;
    // Counts frameMs and steps the dots (Update passes the frame time).
    void Tick(int64_t frameMs);

private:
    void HideAll();
};

}  // namespace swish
