// The game's sounds, synthesized: short clips for hits and UI, jingles,
// a formant voice for the spoken cheers, and two music loops.
#include <cmath>
#include <string>

#include "Asset.h"
#include "Synth.h"

namespace artgen {

namespace {
using W = Synth::Wave;
using Make = std::function<void(Synth&)>;

Asset Snd(const std::string& path, double seconds, Make make) {
    return {"Sounds/" + path + ".wav", [seconds, make](const std::string& file) {
                Synth s(seconds);
                make(s);
                s.Normalize();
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
    // Many voices: band noise for the roar plus a few sung "ahs" and "eys" at scattered pitches.
    s.Noise(at, dur, 0.6, 300, 3000, 0.25, seed);
    s.Noise(at, dur, 0.3, 900, 5000, 0.3, seed + 7);
    for (int k = 0; k < 9; ++k) {
        double t = at + 0.05 * ((k * 7) % 5);
        double f0 = 180 + 45 * ((k * 5) % 7);
        V v = (k % 2) ? kA : kEY;
        s.Vowel(t, dur * (0.6 + 0.04 * k), f0 * 1.6, v.f1, v.f2, kA.f1, kA.f2, 0.12);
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
    auto add = [&](const std::string& path, double secs, Make m) { out.push_back(Snd(path, secs, m)); };

    // Ball impacts (one of each list is picked per hit).
    add("impact_floor_1", 0.3, [](Synth& s) {
        s.Sweep(0, 0.25, 140, 55, 0.9);
        s.Noise(0, 0.05, 0.3, 200, 2500, 0, 3);
    });
    add("impact_floor_2", 0.3, [](Synth& s) {
        s.Sweep(0, 0.22, 160, 60, 0.9);
        s.Noise(0, 0.04, 0.35, 300, 3000, 0, 4);
    });
    add("impact_ring_1", 0.8, [](Synth& s) { s.Bell(0, 0.8, 520, 0.6, {1, 2.41, 3.9, 5.8}, 0.35); });
    add("impact_ring_2", 0.8, [](Synth& s) { s.Bell(0, 0.8, 610, 0.6, {1, 2.33, 4.1, 6.2}, 0.3); });
    add("impact_net", 0.35, [](Synth& s) { s.Noise(0, 0.32, 0.6, 1500, 7000, 0.3, 5); });
    add("impact_sheet", 0.3, [](Synth& s) {
        s.Sweep(0, 0.2, 220, 120, 0.7, W::Triangle);
        s.Noise(0, 0.08, 0.5, 400, 3000, 0, 6);
    });
    add("impact_pole", 0.6, [](Synth& s) { s.Bell(0, 0.6, 240, 0.7, {1, 2.76, 5.4}, 0.18); });
    add("impact_obstacle", 0.25, [](Synth& s) {
        s.Tone(0, 0.2, 700, 0.6, W::Sine, 0.001, 0.04);
        s.Noise(0, 0.03, 0.3, 1000, 6000, 0, 7);
    });
    add("woof_1", 0.4, [](Synth& s) { s.Noise(0, 0.38, 0.8, 250, 1800, 0.35, 8); });
    add("woof_2", 0.4, [](Synth& s) { s.Noise(0, 0.34, 0.8, 300, 2200, 0.3, 9); });
    add("ball_in_wind", 2.0, [](Synth& s) {
        s.Noise(0, 2.0, 0.7, 200, 1200, 0.5, 10);
        s.LoopFade(0.05);
    });

    // Goals.
    add("swish", 0.5, [](Synth& s) { s.Noise(0, 0.45, 0.8, 2500, 9000, 0.2, 11); });
    add("goal", 0.6, [](Synth& s) {
        s.Noise(0, 0.3, 0.35, 2500, 9000, 0.2, 12);
        Arpeggio(s, 0.05, {3, 10}, 0.1, 0.4);
    });
    add("goal_clear", 0.8, [](Synth& s) {
        s.Noise(0, 0.35, 0.35, 2500, 9000, 0.2, 13);
        Arpeggio(s, 0.05, {3, 7, 10, 15}, 0.08, 0.45);
    });
    add("goal_clear_special", 1.2, [](Synth& s) {
        Arpeggio(s, 0.0, {3, 7, 10, 15, 19, 22}, 0.07, 0.5);
        for (int i = 0; i < 6; ++i) s.Tone(0.45 + 0.06 * i, 0.3, Note(27 + (i % 3) * 4), 0.15, W::Sine, 0.002, 0.1);
    });
    add("cheer", 1.6, [](Synth& s) { Crowd(s, 0, 1.6, 21); });
    add("cheerup", 2.0, [](Synth& s) {
        Crowd(s, 0, 2.0, 22);
        Arpeggio(s, 0.1, {3, 7, 10, 15}, 0.1, 0.5);
    });

    // Stars of the completion panel rise in pitch.
    for (int i = 1; i <= 3; ++i)
        add("star" + std::to_string(i), 0.7, [i](Synth& s) {
            s.Bell(0, 0.7, Note(12 + 4 * (i - 1)), 0.6, {1, 2, 3.01}, 0.25);
            s.Tone(0.05, 0.4, Note(24 + 4 * (i - 1)), 0.2, W::Sine, 0.002, 0.12);
        });
    add("star", 0.7, [](Synth& s) { s.Bell(0, 0.7, Note(12), 0.6, {1, 2, 3.01}, 0.25); });

    // Interface.
    add("button", 0.12, [](Synth& s) {
        s.Sweep(0, 0.08, 900, 500, 0.6, W::Sine, 0.001);
        s.Noise(0, 0.015, 0.2, 2000, 0, 0, 30);
    });
    add("tictac", 0.12, [](Synth& s) {
        s.Tone(0, 0.05, 2200, 0.6, W::Sine, 0.0005, 0.008);
        s.Tone(0, 0.05, 3300, 0.3, W::Sine, 0.0005, 0.005);
    });
    add("countdown", 0.3, [](Synth& s) { s.Tone(0, 0.25, Note(3), 0.6, W::Square, 0.002, 0.1); });
    add("claim_reward", 0.6, [](Synth& s) { Arpeggio(s, 0, {15, 19, 22, 27}, 0.06, 0.3, W::Square); });
    add("get_coins", 0.5, [](Synth& s) {
        s.Tone(0, 0.08, Note(14), 0.5, W::Square, 0.001, 0.05);
        s.Tone(0.08, 0.35, Note(19), 0.5, W::Square, 0.001, 0.12);
    });
    add("buy", 0.5, [](Synth& s) { Arpeggio(s, 0, {7, 14, 19}, 0.07, 0.3, W::Square); });
    add("collect_gem", 0.5, [](Synth& s) {
        s.Bell(0, 0.5, Note(22), 0.5, {1, 2.0, 3.0}, 0.15);
        s.Bell(0.07, 0.4, Note(29), 0.4, {1, 2.0}, 0.12);
    });
    add("bonus_open", 0.7, [](Synth& s) { Arpeggio(s, 0, {0, 4, 7, 12, 16}, 0.06, 0.35); });
    add("bonus_time", 0.7, [](Synth& s) {
        s.Sweep(0, 0.3, 400, 1200, 0.4, W::Triangle);
        Arpeggio(s, 0.25, {12, 19}, 0.1, 0.3);
    });
    add("level_start", 0.9, [](Synth& s) { Arpeggio(s, 0, {-5, 0, 4, 7}, 0.12, 0.4, W::Square); });
    add("pass_level", 1.4, [](Synth& s) { Arpeggio(s, 0, {0, 4, 7, 12, 7, 12, 16}, 0.11, 0.5, W::Square); });
    add("new_record", 1.4, [](Synth& s) {
        Arpeggio(s, 0, {7, 7, 7, 12}, 0.12, 0.3, W::Square);
        s.Tone(0.5, 0.7, Note(16), 0.4, W::Square, 0.01, 0.4);
    });
    add("complete_new_record", 1.8, [](Synth& s) {
        Arpeggio(s, 0, {0, 4, 7, 12, 16, 19, 24}, 0.09, 0.6, W::Square);
        Crowd(s, 0.4, 1.4, 40);
    });
    add("game_over", 1.2, [](Synth& s) { Arpeggio(s, 0, {7, 3, 0, -5}, 0.18, 0.5, W::Square); });

    // Voice lines: rough vowel sketches, enough to read as a cheer.
    add("ready_go", 1.4, [](Synth& s) {
        Word(s, 0.0, {{kE, 0.18}, {kI, 0.16}}, 190, 0.5);    // "re-dy"
        s.Noise(0.14, 0.03, 0.2, 2000, 5000, 0, 50);
        Word(s, 0.75, {{kO, 0.25}, {kU, 0.2}}, 230, 0.6);    // "go!"
    });
    add("level/great", 0.9, [](Synth& s) {
        s.Noise(0, 0.05, 0.2, 1500, 4000, 0, 51);
        Word(s, 0.04, {{kE, 0.18}, {kEY, 0.3}, {kI, 0.12}}, 210, 0.6);
        s.Noise(0.6, 0.04, 0.3, 3000, 8000, 0, 52);  // the final "t"
    });
    add("level/exellent", 1.2, [](Synth& s) {
        Word(s, 0, {{kE, 0.15}, {kE, 0.12}}, 220, 0.55);
        s.Noise(0.2, 0.1, 0.3, 4000, 9000, 0.3, 53);  // "x"
        Word(s, 0.32, {{kE, 0.2}, {kE, 0.12}, {kA, 0.28}}, 240, 0.6);
        s.Noise(1.0, 0.04, 0.3, 3000, 8000, 0, 54);
    });
    add("yeah", 0.6, [](Synth& s) { Word(s, 0, {{kI, 0.1}, {kE, 0.2}, {kA, 0.25}}, 220, 0.6); });
    add("cool", 0.6, [](Synth& s) {
        s.Noise(0, 0.05, 0.3, 1500, 4000, 0, 55);
        Word(s, 0.05, {{kU, 0.35}, {kO, 0.12}}, 200, 0.6);
    });
    add("great", 0.9, [](Synth& s) { Word(s, 0.04, {{kE, 0.18}, {kEY, 0.3}, {kI, 0.12}}, 210, 0.6); });
    add("good", 0.6, [](Synth& s) { Word(s, 0.04, {{kU, 0.2}, {kO, 0.22}}, 190, 0.6); });
    add("loss", 1.0, [](Synth& s) { Word(s, 0, {{kA, 0.4}, {kO, 0.5}}, 170, 0.6); });

    // Music loops: 8 bars at 120 beats per minute.
    add("music_home", 16.0, [](Synth& s) { MusicLoop(s, 120, {0, 9, 5, 7, 0, 9, 5, 7}, 12, 60); });
    add("music_game", 16.0, [](Synth& s) { MusicLoop(s, 120, {2, 10, 5, 0, 2, 10, 5, 7}, 12, 70); });
    return out;
}

}  // namespace artgen
