#pragma once
#include <functional>
#include <string>
#include <utility>

#include "app/AppOptions.h"

namespace swish {

// Times registered figures for `swish --bench` and prints one JSON object
// per line: {"name", "unit": "ns", "median", "min", "max", "runs"}; the
// first figure of a pair adds "baseline" (its partner) and "ratio" (its
// median over the partner's, timed in turns in the same run).
class BenchRunner {
public:
    struct Result {
        std::string name;
        double median = 0, min = 0, max = 0;
        int runs = 0;
        std::string baseline;  // "" = none
        double ratio = 0;
    };
    // A step that times only part of what it does (a child process up to
    // its first frame, not its exit) reports that here; it stands for the
    // step's own time in this sample.
    static void SetSample(double ns);
    static Result Measure(const std::string& name, const std::function<void()>& step, int runs, int warmup = 10);
    // Times two steps in turns, `block` runs of one then of the other,
    // `runs` of each, so that both meet the same load.
    static std::pair<Result, Result> MeasurePair(const std::string& nameA, const std::function<void()>& stepA,
                                                 const std::string& nameB, const std::function<void()>& stepB,
                                                 int runs, int block = 10, int warmup = 10);
    static std::string ToJson(const Result& r);
    // Every registered figure, "engine.frame" first. Returns the exit code.
    static int RunAll(const AppOptions& options);
};

}  // namespace swish
