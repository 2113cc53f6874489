// The struck-object model of the sound generator, measured on its samples.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Synth.h"

namespace artgen {
namespace {

double Rms(Synth& s, double from, double to) {
    auto& v = s.samples();
    size_t a = static_cast<size_t>(from * s.rate()), b = static_cast<size_t>(to * s.rate());
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += v[i] * v[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

// Amplitude of the component at f over [from, to) (correlation with a sine and a cosine).
double Component(Synth& s, double f, double from, double to) {
    auto& v = s.samples();
    size_t a = static_cast<size_t>(from * s.rate()), b = static_cast<size_t>(to * s.rate());
    double c = 0, q = 0;
    for (size_t i = a; i < b; ++i) {
        double t = static_cast<double>(i) / s.rate();
        c += v[i] * std::cos(6.283185307 * f * t);
        q += v[i] * std::sin(6.283185307 * f * t);
    }
    return 2 * std::hypot(c, q) / static_cast<double>(b - a);
}

TEST(SynthTest, AStruckModeRingsAtItsFrequencyAndDecaysByItsTime) {
    Synth s(0.5);
    s.Strike(0, {{440, 0.5, 0.1}}, 1.0, 0.0005);
    // Zero crossings over 0.2 s give the frequency.
    auto& v = s.samples();
    int crossings = 0;
    for (size_t i = 1; i < static_cast<size_t>(0.2 * s.rate()); ++i) crossings += (v[i - 1] < 0) != (v[i] < 0);
    EXPECT_NEAR(crossings / 0.2 / 2, 440, 6);
    // Struck briefly, it starts at its amplitude and falls by 1/e every 0.1 s.
    EXPECT_NEAR(Component(s, 440, 0, 0.01), 0.5 * std::exp(-0.005 / 0.1), 0.03);
    EXPECT_NEAR(Rms(s, 0.2, 0.22) / Rms(s, 0.1, 0.12), std::exp(-1.0), 0.03);
}

TEST(SynthTest, ALongSoftContactRoundsOffTheHighModes) {
    // Two modes of equal amplitude: a hard tap rings both, a ball's 4 ms
    // squash leaves the high one far below the low one.
    struct Case { double contact; double lowOverHigh[2]; };
    for (Case c : {Case{0.00005, {0.85, 1.2}}, Case{0.004, {10, 1e9}}}) {
        Synth s(0.3);
        s.Strike(0, {{150, 0.5, 0.2}, {3000, 0.5, 0.2}}, 1.0, c.contact);
        double ratio = Component(s, 150, 0.01, 0.05) / Component(s, 3000, 0.01, 0.05);
        EXPECT_GE(ratio, c.lowOverHigh[0]) << c.contact;
        EXPECT_LE(ratio, c.lowOverHigh[1]) << c.contact;
    }
}

}  // namespace
}  // namespace artgen
