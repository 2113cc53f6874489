/*
 * Turns a WAV file into samples, and samples into the figures of one table row. ReadWav mixes the
 * file down to mono; Measure takes such samples with their rate and runs the loudness weighting
 * and the spectrum as separate passes over the same unchanged input. Header and Row then print the
 * figures in matching columns. Nothing is kept between calls: filter state and work buffers live
 * inside the functions that use them.
 */
#include "SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace artgen {

namespace {
constexpr double kPi = 3.141592653589793;

// Floors at -120, which the formula itself reaches at 1e-6, so silence never takes the log of
// zero. An amplitude of 0.5 gives about -6.0.
double Db(double amplitude) { return amplitude > 1e-6 ? 20 * std::log10(amplitude) : -120; }

// Second-order filter whose coefficients are already divided by a0. The last two inputs and
// outputs carry over between calls, so each signal needs a fresh instance and its samples in
// order.
struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the broadcast loudness weighting (a shelf that lifts
// the presence band by 4 dB, a high-pass at 38 Hz), designed for any rate.
std::vector<double> KWeighted(const std::vector<float>& x, int rate) {
    // tan() prewarps the corner frequency for the bilinear transform at this rate. The shelf
    // passes zero frequency at gain 1 and the top of the band at vh, about 1.585.
    double k = std::tan(kPi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    // The numerator is not divided by a0, which leaves a gain of a0 at the top, about 1.005 at
    // 48000 Hz.
    Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) out[i] = high.Run(shelf.Run(x[i]));
    return out;
}

// In-place, unscaled radix-2 transform; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    size_t n = a.size();
    // j counts in bit-reversed order, carrying from the top bit down: with n = 8, i = 1 meets j =
    // 4. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * kPi / len), std::sin(-2 * kPi / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * wk;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Power-weighted mean frequency over Hann-windowed frames of 2048 samples.
double Centroid(const std::vector<float>& x, int rate) {
    const size_t n = 2048;
    double num = 0, den = 0;
    std::vector<std::complex<double>> frame(n);
    // Frames overlap by half, where the Hann windows sum to one; frames that run past the end are
    // padded with zeros.
    for (size_t start = 0; start < x.size(); start += n / 2) {
        for (size_t i = 0; i < n; ++i) {
            double v = start + i < x.size() ? x[start + i] : 0.0;
            frame[i] = v * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
        }
        Fft(frame);
        // Bin 0 holds the constant offset and would add to den alone, dragging the mean down. Bin
        // b stands for b * rate / n, so bin 1 is 23.4 Hz at 48000 Hz.
        for (size_t b = 1; b < n / 2; ++b) {
            double p = std::norm(frame[b]);
            num += p * b * rate / static_cast<double>(n);
            den += p;
        }
    }
    return den > 0 ? num / den : 0;
}
}  // namespace

// Walks the chunks until the first data chunk. On failure samples keeps its old content, but rate
// may already have changed.
bool SoundMeter::ReadWav(const std::string& path, std::vector<float>& samples, int& rate) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    int channels = 0, bits = 0;
    rate = 0;
    char id[4];
    uint32_t size = 0;
    while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::vector<char> fmt(size);
            if (size < 16 || !in.read(fmt.data(), size)) return false;
            uint16_t format, ch, bps;
            uint32_t r;
            std::memcpy(&format, &fmt[0], 2);
            std::memcpy(&ch, &fmt[2], 2);
            std::memcpy(&r, &fmt[4], 4);
            std::memcpy(&bps, &fmt[14], 2);
            if (format != 1) return false;
            channels = ch;
            rate = static_cast<int>(r);
            bits = bps;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // bits and channels stay 0 until a fmt chunk is read, so data that comes before it is
            // refused.
            if (bits != 16 || channels < 1) return false;
            std::vector<int16_t> raw(size / 2);
            if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2))) return false;
            // Integer division drops an incomplete last frame: 7 values in stereo give 3 samples.
            samples.assign(raw.size() / channels, 0.0f);
            for (size_t i = 0; i < samples.size(); ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) sum += raw[i * channels + c];
                samples[i] = static_cast<float>(sum / channels / 32768.0);
            }
            return true;
        } else {
            // Chunks are padded to an even length, so one of 7 bytes takes up 8.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

SoundMeter::Figures SoundMeter::Measure(const std::vector<float>& x, int rate) {
    Figures f;
    if (x.empty() || rate <= 0) return f;
    size_t n = x.size();
    f.seconds = static_cast<double>(n) / rate;
    double peak = 0, sum = 0;
    for (float v : x) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    f.peakDb = Db(peak);
    f.rmsDb = Db(std::sqrt(sum / n));

    // Loudest 400 ms, sliding by 10 ms; a shorter clip counts the silence after it.
    std::vector<double> k = KWeighted(x, rate);
    // Running sum of squares: the energy of samples s to e - 1 is acc[e] - acc[s], whatever the
    // window's length.
    std::vector<double> acc(n + 1, 0);
    for (size_t i = 0; i < n; ++i) acc[i + 1] = acc[i] + k[i] * k[i];
    size_t win = static_cast<size_t>(0.4 * rate), hop = static_cast<size_t>(0.01 * rate);
    double best = 0;
    for (size_t s = 0;; s += hop) {
        size_t e = std::min(n, s + win);
        // Dividing by win and not by e - s is what counts the silence: a steady 0.2 s clip reads 3
        // dB lower than a 0.4 s one.
        best = std::max(best, (acc[e] - acc[s]) / win);
        if (s + win >= n) break;
    }
    // best is a mean square, hence 10 and not 20 times the log. The offset of -0.691 cancels the
    // weighting's gain near 1 kHz.
    f.loudnessLufs = best > 1e-12 ? -0.691 + 10 * std::log10(best) : -120;
    f.centroidHz = Centroid(x, rate);

    f.firstSample = std::fabs(x.front());
    f.lastSample = std::fabs(x.back());
    size_t head = std::min(n, static_cast<size_t>(rate / 2000)), tail = std::min(n, static_cast<size_t>(rate / 200));
    for (size_t i = 0; i < head; ++i) f.headPeak = std::max(f.headPeak, static_cast<double>(std::fabs(x[i])));
    for (size_t i = n - tail; i < n; ++i) f.tailPeak = std::max(f.tailPeak, static_cast<double>(std::fabs(x[i])));
    // The silence before and after the clip counts: a first sample far from
    // zero is a step from it, as is a jump in the first or last quarter
    // millisecond (a fade makes both small, whatever the wave).
    size_t edge = std::min(n, static_cast<size_t>(rate / 4000));
    f.edgeStep = std::max(f.firstSample, f.lastSample);
    // Walks inward from both ends at once; i = 1 compares the first two samples and the last two.
    // As edge never exceeds n, n - 1 - i stays in range.
    for (size_t i = 1; i < edge; ++i) {
        f.edgeStep = std::max(f.edgeStep, static_cast<double>(std::fabs(x[i] - x[i - 1])));
        f.edgeStep = std::max(f.edgeStep, static_cast<double>(std::fabs(x[n - i] - x[n - 1 - i])));
    }
    return f;
}

std::string SoundMeter::Header() {
    return "sound                     secs  peak dBFS  rms dBFS  loud LUFS  centroid Hz  head    tail    edge step";
}

// Field widths match the titles in Header, so the two change together. A name over 24 characters
// pushes its row to the right, and the line is cut at 255.
std::string SoundMeter::Row(const std::string& name, const Figures& f) {
    char line[256];
    std::snprintf(line, sizeof line, "%-24s %5.2f  %9.1f  %8.1f  %9.1f  %11.0f  %.4f  %.4f  %.4f", name.c_str(),
                  f.seconds, f.peakDb, f.rmsDb, f.loudnessLufs, f.centroidHz, f.headPeak, f.tailPeak, f.edgeStep);
    return line;
}

}  // namespace artgen
