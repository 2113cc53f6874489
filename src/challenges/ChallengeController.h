#pragma once
#include <cstdint>

#include "data/ChallengeConditionType.h"
#include "data/ChallengeType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

// The day's ten challenges: a new set on the first check of each local
// calendar day, the results the modes report, the gem claims and the
// day's gift state. One per process; a later copy removes its own object.
class ChallengeController : public Component {
public:
    static constexpr int NUM_PER_LEVEL = 5;  // finished challenges per gift level
    static constexpr int kArcadeScoreTarget = 1000;

    static Ref<ChallengeController> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A new set when the stored day has passed on the device's clock; true
    // when it made one.
    bool CheckNewDay();
    void Gen();

    void Post(ChallengeType type, int32_t cfgId, int32_t val, ChallengeConditionType condType = ChallengeConditionType::NONE,
              int32_t condition = 0);
    // Pays the gems of one challenge once; false when there was nothing to pay.
    bool Claim(int64_t id);
    bool FinishedAll(int level) const;
    bool AlreadyClaimed(int level) const;

    // What the modes report. Each keeps the records' rule (progress never
    // goes down) and tells an open challenge panel to refresh. They work on
    // the records directly, so a report before the controller wakes counts.
    static void ReportLevelPassed(int32_t level);
    // A finished arcade or time-attack game: its score and its best combo.
    static void ReportSingleGame(int32_t mode, int32_t score, int32_t bestCombo);
    // A play of mini game `code` started: one more for its play challenges.
    static void ReportMiniGamePlay(int32_t code);

private:
    Routine NewDayLoop();
    static void PostResult(ChallengeType type, int32_t cfgId, int32_t val);
};

}  // namespace swish
