#pragma once

#include "platform/engine/Routine.h"

namespace swish {

class Component;
class LevelPassSink;
struct LevelPlayState;
struct LevelSceneRefs;

// The end of a level play: on a pass the stars, the level record, the
// gems and experience, the win hint and the completion panel; on a last
// fail the fail panel; either way the game controller completes the play.
class LevelResult {
public:
    LevelResult(Component& host, LevelPlayState& play, LevelSceneRefs& scene)
        : host_(host), play_(play), scene_(scene) {}

    // The pass is stored, paid and told to the sink.
    void Success(LevelPassSink& passSink);
    // No revive (left or wanted): the play fails for good.
    void FailLast();
    void GameEnd(bool suc);

private:
    Routine WinPanelLater();

    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
};

}  // namespace swish
