/*
 * Builds a synthetic load whose size follows two counts: spinning objects for the update loop and
 * endless routines for the scheduler. Register only stores the counts in a builder; the objects
 * appear under one root when Build runs.
 */
#include "platform/engine/BenchmarkScene.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace swish {

namespace {
struct Spinner : Component {
    float speed = 90;  // degrees per second
    void Update() override {
        transform().Rotate({0, speed * Time::deltaTime(), 0});
        // Reads the quaternion's y, not an angle: a 90 degree yaw gives about 0.707, so a height
        // of 0.354.
        transform().localPosition.y = 0.5f * transform().localRotation.y;
    }
};

struct Pulser : Component {
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }
    Routine Beat() {
        while (true) {
            co_await WaitNextFrame();
            ++beats;
            co_await WaitSeconds(0.05f);
        }
    }
};
}  // namespace

void BenchmarkScene::Build(int objects, int routines) {
    auto* root = GameObject::Create("bench");
    for (int i = 0; i < objects; ++i) {
        auto* g = GameObject::Create("spinner", root);
        // Rows of 32: object 70 lands at x 6, z 2.
        g->transform.localPosition = {static_cast<float>(i % 32), 0, static_cast<float>(i / 32)};
        g->AddComponent<Spinner>()->speed = 30.0f + static_cast<float>(i % 7);
    }
    for (int i = 0; i < routines; ++i) GameObject::Create("pulser", root)->AddComponent<Pulser>();
}

void BenchmarkScene::Register(int objects, int routines) {
    SceneManager::Register(kName, [objects, routines] { Build(objects, routines); });
}

}  // namespace swish
