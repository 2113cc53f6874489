/*
 * Checks the generated meshes by their raw vertices and indices, and the SDL sound backend by its
 * channel and chunk counts. The sound tests play through AudioSource, which reaches whichever
 * backend was installed last. SdlAudioTest opens the device before each test, while the
 * SdlAudioOpenTest cases open it on a worker and poll for the result. HeldAudioBackend makes that
 * worker wait, so a test can act while the device is still being opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gl/MeshLibrary.h"
#include "platform/desktop/SdlAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/HeadlessAudioBackend.h"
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
        // A vertex is eight floats: position at 0 to 2, normal at 3 to 5, and two more not read
        // here. Vertex 2 therefore starts at v[16].
        auto pos = [&](uint32_t i) { return Vector3{v[i * 8], v[i * 8 + 1], v[i * 8 + 2]}; };
        auto nrm = [&](uint32_t i) { return Vector3{v[i * 8 + 3], v[i * 8 + 4], v[i * 8 + 5]}; };
        int wrong = 0, degenerate = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Vector3 a = pos(idx[t]), b = pos(idx[t + 1]), d = pos(idx[t + 2]);
            // The cross product of two edges points to the side the winding faces, and swapping
            // two corners would turn it round.
            Vector3 face = Vector3::Cross(b - a, d - a);
            // A triangle without area has no direction, and its dot product of about 0 would be
            // counted as wrong below.
            if (face.magnitude() < 1e-7f) {
                ++degenerate;  // pole rows of a lathe
                continue;
            }
            // Only the sign of the dot product matters, so the sum of the three normals need not
            // be scaled to length 1.
            Vector3 n = nrm(idx[t]) + nrm(idx[t + 1]) + nrm(idx[t + 2]);
            if (Vector3::Dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        // Normals of closed shapes point away from the centre (the torus: from its tube's centre).
        if (c.p == P::Quad || c.p == P::Plane) continue;
        for (size_t i = 0; i < v.size() / 8; ++i) {
            Vector3 p = pos(static_cast<uint32_t>(i)), from = p;
            // The tube's centre line is the circle of radius 1 in the XZ plane. For a point at
            // (0.8, 0, 0) the centre is (1, 0, 0), which leaves (-0.2, 0, 0): on the inner side
            // outwards means towards the axis, where p itself would point the wrong way.
            if (c.p == P::Torus) from = p - Vector3{p.x, 0, p.z}.normalized();
            EXPECT_GT(Vector3::Dot(nrm(static_cast<uint32_t>(i)), from), 0) << c.name << " vertex " << i;
            // One bad vertex is enough to report, and a wrong mesh would otherwise print a line
            // for each.
            if (HasFailure()) break;
        }
    }
    // Counts outside the range go to its nearer end, 32 or 6, so the meshes above were built at
    // the upper limit.
    EXPECT_EQ(MeshLibrary::ClampSegments(64), 32);
    EXPECT_EQ(MeshLibrary::ClampSegments(2), 6);
}

class SdlAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<SdlAudioBackend>();
        // A skip in SetUp also keeps the test body from running, so no test sees sdl_ as null.
        if (!backend->Open()) GTEST_SKIP() << backend->error() << " (set SDL_AUDIODRIVER=dummy)";
        // Taken before the move: Install receives the ownership, and sdl_ only looks on.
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
    // The music keeps its channel through Pause and UnPause, and the one-shot takes a second.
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
    // At pitch 1 the unchanged clip is found in the cache, so the count stays at 2.
    EXPECT_EQ(sdl_->cachedChunks(), 2u);
    src->PlayOneShot(AudioClip("nothing", "/nonexistent/nothing.wav"));
    EXPECT_EQ(sdl_->cachedChunks(), 2u);
}

// Finds the device only once the test lets it.
class HeldAudioBackend : public SdlAudioBackend {
public:
    // The worker may still be waiting in OpenDevice. It has to be released and finished here,
    // because the mutex, the condition variable and the override are gone by the time the base
    // destructor runs.
    ~HeldAudioBackend() override {
        Let();
        WaitForOpener();
    }
    void Let() {
        std::lock_guard<std::mutex> lock(m_);
        go_ = true;
        cv_.notify_all();
    }

protected:
    bool OpenDevice(std::string& error) override {
        std::unique_lock<std::mutex> lock(m_);
        // Testing go_ covers a Let() that came before the wait as well as a wake-up without cause.
        cv_.wait(lock, [this] { return go_; });
        // Released first, so that Let() does not block for as long as the device takes to open.
        lock.unlock();
        return SdlAudioBackend::OpenDevice(error);
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool go_ = false;
};

using SdlAudioOpenTest = EngineFixture;

// Waits (up to 5 s) for the worker to find the device or give up.
bool Settle(SdlAudioBackend& b) {
    for (int i = 0; i < 5000 && b.Poll() == SdlAudioBackend::State::Opening; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return b.Poll() != SdlAudioBackend::State::Opening;
}

// A window starts before the sound device is found: what is played until
// then is dropped without harm, and sound plays once it is there.
TEST_F(SdlAudioOpenTest, SoundsBeforeTheDeviceIsFoundAreDroppedThenSoundPlays) {
    auto held = std::make_unique<HeldAudioBackend>();
    // Kept for Let() and the counts, since the backend itself is handed to Install below.
    HeldAudioBackend* b = held.get();
    b->OpenInBackground();
    AudioBackend::Install(std::move(held));
    EXPECT_EQ(b->Poll(), SdlAudioBackend::State::Opening);
    AudioClip clip = AudioClip::Load("Sounds/button");
    ASSERT_FALSE(clip.path.empty()) << "generated sounds missing: build the swish_assets target";
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->clip = AudioClip::Load("Sounds/music_home");
    src->loop = true;
    src->Play();
    src->PlayOneShot(clip, 0.5f);
    // With the sound dropped, the source has nothing to pause, resume or change in pitch, and
    // these calls must cope with that.
    src->Pause();
    src->UnPause();
    src->SetPitch(1.5f);
    RunFrames(3);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(b->channelsInUse(), 0);
    EXPECT_EQ(b->cachedChunks(), 0u);

    b->Let();
    ASSERT_TRUE(Settle(*b));
    if (b->Poll() == SdlAudioBackend::State::Failed) GTEST_SKIP() << b->error() << " (set SDL_AUDIODRIVER=dummy)";
    // The earlier Play() was dropped and not queued, so the music has to be started again.
    src->Play();
    RunFrames(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(b->channelsInUse(), 1);
    AudioBackend::Install(std::make_unique<HeadlessAudioBackend>());
}

// No device at all: the opening ends failed with the reason, and sounds are dropped.
TEST_F(SdlAudioOpenTest, AMissingDeviceEndsTheOpeningFailed) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may overwrite the text that was points to. After that, was
    // only tells whether the variable had been set.
    std::string saved = was ? was : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend b;
    b.OpenInBackground();
    Settle(b);
    SdlAudioBackend::State s = b.Poll();
    // Put back only after Settle, as the worker needs the false name while it opens, but before
    // the checks, so later tests find the old setting.
    if (was) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(s, SdlAudioBackend::State::Failed);
    EXPECT_NE(b.error().find("SdlAudioBackend.Open"), std::string::npos) << b.error();
    // Start answers 0 when no device was found.
    EXPECT_EQ(b.Start(AudioClip::Load("Sounds/button"), 1, 1, false, true, "test"), 0);
}

}  // namespace
}  // namespace swish
