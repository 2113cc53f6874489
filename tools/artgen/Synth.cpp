/*
 * Builds a sound by layering generators into one mono float buffer, then finishes and saves it.
 * Each generator adds to what is already there, starting at its own time and stopping at the
 * buffer's end, so layers can be laid in any order and overlap freely. Random parts draw from a
 * seed, which makes a clip repeatable. Level measures the finished mix through SoundMeter, so it
 * belongs after the last layer; the fades follow and only lower samples, which keeps its ceiling
 * intact. SaveWav clamps and writes the result.
 */
#include "Synth.h"

#include "SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace artgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// phase counts cycles, not radians, and wraps to 0..1. Square and saw are scaled to 0.6 and 0.7,
// while sine and triangle reach 1. The triangle starts at its lowest point: -1 at 0, 0 at 0.25, 1
// at 0.5.
double WaveAt(Synth::Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Synth::Wave::Sine: return std::sin(kTwoPi * p);
        case Synth::Wave::Square: return p < 0.5 ? 0.6 : -0.6;
        case Synth::Wave::Saw: return 0.7 * (2 * p - 1);
        case Synth::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Two-pole resonator (RBJ band-pass, constant peak gain).
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Gain is 1 at f and the band is about f / q wide, so 650 Hz at q = 5 spans 130 Hz. The past
    // samples are left alone, which lets callers retune a running filter without restarting it.
    void Set(double f, double q, int rate) {
        double w = kTwoPi * f / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Moves y a fraction a of the way to each input. Until LowPass is called a is 1 and the input
// passes unchanged.
struct OnePole {
    double a = 1, y = 0;
    void LowPass(double f, int rate) { a = 1 - std::exp(-kTwoPi * f / rate); }
    double Run(double x) { return y += a * (x - y); }
};

// White noise in -1..1, reproducible by seed.
struct Rng {
    uint32_t s;
    // A state of zero would stay zero for good under the shifts in Next; the added constant starts
    // seed 0 at 12345.
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967296.0) * 2 - 1;
    }
    double Unit() { return (Next() + 1) / 2; }
};
}  // namespace

Synth::Synth(double seconds, int rate) : buf_(static_cast<size_t>(seconds * rate), 0.0f), rate_(rate) {}

// Rounds down, and serves for both positions and lengths.
int Synth::Index(double t) const { return static_cast<int>(t * rate_); }

// decay is the time in which the level falls to 1/e; zero or less holds it steady. An attack of
// zero still ramps over 0.1 ms.
void Synth::Tone(double at, double dur, double freq, double vol, Wave wave, double attack, double decay) {
    int i0 = Index(at), n = Index(dur);
    double phase = 0;
    for (int i = 0; i < n && i0 + i < static_cast<int>(buf_.size()); ++i) {
        double t = static_cast<double>(i) / rate_;
        double env = std::min(1.0, t / std::max(attack, 1e-4));
        env *= decay > 0 ? std::exp(-t / decay) : 1.0;
        env *= std::min(1.0, (dur - t) / 0.01);  // no click at the end
        phase += freq / rate_;
        buf_[i0 + i] += static_cast<float>(vol * env * WaveAt(wave, phase));
    }
}

void Synth::Sweep(double at, double dur, double f0, double f1, double vol, Wave wave, double attack) {
    int i0 = Index(at), n = Index(dur);
    double phase = 0;
    for (int i = 0; i < n && i0 + i < static_cast<int>(buf_.size()); ++i) {
        double t = static_cast<double>(i) / rate_, u = t / dur;
        // Glides by equal ratios in equal times, so both frequencies must be above zero: 900 to
        // 500 Hz passes 671 Hz halfway. Summing f / rate_ into the phase keeps the wave continuous
        // while f moves.
        double f = f0 * std::pow(f1 / f0, u);
        double env = std::min(1.0, t / attack) * std::pow(1 - u, 1.5);
        phase += f / rate_;
        buf_[i0 + i] += static_cast<float>(vol * env * WaveAt(wave, phase));
    }
}

