/*
 * Checks sound playback without a sound device: AudioSource hands its plays to the current
 * backend, here the headless one, whose voices the tests read directly. The list of recorded plays
 * is separate and stays empty until recording is switched on. Playing time advances with the
 * fixture's frames of 1/60 s, so clip lengths are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/HeadlessAudioBackend.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class AudioModelTest : public EngineFixture {};

TEST_F(AudioModelTest, EveryPlayIsRecordedWithVolumeAndPitchWhenAsked) {
    GameObject* ball = GameObject::Create("ball");
    auto* src = ball->AddComponent<AudioSource>();
    // A game keeps no record of its sounds.
    src->PlayOneShot(AudioClip("unrecorded"));
    EXPECT_TRUE(AudioBackend::Recorded().empty());
    EXPECT_EQ(dynamic_cast<HeadlessAudioBackend&>(AudioBackend::Current()).voices().size(), 1u) << "it still plays";
    AudioBackend::SetRecording(true);

    src->SetVolume(0.8f);
    src->SetPitch(1.5f);
    AudioClip woof("ballWoof1", "", 0.5f);
    AudioClip goal("clearGoal");
    src->clip = woof;
    src->Play();
    src->PlayOneShot(goal, 0.5f);
    src->mute = true;
    src->PlayOneShot(goal);
    src->PlayOneShot(AudioClip());  // no clip: nothing

    const auto& rec = AudioBackend::Recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].clip, "ballWoof1");
    EXPECT_FALSE(rec[0].oneShot);
    EXPECT_FLOAT_EQ(rec[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(rec[0].pitch, 1.5f);
    EXPECT_EQ(rec[0].source, "ball");
    EXPECT_EQ(rec[1].clip, "clearGoal");
    EXPECT_TRUE(rec[1].oneShot);
    // The source's 0.8 times the one-shot's own 0.5.
    EXPECT_FLOAT_EQ(rec[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(rec[2].volume, 0);  // muted plays still show, silent

    ball->SetActive(false);
    // The source is still muted, but muted plays are recorded, so the unchanged count comes from
    // its being disabled.
    src->Play();  // a disabled source does not play
    EXPECT_EQ(AudioBackend::Recorded().size(), 3u);
    EXPECT_TRUE(LogContains("AudioSource.Play disabled source ball"));

    Restart();
    EXPECT_FALSE(AudioBackend::recording()) << "each engine starts without a record";
}

TEST_F(AudioModelTest, PlaysForTheClipLengthAndPausesAndStops) {
    auto* src = GameObject::Create("tictac")->AddComponent<AudioSource>();
    src->clip = AudioClip("tictac", "", 0.5f);  // 0.5 s at pitch 1
    src->Play();
    RunFrames(20);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 20.0f / 60, 1e-3);
    // Muting a playing source silences its voice at once.
    auto& backend = dynamic_cast<HeadlessAudioBackend&>(AudioBackend::Current());
    ASSERT_EQ(backend.voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend.voices().begin()->second.volume, 1);
    src->mute = true;
    // This frame also plays, which makes 20 + 1 = 21 before the pause.
    RunFrame();
    EXPECT_FLOAT_EQ(backend.voices().begin()->second.volume, 0);
    src->mute = false;
    src->Pause();
    // 21 + 59 frames would run well past the clip's 30 if the pause didn't hold its position.
    RunFrames(59);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();
    // The checks fall at 29 and 31 frames, which leaves a frame's margin for rounding on either
    // side of the end.
    RunFrames(8);  // 21 frames played before the pause, 30 make 0.5 s
    EXPECT_TRUE(src->isPlaying());
    RunFrames(2);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    RunFrames(100);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    // Unknown length: it sounds for the frame it started in.
    src->loop = false;
    src->clip = AudioClip("star1");
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    RunFrame();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioModelTest, ClipLengthComesFromTheWavHeader) {
    // 0.25 s of 16-bit mono at 8000 Hz, with an extra chunk before the data.
    std::string path = DataPath("beep.wav");
    {
        // The block closes the stream, so the header and data are written out before WavLength
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        uint32_t data = 4000;
        // The RIFF size counts what follows it: WAVE 4, the fmt chunk 8 + 16, LIST 8 + 2, the data
        // header 8 and 4000 bytes of samples, 4046 in all.
        out.write("RIFF", 4); u32(4 + 24 + 10 + 8 + data); out.write("WAVE", 4);
        // 16000 is bytes per second, 8000 samples of 2 bytes, so 4000 bytes of data last 0.25 s.
        out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
        out.write("LIST", 4); u32(2); out.write("ab", 2);
        out.write("data", 4); u32(data);
        std::string zeros(data, '\0');
        out.write(zeros.data(), data);
    }
    EXPECT_NEAR(AudioClip::WavLength(path), 0.25f, 1e-6);
    EXPECT_EQ(AudioClip::WavLength(DataPath("missing.wav")), 0);
    WriteFile(DataPath("junk.wav"), "not a wav file at all");
    EXPECT_EQ(AudioClip::WavLength(DataPath("junk.wav")), 0);

    // A sound with no file keeps the last part of the requested path as its name and stays valid,
    // with an empty path.
    AudioClip missing = AudioClip::Load("Sounds/noSuchSound");
    EXPECT_EQ(missing.name, "noSuchSound");
    EXPECT_TRUE(missing.path.empty());
    EXPECT_TRUE(missing.valid());
}

}  // namespace
}  // namespace swish
