#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace swish {

// A fresh headless Engine per test: its own temporary data directory, a
// seeded Random (seed below), the device clock at "2026-03-01 12:00:00",
// 1/60 s frames, captured log lines, and helpers to run frames and script
// the pointer. Derive from it (or use it directly with TEST_F); override
// MakeOptions() for other settings.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options of the engine SetUp() makes; override to change them.
    virtual EngineOptions MakeOptions();

    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }

    void RunFrames(int n) { engine_->RunFrames(n); }
    void RunFrame() { engine_->RunFrame(); }
    void RunSeconds(double realSeconds) { engine_->RunSeconds(realSeconds); }
    // Runs frames until done() holds (checked after each frame); false if it
    // still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Ends this engine and starts a new one on the same data directory, as a
    // restart of the game does (prefs, files and the device id survive).
    void Restart();
    // Ends the engine without starting another (tests of start-up).
    void StopEngine();
    void StartEngine();

    // Scripted pointer events, `after` seconds of real time from now.
    void PointerDown(Vector2 pos, double after = 0);
    void PointerMove(Vector2 pos, double after = 0);
    void PointerUp(Vector2 pos, double after = 0);
    void BackKey(double after = 0);
    // Down now, up `holdSeconds` later at the same place.
    void Tap(Vector2 pos, double holdSeconds = 0.05);

    // Log lines since the engine started (all lines, echo to stderr is off).
    const std::vector<std::string>& LogLines() const;
    bool LogContains(const std::string& fragment) const;
    int LogCount(const std::string& fragment) const;

    // A path inside the data directory.
    std::string DataPath(const std::string& name) const { return dataDir_ + "/" + name; }
    static void WriteFile(const std::string& path, const std::string& text);
    static std::string ReadFile(const std::string& path);

    uint64_t seed = 12345;

private:
    std::unique_ptr<Engine> engine_;
    std::string dataDir_;
};

}  // namespace swish