// Filters white noise to a band with gentle one-pole slopes. A highHz of zero opens the top to
// 0.45 of the rate, and a lowHz of zero puts the lower edge at 1 Hz.
void Synth::Noise(double at, double dur, double vol, double lowHz, double highHz, double swell, uint32_t seed) {
    int i0 = Index(at), n = Index(dur);
    uint32_t s = seed * 2654435761u + 12345u;
    OnePole lp, hp;
    lp.LowPass(highHz > 0 ? highHz : rate_ * 0.45, rate_);
    hp.LowPass(lowHz > 0 ? lowHz : 1.0, rate_);
    for (int i = 0; i < n && i0 + i < static_cast<int>(buf_.size()); ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        double w = (s / 4294967296.0) * 2 - 1;
        double x = lp.Run(w);
        // Subtracting the low-passed signal leaves the high-passed one.
        x -= hp.Run(x);
        double u = static_cast<double>(i) / n, env;
        // Without swell the burst rises in 2 ms and dies to e^-6, about 0.0025. Otherwise swell is
        // the share of the duration at which the level peaks: 0.35 of 0.38 s peaks at 0.133 s,
        // with a sine rise and a cosine fall to zero.
        if (swell <= 0)
            env = std::exp(-u * 6) * std::min(1.0, i / (0.002 * rate_));
        else
            env = u < swell ? std::sin(u / swell * 1.5707963) : std::cos((u - swell) / (1 - swell) * 1.5707963);
        buf_[i0 + i] += static_cast<float>(vol * env * x * 2.5);
    }
}

// Partials weaken and shorten by their place in the list, not by their ratio. With vol 0.6 and
// decay 0.25, the second gets 0.375 and 0.167 s.
void Synth::Bell(double at, double dur, double f, double vol, const std::vector<double>& ratios, double decay) {
    for (size_t k = 0; k < ratios.size(); ++k)
        Tone(at, dur, f * ratios[k], vol / (1 + 0.6 * k), Wave::Sine, 0.001, decay / (1 + 0.5 * k));
}

// Rings each mode as a resonator driven by one shared force pulse. A longer contact makes a
// smoother pulse that excites high modes less, and grit roughens it with noise.
void Synth::Strike(double at, const std::vector<Mode>& modes, double vol, double contact, double grit, uint32_t seed) {
    int i0 = Index(at), size = static_cast<int>(buf_.size());
    if (i0 >= size) return;
    // The force pulse, of unit area, so a mode well below 1/contact rings at
    // its own amplitude.
    int np = std::max(1, Index(contact));
    std::vector<double> force(np);
    Rng rng(seed);
    double area = 0;
    for (int n = 0; n < np; ++n) {
        // Sampling at n + 0.5 keeps the pulse above zero, so area is never zero even when np is 1.
        double p = std::sin(3.141592653589793 * (n + 0.5) / np);
        force[n] = p * (1 + grit * rng.Next());
        area += p;
    }
    for (double& f : force) f /= area;
    for (const Mode& m : modes) {
        // Modes near or above half the rate would fold back as false pitches, and a decay of zero
        // would divide by zero below.
        if (m.freq <= 0 || m.freq >= rate_ * 0.45 || m.decay <= 0) continue;
        // Two-pole resonator: its impulse response is r^n sin((n + 1) w).
        double w = kTwoPi * m.freq / rate_, r = std::exp(-1.0 / (m.decay * rate_));
        // The recurrence alone rings at 1 / sin(w) times the input, so the factor sin(w) brings
        // the mode back to m.amp * vol.
        double c1 = 2 * r * std::cos(w), c2 = -r * r, gain = std::sin(w) * m.amp * vol;
        int len = std::min(size - i0, np + static_cast<int>(m.decay * rate_ * 9.2));  // down to 1e-4
        double y1 = 0, y2 = 0;
        for (int n = 0; n < len; ++n) {
            double y = c1 * y1 + c2 * y2 + (n < np ? gain * force[n] : 0.0);
            y2 = y1;
            y1 = y;
            buf_[i0 + n] += static_cast<float>(y);
        }
    }
}

