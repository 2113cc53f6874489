#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl/MeshLibrary.h"
#include "platform/desktop/SdlAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Every triangle of a primitive must wind outwards (the renderer culls back
// faces by winding), and every normal must point out of the shape.
TEST(MeshLibraryTest, PrimitivesWindOutwardsWithOutwardNormals) {
    using P = MeshRenderer::Primitive;
    struct Case {
        P p;
        float shape;
        const char* name;
    };
    const Case cases[] = {{P::Sphere, 0, "sphere"},   {P::Box, 0, "box"},         {P::Cylinder, 0, "cylinder"},
                          {P::Capsule, 2.5f, "capsule"}, {P::Torus, 0.2f, "torus"}, {P::Quad, 0, "quad"},
                          {P::Plane, 0, "plane"}};
    for (const Case& c : cases) {
        std::vector<float> v;
        std::vector<uint32_t> idx;
        MeshLibrary::Build(c.p, 32, c.shape, v, idx);
        ASSERT_FALSE(idx.empty()) << c.name;
        auto pos = [&](uint32_t i) { return Vector3{v[i * 8], v[i * 8 + 1], v[i * 8 + 2]}; };
        auto nrm = [&](uint32_t i) { return Vector3{v[i * 8 + 3], v[i * 8 + 4], v[i * 8 + 5]}; };
        int wrong = 0, degenerate = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Vector3 a = pos(idx[t]), b = pos(idx[t + 1]), d = pos(idx[t + 2]);
            Vector3 face = Vector3::Cross(b - a, d - a);
            if (face.magnitude() < 1e-7f) {
                ++degenerate;  // pole rows of a lathe
                continue;
            }
            Vector3 n = nrm(idx[t]) + nrm(idx[t + 1]) + nrm(idx[t + 2]);
            if (Vector3::Dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        // Normals of closed shapes point away from the centre (the torus: from its tube's centre).
        if (c.p == P::Quad || c.p == P::Plane) continue;
        for (size_t i = 0; i < v.size() / 8; ++i) {
            Vector3 p = pos(static_cast<uint32_t>(i)), from = p;
            if (c.p == P::Torus) from = p - Vector3{p.x, 0, p.z}.normalized();
            EXPECT_GT(Vector3::Dot(nrm(static_cast<uint32_t>(i)), from), 0) << c.name << " vertex " << i;
            if (HasFailure()) break;
        }
    }
    EXPECT_EQ(MeshLibrary::ClampSegments(64), 32);
    EXPECT_EQ(MeshLibrary::ClampSegments(2), 6);
}

class SdlAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<SdlAudioBackend>();
        if (!backend->Open()) GTEST_SKIP() << backend->error() << " (set SDL_AUDIODRIVER=dummy)";
        sdl_ = backend.get();
        AudioBackend::Install(std::move(backend));
    }
    SdlAudioBackend* sdl_ = nullptr;
};

TEST_F(SdlAudioTest, SourcesPlayPauseLoopAndStopThroughTheMixer) {
    AudioClip clip = AudioClip::Load("Sounds/button");
    ASSERT_FALSE(clip.path.empty()) << "generated sounds missing: build the swish_assets target";
    GameObject* go = GameObject::Create("speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = AudioClip::Load("Sounds/music_home");
    src->loop = true;
    src->Play();
    RunFrames(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(sdl_->channelsInUse(), 1);
    src->Pause();
    src->UnPause();
    src->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(sdl_->channelsInUse(), 2);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(AudioBackend::Recorded().empty()) << "a game keeps no record of its sounds";
    AudioBackend::SetRecording(true);
    src->PlayOneShot(clip, 0.5f);
    ASSERT_FALSE(AudioBackend::Recorded().empty());
    EXPECT_EQ(AudioBackend::Recorded().back().clip, clip.name);
}

TEST_F(SdlAudioTest, PitchResamplesOncePerStepAndMissingFilesPlayNothing) {
    AudioClip clip = AudioClip::Load("Sounds/tictac");
    ASSERT_FALSE(clip.path.empty());
    GameObject* go = GameObject::Create("speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->SetPitch(1.5f);
    src->PlayOneShot(clip);
    src->PlayOneShot(clip);
    EXPECT_EQ(sdl_->cachedChunks(), 2u);  // the clip and its one pitched copy
    src->SetPitch(1.0f);
    src->PlayOneShot(clip);
    EXPECT_EQ(sdl_->cachedChunks(), 2u);
    src->PlayOneShot(AudioClip("nothing", "/nonexistent/nothing.wav"));
    EXPECT_EQ(sdl_->cachedChunks(), 2u);
}

}  // namespace
}  // namespace swish
