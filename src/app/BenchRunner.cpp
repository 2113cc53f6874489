/*
 * Runs the registered bench figures and prints their timings as JSON lines. RunAll filters the
 * figures by --bench-only, lets each chosen one set up its step, and passes that to Measure or
 * MeasurePair. Both warm up first, collect one duration per run through Sample and reduce them in
 * Summarise. A step can replace its measured time through SetSample, which shares one plain global
 * with Sample, so steps are timed one at a time on one thread.
 */
#include "app/BenchRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"

namespace swish {

namespace {
double g_sample = -1;  // set by the step being timed, or < 0
}  // namespace

void BenchRunner::SetSample(double ns) { g_sample = ns; }

namespace {

double Sample(const std::function<void()>& step) {
    // Cleared before the step because warm-up runs may have left a value here that nobody read.
    g_sample = -1;
    auto t0 = std::chrono::steady_clock::now();
    step();
    auto t1 = std::chrono::steady_clock::now();
    // A reported 0 counts as a sample; a negative one means nothing was reported, and the clock's
    // time is used.
    double ns = g_sample >= 0 ? g_sample : std::chrono::duration<double, std::nano>(t1 - t0).count();
    g_sample = -1;
    return ns;
}

// Takes the samples by value because it sorts them. With no samples the figures stay 0.
BenchRunner::Result Summarise(const std::string& name, std::vector<double> ns) {
    std::sort(ns.begin(), ns.end());
    BenchRunner::Result r;
    r.name = name;
    r.runs = static_cast<int>(ns.size());
    if (!ns.empty()) {
        size_t n = ns.size();
        // An even count averages the two middle samples: 10, 20, 30, 100 gives (20 + 30) / 2 = 25,
        // so one slow run hardly moves the result.
        r.median = n % 2 ? ns[n / 2] : (ns[n / 2 - 1] + ns[n / 2]) / 2;
        r.min = ns.front();
        r.max = ns.back();
    }
    return r;
}

}  // namespace

BenchRunner::Result BenchRunner::Measure(const std::string& name, const std::function<void()>& step, int runs,
                                         int warmup) {
    for (int i = 0; i < warmup; ++i) step();
    std::vector<double> ns;
    ns.reserve(static_cast<size_t>(std::max(0, runs)));
    for (int i = 0; i < runs; ++i) ns.push_back(Sample(step));
    return Summarise(name, std::move(ns));
}

std::pair<BenchRunner::Result, BenchRunner::Result> BenchRunner::MeasurePair(const std::string& nameA,
                                                                             const std::function<void()>& stepA,
                                                                             const std::string& nameB,
                                                                             const std::function<void()>& stepB,
                                                                             int runs, int block, int warmup) {
    for (int i = 0; i < warmup; ++i) {
        stepA();
        stepB();
    }
    // A block of 0 or less would keep the loop below from advancing.
    block = std::max(1, block);
    std::vector<double> a, b;
    a.reserve(static_cast<size_t>(std::max(0, runs)));
    b.reserve(a.capacity());
    for (int done = 0; done < runs; done += block) {
        // The last block is cut to what is left: 25 runs in blocks of 10 go 10, 10, 5.
        int n = std::min(block, runs - done);
        for (int i = 0; i < n; ++i) a.push_back(Sample(stepA));
        for (int i = 0; i < n; ++i) b.push_back(Sample(stepB));
    }
    return {Summarise(nameA, std::move(a)), Summarise(nameB, std::move(b))};
}

std::string BenchRunner::ToJson(const Result& r) {
    nlohmann::ordered_json j;
    j["name"] = r.name;
    j["unit"] = "ns";
    j["median"] = std::llround(r.median);
    j["min"] = std::llround(r.min);
    j["max"] = std::llround(r.max);
    j["runs"] = r.runs;
    if (!r.baseline.empty()) {
        j["baseline"] = r.baseline;
        // Rounded to two decimals: 1.2345 becomes 123.45, then 123, then 1.23.
        j["ratio"] = std::round(r.ratio * 100) / 100;
    }
    return j.dump();
}

void RegisterBenchRunner() {
    AppCommands::AddOption({"bench-only", "PREFIX[,PREFIX]", "with --bench: only the figures whose names start so", {}});
}

namespace {

bool Selected(const std::string& name, const std::string& prefixes) {
    if (prefixes.empty()) return true;
    size_t start = 0;
    while (start <= prefixes.size()) {
        size_t comma = prefixes.find(',', start);
        std::string p = prefixes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // rfind at position 0 is a prefix test. Empty pieces are skipped, since an empty prefix
        // would match every name and "engine.," would select everything.
        if (!p.empty() && name.rfind(p, 0) == 0) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}
}  // namespace

int BenchRunner::RunAll(const AppOptions& options) {
    int rc = 0;
    std::string only = options.Get("bench-only");
    for (const auto& f : AppCommands::benchFigures()) {
        if (f.preparePair) {
            bool first = Selected(f.name, only), second = Selected(f.partner, only);
            if (!first && !second) continue;
            try {
                auto steps = f.preparePair(options);
                // A figure may decline to run by returning an empty step; that is not a failure.
                if (!steps.first || !steps.second) continue;
                if (first && second) {
                    auto [a, b] = MeasurePair(f.name, steps.first, f.partner, steps.second, f.runs);
                    // Without a positive partner median there is no ratio, and ToJson then leaves
                    // out both keys.
                    if (b.median > 0) {
                        a.baseline = b.name;
                        a.ratio = a.median / b.median;
                    }
                    std::puts(ToJson(a).c_str());
                    std::puts(ToJson(b).c_str());
                } else {
                    // With only one of the two selected, it is timed alone and gets no ratio.
                    std::puts(ToJson(first ? Measure(f.name, steps.first, f.runs)
                                           : Measure(f.partner, steps.second, f.runs))
                                  .c_str());
                }
                std::fflush(stdout);
            } catch (const std::exception& e) {
                // One failing figure costs the exit code, not the figures after it.
                std::fprintf(stderr, "swish: bench figure %s failed: %s\n", f.name.c_str(), e.what());
                rc = 1;
            }
            continue;
        }
        if (!Selected(f.name, only)) continue;
        try {
            // The step lives inside this block, so its set-up is torn down before the next figure
            // prepares; only one Engine may exist at a time.
            std::function<void()> step = f.prepare(options);
            if (!step) continue;
            std::puts(ToJson(Measure(f.name, step, f.runs)).c_str());
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "swish: bench figure %s failed: %s\n", f.name.c_str(), e.what());
            rc = 1;
        }
    }
    return rc;
}

}  // namespace swish