// Sums six noise sources, each through its own three moving formants. The order of the draws from
// rng is part of the sound: moving one changes what every seed gives.
void Synth::Babble(double at, double dur, double vol, uint32_t seed) {
    int i0 = Index(at), n = Index(dur), size = static_cast<int>(buf_.size());
    const int groups = 6;
    Rng rng(seed);
    for (int g = 0; g < groups; ++g) {
        Rng noise(seed * 31 + g);
        BandPass f1, f2, f3;
        // Each group shouts its own vowel, drifting from "ah" towards "eh" or "oh".
        double a1 = 650 + 150 * rng.Next(), a2 = 1150 + 250 * rng.Next();
        double b1 = 550 + 120 * rng.Next(), b2 = 1500 + 400 * rng.Next();
        double flutter = 3 + 4 * rng.Unit(), phase = rng.Unit();
        double start = 0.08 * rng.Unit();
        for (int i = 0; i < n && i0 + i < size; ++i) {
            double u = static_cast<double>(i) / n;
            // Retuning costs sines and cosines, so it is done every 64 samples, 1.3 ms at 48000
            // Hz. g2 eases from 0 to 1 over the whole duration.
            if (i % 64 == 0) {
                double g2 = 0.5 - 0.5 * std::cos(3.14159 * u);
                f1.Set(a1 + (b1 - a1) * g2, 5, rate_);
                f2.Set(a2 + (b2 - a2) * g2, 7, rate_);
                f3.Set(2700, 6, rate_);
            }
            double x = noise.Next();
            double y = f1.Run(x) + 0.7 * f2.Run(x) + 0.35 * f3.Run(x);
            double t = static_cast<double>(i) / rate_;
            // Groups enter at up to 8% of the duration and take 12% to rise; all begin to fall at
            // 55%. The wobble moves each between half and full level, 3 to 7 times a second.
            double rise = std::clamp((u - start) / 0.12, 0.0, 1.0);
            double fall = std::min(1.0, (1 - u) / 0.45);
            double wobble = 0.75 + 0.25 * std::sin(kTwoPi * (flutter * t + phase));
            buf_[i0 + i] += static_cast<float>(vol * rise * rise * fall * wobble * y * 10.0 / groups);
        }
    }
}

// Each clap is a Noise burst with no swell, so it starts sharply. The count rounds down: 1.44 s at
// 90 per second gives 129. A clap that starts late can ring a little past at + dur.
void Synth::Claps(double at, double dur, double perSecond, double vol, uint32_t seed) {
    Rng rng(seed);
    int count = static_cast<int>(dur * perSecond);
    for (int k = 0; k < count; ++k) {
        double t = at + dur * rng.Unit() * (0.15 + 0.85 * rng.Unit());  // thicker early, thinning out
        double loud = vol * (0.4 + 0.6 * rng.Unit());
        Noise(t, 0.018 + 0.01 * rng.Unit(), loud, 900 + 600 * rng.Unit(), 5000, 0, seed * 7 + k);
    }
}

void Synth::Horn(double at, double dur, double f, double vol) {
    int i0 = Index(at), n = Index(dur), size = static_cast<int>(buf_.size());
    BandPass body1, body2;
    body1.Set(520, 2.5, rate_);
    body2.Set(1350, 3.5, rate_);
    double pa = 0, pb = 0;
    for (int i = 0; i < n && i0 + i < size; ++i) {
        double t = static_cast<double>(i) / rate_;
        pa += f / rate_;
        // The second pulse runs 1.2% sharp, so the pair beats: about twice a second at 165 Hz.
        pb += f * 1.012 / rate_;
        // Narrow pulses: every harmonic, as a horn's reed gives them.
        double a = (pa - std::floor(pa)) < 0.3 ? 1.0 : -0.43;
        double b = (pb - std::floor(pb)) < 0.3 ? 1.0 : -0.43;
        double x = 0.5 * (a + b);
        double y = 0.15 * x + 1.6 * body1.Run(x) + 1.2 * body2.Run(x);
        double env = std::min(1.0, t / 0.008) * std::min(1.0, (dur - t) / 0.05);
        // tanh bounds the layer to vol and adds a rasp. The envelope multiplies afterwards, so the
        // tone keeps its colour as it fades.
        buf_[i0 + i] += static_cast<float>(vol * env * std::tanh(1.8 * y));
    }
}

