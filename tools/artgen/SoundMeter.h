#pragma once
#include <string>
#include <vector>

namespace artgen {

// Measures a sound as a mixer hears it: its sample peak, its RMS, its
// loudest 400 ms (K-weighted, in LUFS, as broadcast meters read it), where
// its spectrum sits (power-weighted mean frequency), and how its ends meet
// the silence around it.
class SoundMeter {
public:
    struct Figures {
        double seconds = 0;
        double peakDb = -120;      // dBFS of the largest sample
        double rmsDb = -120;       // dBFS over the whole clip
        double loudnessLufs = -120;  // loudest 400 ms window
        double centroidHz = 0;
        double firstSample = 0, lastSample = 0;  // |x| of the first and last samples
        double headPeak = 0;       // largest |x| in the first half millisecond
        double tailPeak = 0;       // largest |x| in the last 5 ms
        double edgeStep = 0;       // largest step from silence or between samples in the outer 0.25 ms
    };

    // Reads a 16-bit PCM WAV (mono, or stereo mixed down) as -1..1 samples.
    static bool ReadWav(const std::string& path, std::vector<float>& samples, int& rate);
    static Figures Measure(const std::vector<float>& samples, int rate);
    // One line per file, for the table of the whole set.
    static std::string Header();
    static std::string Row(const std::string& name, const Figures& f);
};

}  // namespace artgen
