// The game's sounds, synthesized: the ball's hits modelled by the modes of
// what it strikes, the net and the crowd as shaped noise, the scoreboard
// horn, jingles for the interface, a formant voice for the spoken cheers and
// two music loops.
#include <cmath>
#include <string>

#include "Asset.h"
#include "Synth.h"

namespace artgen {

namespace {
using W = Synth::Wave;
using Make = std::function<void(Synth&)>;

// lufs sets the clip's level in the mix, by its loudest 400 ms as a meter
// reads it (peaks alone would rank a thin tick over a full thud): every
// clip is played at the volume its caller asks, so a quiet sound is one made
// quiet here. The net's swish leads the short sounds of play; the hits, the
// jingles and the voices sit under it, the music under all. No sample
// passes -1.5 dBFS, and every clip fades in and out, so none clicks.
constexpr double kCeiling = 0.84;  // -1.5 dBFS
// Loudness of the lead, and how far the rest sit under it.
constexpr double kSwishLufs = -9.5, kJingleLufs = -12.5, kFanfareLufs = -11.5, kVoiceLufs = -12.5;

Asset Snd(const std::string& path, double seconds, Make make, double lufs, bool limit = false) {
    return {"Sounds/" + path + ".wav", [seconds, make, lufs, limit](const std::string& file) {
                Synth s(seconds);
                make(s);
                s.Level(lufs, kCeiling, limit);
                s.FadeIn(0.002);
                s.FadeOut(0.01);
                return s.SaveWav(file);
            }};
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Vowel formants (F1, F2) in hertz.
struct V {
    double f1, f2;
};
const V kA{800, 1200}, kE{530, 1850}, kI{300, 2250}, kO{520, 880}, kU{330, 900}, kEY{450, 2000};

void Arpeggio(Synth& s, double at, std::initializer_list<int> notes, double step, double len, W wave = W::Triangle) {
    int i = 0;
    for (int n : notes) {
        s.Tone(at + step * i, len, Note(n), 0.5, wave, 0.004, len * 0.4);
        s.Tone(at + step * i, len, Note(n + 12), 0.15, W::Sine, 0.004, len * 0.3);
        ++i;
    }
}

void Crowd(Synth& s, double at, double dur, uint32_t seed) {
    // Hundreds of voices blur into shaped noise: the roar, the clapping over
    // it, and one whistle rising above the rest.
    s.Babble(at, dur, 1.0, seed);
    s.Claps(at, dur * 0.9, 90, 0.1, seed + 1);
    double t = at + dur * 0.25;
    s.Sweep(t, 0.35, 2300, 2900, 0.05);
    s.Sweep(t + 0.33, 0.3, 2900, 2200, 0.04);
}

using M = Synth::Mode;

// A basketball on a wooden floor: the boards' low modes, struck by the
// ball's long soft contact (the thud), and the ball's own short hollow
// ring, with the slap of its skin. `k` detunes the second take.
void BallOnWood(Synth& s, double k, uint32_t seed) {
    s.Strike(0, {M{92 * k, 1.0, 0.05}, M{168 * k, 0.8, 0.04}, M{251 * k, 0.7, 0.032}, M{405 * k, 0.55, 0.024},
                 M{630 * k, 0.4, 0.018}, M{910 * k, 0.25, 0.012}},
             1.0, 0.003, 0.2, seed);
    s.Strike(0.001, {M{870 / k, 0.5, 0.06}, M{1330 / k, 0.25, 0.04}, M{1960 / k, 0.1, 0.025}}, 1.0, 0.0008, 0.1,
             seed + 1);
    s.Noise(0, 0.02, 0.12, 500, 4000, 0, seed + 2);
}

// A steel hoop: its bending modes (ratios n(n^2-1)/sqrt(n^2+1) from n = 2),
// each a close pair that beats, ringing long over a short dull knock of
// the ball.
void Rim(Synth& s, double f, uint32_t seed) {
    const double ratio[] = {1.0, 2.83, 5.42, 8.77, 12.87};
    const double amp[] = {0.55, 1.0, 0.8, 0.5, 0.3};
    const double decay[] = {0.34, 0.3, 0.22, 0.15, 0.1};
    std::vector<M> modes;
    for (int i = 0; i < 5; ++i) {
        modes.push_back({f * ratio[i], amp[i], decay[i]});
        modes.push_back({f * ratio[i] * 1.007, amp[i] * 0.6, decay[i] * 0.9});
    }
    s.Strike(0, modes, 1.0, 0.0006, 0.1, seed);
    s.Strike(0, {M{150, 0.6, 0.03}, M{260, 0.3, 0.02}}, 1.0, 0.004, 0.2, seed + 1);
}

// The net: strings flicking past the ball, a dense spray of tiny bright
// grains that thins out, over a soft hiss.
void NetSwish(Synth& s, double dur, double vol, uint32_t seed) {
    s.Noise(0, dur, 0.35 * vol, 1800, 7500, 0.15, seed);
    uint32_t r = seed * 747796405u + 1;
    for (int k = 0; k < 70; ++k) {
        r = r * 1664525u + 1013904223u;
        double u = (r >> 8) / 16777216.0;
        double t = dur * 0.8 * u * u;  // most grains early
        s.Noise(t, 0.01, vol * (0.5 - 0.4 * t / dur), 2500, 9500, 0, seed + 10 + k);
    }
}

void Word(Synth& s, double at, std::initializer_list<std::pair<V, double>> sounds, double f0, double vol) {
    double t = at;
    const V* prev = nullptr;
    for (auto& [v, dur] : sounds) {
        const V& from = prev ? *prev : v;
        s.Vowel(t, dur, f0, from.f1, from.f2, v.f1, v.f2, vol);
        t += dur * 0.85;
        prev = &v;
    }
}

void MusicLoop(Synth& s, double bpm, std::initializer_list<int> roots, int leadOffset, uint32_t seed) {
    double beat = 60.0 / bpm;
    int bar = 0;
    for (int root : roots) {
        double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            double t = t0 + b * beat;
            s.Tone(t, beat * 0.9, Note(root - 24), 0.35, W::Triangle, 0.005, beat * 0.6);  // bass
            s.Noise(t, 0.08, b % 2 ? 0.25 : 0.1, 2000, 0, 0, seed + bar * 4 + b);          // snare / hat
            if (b % 2 == 0) s.Sweep(t, 0.12, 120, 45, 0.5);                               // kick
            s.Noise(t + beat / 2, 0.04, 0.08, 6000, 0, 0, seed + 99 + b);                 // off-beat hat
        }
        // Chord stabs (major or minor by root) and a little arpeggiated lead.
        bool minor = (root % 12 == 9 || root % 12 == 2 + 12);
        int third = minor ? 3 : 4;
        for (int k = 0; k < 2; ++k) {
            double t = t0 + (k * 2 + 1) * beat;
            for (int n : {0, third, 7}) s.Tone(t, beat * 0.8, Note(root + n), 0.12, W::Square, 0.01, beat * 0.4);
        }
        for (int k = 0; k < 8; ++k) {
            int n = root + leadOffset + (k % 4 == 0 ? 0 : (k % 4 == 1 ? third : (k % 4 == 2 ? 7 : 12)));
            s.Tone(t0 + k * beat / 2, beat * 0.45, Note(n), 0.12, W::Triangle, 0.005, beat * 0.3);
        }
        ++bar;
    }
    s.LoopFade(0.01);
}
}  // namespace

std::vector<Asset> SoundAssets() {
    std::vector<Asset> out;
    auto add = [&](const std::string& path, double secs, double lufs, Make m) { out.push_back(Snd(path, secs, m, lufs)); };

    // Ball impacts (one of each list is picked per hit). The floor sits
    // under the rim and the net in the mix: it sounds on every bounce.
    add("impact_floor_1", 0.3, -22, [](Synth& s) { BallOnWood(s, 1.0, 3); });
    add("impact_floor_2", 0.3, -22, [](Synth& s) { BallOnWood(s, 1.07, 4); });
    add("impact_ring_1", 1.1, -15, [](Synth& s) { Rim(s, 290, 5); });
    add("impact_ring_2", 1.1, -15, [](Synth& s) { Rim(s, 327, 6); });
    out.push_back(Snd("impact_net", 0.4, [](Synth& s) { NetSwish(s, 0.36, 1.0, 7); }, kSwishLufs, true));
    // The backboard: a stiff panel's plate modes, a hollow knock.
    add("impact_sheet", 0.3, -17, [](Synth& s) {
        s.Strike(0, {M{138, 1.0, 0.07}, M{231, 0.8, 0.06}, M{329, 0.6, 0.05}, M{398, 0.5, 0.045}, M{541, 0.4, 0.035},
                     M{618, 0.3, 0.03}, M{764, 0.25, 0.025}, M{1050, 0.15, 0.02}},
                 1.0, 0.003, 0.2, 8);
        s.Strike(0.001, {M{870, 0.12, 0.05}}, 1.0, 0.0008, 0.1, 9);
    });
    // The pole: a steel tube's free-bar modes, a long "dong".
    add("impact_pole", 1.0, -14, [](Synth& s) {
        s.Strike(0, {M{181, 1.0, 0.32}, M{499, 0.7, 0.26}, M{978, 0.45, 0.2}, M{1617, 0.25, 0.14}, M{2415, 0.12, 0.1}},
                 1.0, 0.001, 0.1, 10);
        s.Strike(0, {M{120, 0.4, 0.03}}, 1.0, 0.004, 0.2, 11);
    });
    // A small block: a hard, short tick.
    add("impact_obstacle", 0.25, -17, [](Synth& s) {
        s.Strike(0, {M{700, 1.0, 0.04}, M{1610, 0.5, 0.025}, M{2890, 0.25, 0.015}}, 1.0, 0.0006, 0.2, 12);
    });
    add("woof_1", 0.4, -14, [](Synth& s) { s.Noise(0, 0.38, 0.8, 250, 1800, 0.35, 8); });
    add("woof_2", 0.4, -14, [](Synth& s) { s.Noise(0, 0.34, 0.8, 300, 2200, 0.3, 9); });
    add("ball_in_wind", 2.0, -16, [](Synth& s) {
        s.Noise(0, 2.0, 0.7, 200, 1200, 0.5, 10);
        s.LoopFade(0.05);
    });

    // Goals.
    out.push_back(Snd("swish", 0.5, [](Synth& s) { NetSwish(s, 0.45, 1.0, 13); }, kSwishLufs, true));
    add("goal", 0.6, -13, [](Synth& s) {
        s.Noise(0, 0.3, 0.35, 2500, 9000, 0.2, 12);
        Arpeggio(s, 0.05, {3, 10}, 0.1, 0.4);
    });
    add("goal_clear", 0.8, kJingleLufs, [](Synth& s) {
        s.Noise(0, 0.35, 0.35, 2500, 9000, 0.2, 13);
        Arpeggio(s, 0.05, {3, 7, 10, 15}, 0.08, 0.45);
    });
    add("goal_clear_special", 1.2, kJingleLufs, [](Synth& s) {
        Arpeggio(s, 0.0, {3, 7, 10, 15, 19, 22}, 0.07, 0.5);
        for (int i = 0; i < 6; ++i) s.Tone(0.45 + 0.06 * i, 0.3, Note(27 + (i % 3) * 4), 0.15, W::Sine, 0.002, 0.1);
    });
    add("cheer", 1.6, -13, [](Synth& s) { Crowd(s, 0, 1.6, 21); });
    // The crowd on a long run of goals: more of it, clapping harder, two whistles.
    add("cheer_big", 2.2, kFanfareLufs, [](Synth& s) {
        Crowd(s, 0, 2.2, 23);
        s.Claps(0.05, 1.9, 150, 0.12, 24);
        s.Sweep(0.3, 0.3, 2500, 3200, 0.05);
        s.Sweep(0.9, 0.35, 3100, 2400, 0.05);
    });
    add("cheerup", 2.0, kFanfareLufs, [](Synth& s) {
        Crowd(s, 0, 2.0, 22);
        Arpeggio(s, 0.1, {3, 7, 10, 15}, 0.1, 0.5);
    });

    // Stars of the completion panel rise in pitch.
    for (int i = 1; i <= 3; ++i)
        add("star" + std::to_string(i), 0.7, -13, [i](Synth& s) {
            s.Bell(0, 0.7, Note(12 + 4 * (i - 1)), 0.6, {1, 2, 3.01}, 0.25);
            s.Tone(0.05, 0.4, Note(24 + 4 * (i - 1)), 0.2, W::Sine, 0.002, 0.12);
        });
    add("star", 0.7, -13, [](Synth& s) { s.Bell(0, 0.7, Note(12), 0.6, {1, 2, 3.01}, 0.25); });

    // Interface.
    add("button", 0.12, -17, [](Synth& s) {
        s.Sweep(0, 0.08, 900, 500, 0.6, W::Sine, 0.001);
        s.Noise(0, 0.015, 0.2, 2000, 0, 0, 30);
    });
    add("tictac", 0.12, -19, [](Synth& s) {
        s.Tone(0, 0.05, 2200, 0.6, W::Sine, 0.0005, 0.008);
        s.Tone(0, 0.05, 3300, 0.3, W::Sine, 0.0005, 0.005);
    });
    add("countdown", 0.3, -13, [](Synth& s) { s.Tone(0, 0.25, Note(3), 0.6, W::Square, 0.002, 0.1); });
    add("claim_reward", 0.6, kJingleLufs, [](Synth& s) { Arpeggio(s, 0, {15, 19, 22, 27}, 0.06, 0.3, W::Square); });
    add("get_coins", 0.5, kJingleLufs, [](Synth& s) {
        s.Tone(0, 0.08, Note(14), 0.5, W::Square, 0.001, 0.05);
        s.Tone(0.08, 0.35, Note(19), 0.5, W::Square, 0.001, 0.12);
    });
    add("buy", 0.5, -13, [](Synth& s) { Arpeggio(s, 0, {7, 14, 19}, 0.07, 0.3, W::Square); });
    add("collect_gem", 0.5, -13, [](Synth& s) {
        s.Bell(0, 0.5, Note(22), 0.5, {1, 2.0, 3.0}, 0.15);
        s.Bell(0.07, 0.4, Note(29), 0.4, {1, 2.0}, 0.12);
    });
    add("bonus_open", 0.7, -13, [](Synth& s) { Arpeggio(s, 0, {0, 4, 7, 12, 16}, 0.06, 0.35); });
    add("bonus_time", 0.7, -13, [](Synth& s) {
        s.Sweep(0, 0.3, 400, 1200, 0.4, W::Triangle);
        Arpeggio(s, 0.25, {12, 19}, 0.1, 0.3);
    });
    add("level_start", 0.9, kJingleLufs, [](Synth& s) { Arpeggio(s, 0, {-5, 0, 4, 7}, 0.12, 0.4, W::Square); });
    add("pass_level", 1.4, kFanfareLufs, [](Synth& s) { Arpeggio(s, 0, {0, 4, 7, 12, 7, 12, 16}, 0.11, 0.5, W::Square); });
    add("new_record", 1.4, kFanfareLufs, [](Synth& s) {
        Arpeggio(s, 0, {7, 7, 7, 12}, 0.12, 0.3, W::Square);
        s.Tone(0.5, 0.7, Note(16), 0.4, W::Square, 0.01, 0.4);
    });
    add("complete_new_record", 1.8, kFanfareLufs, [](Synth& s) {
        Arpeggio(s, 0, {0, 4, 7, 12, 16, 19, 24}, 0.09, 0.6, W::Square);
        Crowd(s, 0.4, 1.4, 40);
    });
    // The end of a game is the scoreboard's buzzer.
    add("game_over", 1.2, kFanfareLufs, [](Synth& s) { s.Horn(0, 1.05, 165, 1.0); });

    // Voice lines: rough vowel sketches, enough to read as a cheer.
    add("ready_go", 1.4, kVoiceLufs, [](Synth& s) {
        Word(s, 0.0, {{kE, 0.18}, {kI, 0.16}}, 190, 0.5);    // "re-dy"
        s.Noise(0.14, 0.03, 0.2, 2000, 5000, 0, 50);
        Word(s, 0.75, {{kO, 0.25}, {kU, 0.2}}, 230, 0.6);    // "go!"
    });
    add("level/great", 0.9, kVoiceLufs, [](Synth& s) {
        s.Noise(0, 0.05, 0.2, 1500, 4000, 0, 51);
        Word(s, 0.04, {{kE, 0.18}, {kEY, 0.3}, {kI, 0.12}}, 210, 0.6);
        s.Noise(0.6, 0.04, 0.3, 3000, 8000, 0, 52);  // the final "t"
    });
    add("level/exellent", 1.2, kVoiceLufs, [](Synth& s) {
        Word(s, 0, {{kE, 0.15}, {kE, 0.12}}, 220, 0.55);
        s.Noise(0.2, 0.1, 0.3, 4000, 9000, 0.3, 53);  // "x"
        Word(s, 0.32, {{kE, 0.2}, {kE, 0.12}, {kA, 0.28}}, 240, 0.6);
        s.Noise(1.0, 0.04, 0.3, 3000, 8000, 0, 54);
    });
    add("yeah", 0.6, kVoiceLufs, [](Synth& s) { Word(s, 0, {{kI, 0.1}, {kE, 0.2}, {kA, 0.25}}, 220, 0.6); });
    add("cool", 0.6, kVoiceLufs, [](Synth& s) {
        s.Noise(0, 0.05, 0.3, 1500, 4000, 0, 55);
        Word(s, 0.05, {{kU, 0.35}, {kO, 0.12}}, 200, 0.6);
    });
    add("great", 0.9, kVoiceLufs, [](Synth& s) { Word(s, 0.04, {{kE, 0.18}, {kEY, 0.3}, {kI, 0.12}}, 210, 0.6); });
    add("good", 0.6, kVoiceLufs, [](Synth& s) { Word(s, 0.04, {{kU, 0.2}, {kO, 0.22}}, 190, 0.6); });
    add("loss", 1.0, kVoiceLufs, [](Synth& s) { Word(s, 0, {{kA, 0.4}, {kO, 0.5}}, 170, 0.6); });

    // Music loops: 8 bars at 120 beats per minute.
    add("music_home", 16.0, -18, [](Synth& s) { MusicLoop(s, 120, {0, 9, 5, 7, 0, 9, 5, 7}, 12, 60); });
    add("music_game", 16.0, -18, [](Synth& s) { MusicLoop(s, 120, {2, 10, 5, 0, 2, 10, 5, 7}, 12, 70); });
    return out;
}

}  // namespace artgen