// Drives a saw through three resonators, the first two gliding from the a formants to the b ones.
// Word in Sounds.cpp passes the previous vowel as a, so neighbouring sounds join up.
void Synth::Vowel(double at, double dur, double f0, double f1a, double f2a, double f1b, double f2b, double vol) {
    int i0 = Index(at), n = Index(dur);
    BandPass r1, r2, r3;
    double phase = 0;
    for (int i = 0; i < n && i0 + i < static_cast<int>(buf_.size()); ++i) {
        double u = static_cast<double>(i) / n;
        // Eases the glide, flat at both ends: 0 at u = 0, 0.5 at 0.5, 1 at 1.
        double g = u * u * (3 - 2 * u);
        if (i % 64 == 0) {
            r1.Set(f1a + (f1b - f1a) * g, 8, rate_);
            r2.Set(f2a + (f2b - f2a) * g, 12, rate_);
            r3.Set(2600, 14, rate_);
        }
        // Pitch falls a little over the syllable, with a touch of vibrato, as speech does.
        double f = f0 * (1.08 - 0.16 * u) * (1 + 0.01 * std::sin(kTwoPi * 5.5 * i / rate_));
        phase += f / rate_;
        double src = WaveAt(Wave::Saw, phase);
        double y = r1.Run(src) * 1.0 + r2.Run(src) * 0.6 + r3.Run(src) * 0.25;
        // The fall covers the last quarter. Word starts the next vowel at 85% of this one, so the
        // two cross over inside it.
        double env = std::min(1.0, u / 0.08) * std::min(1.0, (1 - u) / 0.25);
        buf_[i0 + i] += static_cast<float>(vol * env * y * 3.0);
    }
}

// Scales up as well as down until the largest sample equals peak; a silent buffer is left as it
// is.
void Synth::Normalize(double peak) {
    float m = 0;
    for (float v : buf_) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    float k = static_cast<float>(peak / m);
    for (float& v : buf_) v *= k;
}

// Brings the buffer to the wanted loudness without passing ceiling. Near-silence is left alone, as
// its gain would be huge. A clip at -20 aimed at -9.5 needs 10.5 dB, a gain of 3.35.
void Synth::Level(double lufs, double ceiling, bool limit) {
    SoundMeter::Figures f = SoundMeter::Measure(buf_, rate_);
    if (f.loudnessLufs <= -119) return;
    double gain = std::pow(10.0, (lufs - f.loudnessLufs) / 20), peak = std::pow(10.0, f.peakDb / 20);
    if (limit && peak * gain > ceiling) {
        // tanh rounds the peaks over and leaves quiet samples almost at full gain; Normalize then
        // lifts the highest peak back to ceiling. The loudness lands near lufs, not exactly on it.
        for (float& v : buf_) v = static_cast<float>(ceiling * std::tanh(gain * v / ceiling));
        Normalize(ceiling);
        return;
    }
    // Without limiting, the peak wins over the loudness: a peak of 0.5 under a ceiling of 0.84
    // allows a gain of 1.68, and the clip stays quieter than asked if it needed more.
    gain = std::min(gain, ceiling / peak);
    for (float& v : buf_) v = static_cast<float>(v * gain);
}

// A half cosine from 0 towards 1, which makes the first sample exactly zero.
void Synth::FadeIn(double seconds) {
    int n = std::min(Index(seconds), static_cast<int>(buf_.size()));
    for (int i = 0; i < n; ++i) buf_[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / n));
}

void Synth::FadeOut(double seconds) {
    int n = std::min(Index(seconds), static_cast<int>(buf_.size()));
    for (int i = 0; i < n; ++i)
        buf_[buf_.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / n));
}

void Synth::LoopFade(double seconds) {
    // Capped at half the buffer so the two ramps never overlap. Both end samples become zero, so
    // the loop's seam joins without a step.
    int n = std::min(Index(seconds), static_cast<int>(buf_.size()) / 2);
    for (int i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        buf_[i] *= g;
        buf_[buf_.size() - 1 - i] *= g;
    }
}

// Writes to a temporary name beside the target and renames it at the end, so a half-written file
// never stands under path. The process id keeps parallel runs apart.
bool Synth::SaveWav(const std::string& path) const {
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    // Fields go out in the machine's own byte order, which has to be little-endian to suit the
    // format.
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(buf_.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows its own field: 36 more header bytes and the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate_));
    u32(static_cast<uint32_t>(rate_ * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : buf_) {
        // Scaling by 32767 keeps +1 inside 16 bits. The clamp matters because layers add up and
        // may pass 1 when Level was not called.
        int16_t s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        std::fwrite(&s, 2, 1, f);
    }
    // fclose flushes what is still buffered, so a failure there also stops the rename and removes
    // the temporary file.
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
