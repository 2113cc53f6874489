#include "app/BenchRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/AppCommands.h"

namespace swish {

namespace {
double g_sample = -1;  // set by the step being timed, or < 0
}  // namespace

void BenchRunner::SetSample(double ns) { g_sample = ns; }

BenchRunner::Result BenchRunner::Measure(const std::string& name, const std::function<void()>& step, int runs,
                                         int warmup) {
    for (int i = 0; i < warmup; ++i) step();
    std::vector<double> ns;
    ns.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        g_sample = -1;
        auto t0 = std::chrono::steady_clock::now();
        step();
        auto t1 = std::chrono::steady_clock::now();
        ns.push_back(g_sample >= 0 ? g_sample : std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    g_sample = -1;
    std::sort(ns.begin(), ns.end());
    Result r;
    r.name = name;
    r.runs = runs;
    if (!ns.empty()) {
        size_t n = ns.size();
        r.median = n % 2 ? ns[n / 2] : (ns[n / 2 - 1] + ns[n / 2]) / 2;
        r.min = ns.front();
        r.max = ns.back();
    }
    return r;
}

std::string BenchRunner::ToJson(const Result& r) {
    nlohmann::ordered_json j;
    j["name"] = r.name;
    j["unit"] = "ns";
    j["median"] = std::llround(r.median);
    j["min"] = std::llround(r.min);
    j["max"] = std::llround(r.max);
    j["runs"] = r.runs;
    return j.dump();
}

namespace {
AppRegistrar reg([] {
    AppCommands::AddOption({"bench-only", "PREFIX[,PREFIX]", "with --bench: only the figures whose names start so", {}});
});

bool Selected(const std::string& name, const std::string& prefixes) {
    if (prefixes.empty()) return true;
    size_t start = 0;
    while (start <= prefixes.size()) {
        size_t comma = prefixes.find(',', start);
        std::string p = prefixes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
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
        if (!Selected(f.name, only)) continue;
        try {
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
