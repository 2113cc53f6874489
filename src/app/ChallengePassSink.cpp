/*
 * Forwards each passed level's number unchanged to the challenge controller.
 */
#include "app/ChallengePassSink.h"

#include "challenges/ChallengeController.h"

namespace swish {

void ChallengePassSink::LevelPassed(int32_t level) { ChallengeController::ReportLevelPassed(level); }

}  // namespace swish
