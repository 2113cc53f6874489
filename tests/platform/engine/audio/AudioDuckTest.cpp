// The music dipping under the effects, read frame by frame from the
// headless backend's voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/HeadlessAudioBackend.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class AudioDuck : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        music = GameObject::Create("music")->AddComponent<AudioSource>();
        music->duckUnderEffects = true;
        music->clip = AudioClip("music_game", "", 16);
        music->loop = true;
        music->Play();
        fx = GameObject::Create("fx")->AddComponent<AudioSource>();
        RunFrame();
    }
    float MusicVolume() {
        auto& b = dynamic_cast<HeadlessAudioBackend&>(AudioBackend::Current());
        for (auto& [id, v] : b.voices())
            if (v.clip.name == "music_game") return v.volume;
        ADD_FAILURE() << "no music voice";
        return -1;
    }
    // The music's volume at each of the next n frames.
    std::vector<float> Frames(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            RunFrame();
            out.push_back(MusicVolume());
        }
        return out;
    }
    AudioSource* music = nullptr;
    AudioSource* fx = nullptr;
    const float kDucked = std::pow(10.0f, -6.0f / 20);
};

TEST_F(AudioDuck, TheMusicDipsForTheLengthOfAnEffectAndRisesBackSmoothly) {
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    fx->PlayOneShot(AudioClip("swish", "", 0.5f));
    // Down within a few frames, held for the half second of the swish.
    std::vector<float> down = Frames(6);
    EXPECT_NEAR(down.back(), kDucked, 0.01f);
    for (float v : Frames(20)) EXPECT_NEAR(v, kDucked, 0.01f);
    // Then back up over the release, a little each frame, never a jump.
    std::vector<float> up = Frames(36);
    EXPECT_FLOAT_EQ(up.back(), 1);
    for (size_t i = 1; i < up.size(); ++i) {
        EXPECT_GE(up[i], up[i - 1]) << "frame " << i;
        EXPECT_LE(up[i] - up[i - 1], 0.06f) << "frame " << i;
    }
    EXPECT_GE(std::count_if(up.begin(), up.end(), [&](float v) { return v > kDucked + 0.01f && v < 0.99f; }), 15);
    // The effect's own voice keeps its volume.
    EXPECT_FLOAT_EQ(fx->volume(), 1);
}

TEST_F(AudioDuck, OverlappingEffectsHoldItDownAndASilentOneDoesNot) {
    // A muted effect, and one with no known length, leave the music alone.
    fx->mute = true;
    fx->PlayOneShot(AudioClip("button", "", 0.12f));
    fx->mute = false;
    fx->PlayOneShot(AudioClip("unknown"));
    for (float v : Frames(5)) EXPECT_FLOAT_EQ(v, 1);

    fx->PlayOneShot(AudioClip("rim", "", 0.3f));
    Frames(12);
    fx->PlayOneShot(AudioClip("goal", "", 0.6f));  // starts before the rim ends
    for (float v : Frames(34)) EXPECT_NEAR(v, kDucked, 0.01f) << "held until the goal sound ends";
    // Mid-release a new effect takes the music down again from where it is.
    std::vector<float> up = Frames(8);
    ASSERT_GT(up.back(), kDucked + 0.05f);
    fx->PlayOneShot(AudioClip("swish", "", 0.5f));
    std::vector<float> again = Frames(6);
    EXPECT_LE(std::fabs(again.front() - up.back()), 0.3f);
    EXPECT_NEAR(again.back(), kDucked, 0.01f);
    // The volume the player set stays the base the duck works from.
    music->SetVolume(0.5f);
    RunFrame();
    EXPECT_NEAR(MusicVolume(), 0.5f * kDucked, 0.01f);
}

}  // namespace
}  // namespace swish
