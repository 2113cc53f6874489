// The three audio players with the headless backend's record of plays.
#include <gtest/gtest.h>

#include "config/BSKGameConfig.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKSoundController.h"
#include "menus/SoundController.h"
#include "foundation/Const.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "shooting/BallSoundBank.h"
#include "shooting/ShootingPlay.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// A play that runs, as far as the music asks.
class RunningPlay : public Component, public ShootingPlay {
public:
    bool AcceptsInput() const override { return true; }
    // The answer that matters to the music test below: while this play is the current one,
    // resuming picks the in-game track.
    bool IsPlaying() const override { return true; }
    bool LimitUsedUp() const override { return false; }
    // There is no machine, shooter or ring in these tests, so the object getters return null.
    GameObject* MachineObject() const override { return nullptr; }
    BasketMachine* Machine() const override { return nullptr; }
    RingShooter* Dunker() const override { return nullptr; }
    SubscriberList<>& MachineReplaced() override { return replaced; }
    void ShootOnce() override {}
    // MachineReplaced hands out a reference, so the list has to live as long as the component.
    SubscriberList<> replaced;
};

// Every test builds its own player object, adding the audio sources before the controller that
// uses them. Results are read from the sources or from the backend's list of recorded plays.
class Players : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioBackend::SetRecording(true);
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& r : AudioBackend::Recorded())
            if (r.clip == clip) ++n;
        return n;
    }
    // Later plays overwrite earlier ones, so the newest volume wins. A clip that never played
    // gives -1, which can't be confused with a play at volume 0.
    static float LastVolume(const std::string& clip) {
        float v = -1;
        for (auto& r : AudioBackend::Recorded())
            if (r.clip == clip) v = r.volume;
        return v;
    }
};

TEST_F(Players, VoiceFollowsTheEffectsVolume) {
    GameObject* o = GameObject::Create("snd");
    for (int i = 0; i < 3; ++i) o->AddComponent<AudioSource>();
    auto* s = o->AddComponent<SoundController>();
    s->voiceVolMul = 0.8f;
    s->setSoundVolume(0.5f);
    // The voice is the effects volume times its own multiplier: 0.5 * 0.8 = 0.4. Setting the voice
    // volume then replaces the multiplier, giving 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(s->voiceAudioSource->volume(), 0.4f);
    s->setVoiceVolume(0.5f);
    EXPECT_FLOAT_EQ(s->voiceAudioSource->volume(), 0.25f);
    s->setBgVolume(0.3f);
    EXPECT_FLOAT_EQ(s->bgAudioSource->volume(), 0.3f);
}

// What the sliders kept last time is the volume from the start of the next run.
TEST_F(Players, StoredVolumesApplyAtStart) {
    PlayerPrefs::SetFloat(Const::PREF_MUSIC_VOL, 0.3f);
    PlayerPrefs::SetFloat(Const::PREF_SOUND_VOL, 0.6f);
    PlayerPrefs::Save();
    // The values are saved before the restart, so the new controller can only get them from the
    // stored preferences.
    Restart();
    GameObject* o = GameObject::Create("snd");
    for (int i = 0; i < 3; ++i) o->AddComponent<AudioSource>();
    auto* s = o->AddComponent<SoundController>();  // wakes with its sources
    EXPECT_FLOAT_EQ(s->bgAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->soundAudioSource->volume(), 0.6f);
    // The multiplier keeps its default here, so the expected value is worked out from it instead
    // of being written as a number.
    EXPECT_FLOAT_EQ(s->voiceAudioSource->volume(), s->voiceVolMul * 0.6f);
}

