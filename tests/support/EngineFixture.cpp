/*
 * Gives a test an engine of its own on a new temporary directory and takes both away afterwards.
 * SetUp makes the directory before the engine that uses it, and TearDown goes the other way round.
 * Stopping and restarting in between keeps the directory. Pointer and key helpers only put timed
 * events on the engine's script, so a test must run frames for them to arrive.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace swish {

void EngineFixture::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "swish-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* dir = mkdtemp(buf.data());
    ASSERT_NE(dir, nullptr) << "cannot make a temporary data directory";
    dataDir_ = dir;
    Log::SetEcho(false);
    StartEngine();
}

void EngineFixture::TearDown() {
    StopEngine();
    Log::StopCapture();
    Log::SetEcho(true);
    // TearDown also runs when SetUp stopped at its assertion, and dataDir_ is then empty. The
    // error code keeps a failed removal from throwing.
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

EngineOptions EngineFixture::MakeOptions() {
    EngineOptions o;
    o.dataDir = dataDir_;
    o.seed = seed;
    o.headless = true;
    o.clock = "2026-03-01 12:00:00";
    return o;
}

void EngineFixture::StartEngine() {
    if (engine_) return;
    // Capture from before construction: start-up reports (a damaged prefs
    // file) are logged while the engine is made.
    Log::StartCapture();
    // MakeOptions() is virtual and is reached from SetUp rather than the constructor, so overrides
    // in derived fixtures apply.
    engine_ = std::make_unique<Engine>(MakeOptions());
}

void EngineFixture::StopEngine() { engine_.reset(); }

void EngineFixture::Restart() {
    StopEngine();
    StartEngine();
}

// A condition that already holds costs no frame; the last check comes after frame maxFrames.
bool EngineFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->RunFrame();
    }
    return done();
}

void EngineFixture::PointerDown(Vector2 pos, double after) { engine_->script().Down(Time::unscaledTime() + after, pos); }
void EngineFixture::PointerMove(Vector2 pos, double after) { engine_->script().Move(Time::unscaledTime() + after, pos); }
void EngineFixture::PointerUp(Vector2 pos, double after) { engine_->script().Up(Time::unscaledTime() + after, pos); }
void EngineFixture::BackKey(double after) { engine_->script().Back(Time::unscaledTime() + after); }

// No frame runs between the two calls, so both times count from the same moment.
void EngineFixture::Tap(Vector2 pos, double holdSeconds) {
    PointerDown(pos);
    PointerUp(pos, holdSeconds);
}

const std::vector<std::string>& EngineFixture::LogLines() const { return Log::Captured(); }
bool EngineFixture::LogContains(const std::string& fragment) const { return Log::Contains(fragment); }

int EngineFixture::LogCount(const std::string& fragment) const {
    int n = 0;
    for (auto& l : Log::Captured())
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void EngineFixture::WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string EngineFixture::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace swish
