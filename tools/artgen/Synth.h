#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A mono sample buffer with the few generators the game's sounds need:
// tones with envelopes, pitch sweeps, filtered noise, inharmonic bells, struck
// objects by their modes, crowd noise, a horn and a crude formant voice.
// Times are seconds, frequencies hertz, volumes 0..1.
class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };
    // One mode of a struck object; decay is seconds to fall by 1/e.
    struct Mode {
        double freq, amp, decay;
    };
    explicit Synth(double seconds, int rate = 44100);

    int rate() const { return rate_; }
    double seconds() const { return static_cast<double>(buf_.size()) / rate_; }
    std::vector<float>& samples() { return buf_; }

    // Attack then exponential decay (decay = seconds to fall by 1/e).
    void Tone(double at, double dur, double freq, double vol, Wave wave = Wave::Sine, double attack = 0.005,
              double decay = 0.0);
    // Frequency glides exponentially from f0 to f1.
    void Sweep(double at, double dur, double f0, double f1, double vol, Wave wave = Wave::Sine, double attack = 0.003);
    // Band-passed noise; lowHz/highHz bound the band (0 = open). 'swell' shapes the
    // envelope: 0 = sharp hit, 0.5 = rise to the middle and fall.
    void Noise(double at, double dur, double vol, double lowHz, double highHz, double swell = 0.0, uint32_t seed = 1);
    // Struck metal: partials at ratio multiples of f, each with its own decay.
    void Bell(double at, double dur, double f, double vol, const std::vector<double>& ratios, double decay);
    // Modal synthesis: each mode rings as a resonator driven by the contact,
    // a half-sine force pulse `contact` seconds long (a soft ball's long
    // contact rounds off the high modes) roughened by `grit` (0..1) of noise.
    void Strike(double at, const std::vector<Mode>& modes, double vol, double contact, double grit = 0,
                uint32_t seed = 1);
    // A crowd's roar: noise through vowel formants that wander, in several
    // groups whose loudness flutters independently; rises and falls over dur.
    void Babble(double at, double dur, double vol, uint32_t seed);
    // Applause: short bright noise bursts at random, `perSecond` of them.
    void Claps(double at, double dur, double perSecond, double vol, uint32_t seed);
    // A scoreboard horn: two slightly detuned pulse waves at f through the
    // resonances of its body, driven hard; flat for dur.
    void Horn(double at, double dur, double f, double vol);
    // A vowel sung at pitch f0 through two formants (F1, F2); glides to the next vowel when given.
    void Vowel(double at, double dur, double f0, double f1a, double f2a, double f1b, double f2b, double vol);

    void Normalize(double peak = 0.89);
    // Scales to `lufs` as the meter reads its loudest 400 ms, with no sample
    // above `ceiling`. With `limit`, peaks that would pass the ceiling are
    // bent round under it (a soft limiter, for noisy sounds whose grains
    // would otherwise hold the level down); without, the ceiling wins.
    void Level(double lufs, double ceiling, bool limit = false);
    // Raised-cosine fades from and to silence, so no clip starts or ends with a step.
    void FadeIn(double seconds);
    // Fades the last seconds to silence, so a ring cut by the clip's end does not click.
    void FadeOut(double seconds);
    // Fades the ends so a looped clip has no click.
    void LoopFade(double seconds);
    // 16-bit PCM WAV, written atomically (temp file then rename).
    bool SaveWav(const std::string& path) const;

private:
    int Index(double t) const;
    std::vector<float> buf_;
    int rate_;
};

}  // namespace artgen