TEST_F(Players, UnknownTrackLeavesTheMusicPlaying) {
    GameObject* o = GameObject::Create("snd");
    for (int i = 0; i < 3; ++i) o->AddComponent<AudioSource>();
    auto* s = o->AddComponent<SoundController>();
    s->bgMusics = {AudioClip("home"), AudioClip("arena")};
    s->bgMusicsDic = {{"home", AudioClip("home")}, {"arena", AudioClip("arena")}};
    s->PlayBgMusicWithName("arena");
    s->PlayBgMusicWithName("nothing");
    // Asking for a name missing from the dictionary must neither swap the clip nor stop the
    // source, and the lookup itself returns null.
    EXPECT_EQ(s->bgAudioSource->clip.name, "arena");
    EXPECT_TRUE(s->bgAudioSource->isPlaying());
    EXPECT_EQ(s->getBgMusicClipByName("nothing"), nullptr);
}

TEST_F(Players, SecondCopyRemovesItsOwnObject) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<AudioSource>();
    auto* first = a->AddComponent<BSKSoundController>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<AudioSource>();
    b->AddComponent<BSKSoundController>();
    // Destruction is carried out as the frame runs, so the copy's object can be looked up as gone
    // only afterwards.
    RunFrame();
    EXPECT_EQ(BSKSoundController::instance.get(), first);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(BallSoundBank::instance.get(), first) << "the copy does not take the balls' clips";
    Destroy(a);
    RunFrame();
    // The static handle tests false once its component is destroyed, so no stale bank remains for
    // the balls.
    EXPECT_FALSE(BallSoundBank::instance);
}

TEST_F(Players, OlderButtonSoundObeysTheAudioSwitch) {
    GameObject* o = GameObject::Create("bsk");
    o->AddComponent<AudioSource>();
    auto* s = o->AddComponent<BSKSoundController>();
    s->button = AudioClip("button");
    BSKGameConfig::SaveAudioPrefs(0);
    s->playButton();
    // With the switch off the button is still played and recorded, but at volume 0, so the volume
    // tells the two settings apart and the count does not.
    EXPECT_EQ(Plays("button"), 1);
    EXPECT_EQ(LastVolume("button"), 0.0f);
    BSKGameConfig::SaveAudioPrefs(1);
    s->playButton();
    EXPECT_GT(LastVolume("button"), 0.0f);
}

TEST_F(Players, OutOfGameMusicIsNotRestartedWhilePlaying) {
    GameObject* o = GameObject::Create("bmg");
    o->AddComponent<AudioSource>();
    auto* m = o->AddComponent<BSKBmgController>();
    m->bmgClips = {AudioClip("out"), AudioClip("in")};
    BSKGameConfig::SaveBMGPrefs(1);
    m->PlayOutGame();
    // The second call finds the same track already playing and leaves it alone, hence one recorded
    // start.
    m->PlayOutGame();
    EXPECT_EQ(Plays("out"), 1);
    m->PlayInGame();
    EXPECT_EQ(m->audioSource->clip.name, "in");
    BSKGameConfig::SaveBMGPrefs(0);
    // The music is stopped first, so the unchanged count comes from the switch and not from a
    // track that was still running.
    m->Stop();
    m->PlayOutGame();
    EXPECT_EQ(Plays("out"), 1);  // music off: nothing starts
}

TEST_F(Players, OlderMusicResumesInGameOnlyWhileAPlayRuns) {
    GameObject* o = GameObject::Create("bmg");
    o->AddComponent<AudioSource>();
    auto* m = o->AddComponent<BSKBmgController>();
    m->bmgClips = {AudioClip("out"), AudioClip("in")};
    BSKGameConfig::SaveBMGPrefs(1);
    m->Resume();
    EXPECT_EQ(m->audioSource->clip.name, "out");
    GameObject* play = GameObject::Create("play");
    ShootingPlay::instance = play->AddComponent<RunningPlay>();
    m->Stop();
    m->Resume();
    EXPECT_EQ(m->audioSource->clip.name, "in");
    // Once the play is destroyed and a frame has run, the handle is empty and Resume goes back to
    // the out-of-game track.
    Destroy(play);
    RunFrame();
    m->Stop();
    m->Resume();
    EXPECT_EQ(m->audioSource->clip.name, "out") << "the play is gone";
}

}  // namespace
}  // namespace swish
