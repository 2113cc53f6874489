/*
 * Passes both frame times, scaled and real, to the tween registry through one component that
 * outlives scene changes.
 */
#include "platform/engine/tween/TweenRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"

namespace swish {

namespace {
Ref<TweenRunner> runner;
ProcessStateRegistrar resetRunner([] { runner.reset(); });
}  // namespace

void TweenRunner::Ensure() {
    // Without an Engine nothing is made; the next Adopt asks again.
    if (runner || !Engine::Exists()) return;
    GameObject* go = GameObject::Create("[Tweens]");
    runner = go->AddComponent<TweenRunner>();
    DontDestroyOnLoad(go);
}

void TweenRunner::Update() { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace swish
