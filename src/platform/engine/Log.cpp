/*
 * Sends each log line to up to three places: a capture buffer, stderr and a log file. The level
 * helpers all go through Write, which consults one shared state that the setters change. The
 * buffer keeps the bare text, while stderr and the file get the level's prefix.
 */
#include "platform/engine/Log.h"

#include <fstream>
#include <iostream>

namespace swish {

namespace {
struct LogState {
    std::ofstream file;
    bool echo = true;
    bool verbose = false;
    bool capturing = false;
    std::vector<std::string> captured;
};
LogState& state() {
    // Never deleted, so destructors of static objects can still log at process exit.
    static auto* s = new LogState();
    return *s;
}
const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warning(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::Write(Level level, const std::string& line) {
    auto& s = state();
    if (s.capturing) s.captured.push_back(line);
    // With echo off, even errors stay off stderr.
    if (s.echo && (s.verbose || level != Level::Info)) std::cerr << prefix(level) << line << '\n';
    if (s.file.is_open()) {
        // Flushed per line so that a crash keeps the lines before it.
        s.file << prefix(level) << line << '\n';
        s.file.flush();
    }
}

void Log::SetFile(const std::string& path) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (!s.file.is_open()) {
        bool echo = s.echo;
        // Forces echo on so the warning shows in a quiet run too; no file is open here to take it.
        s.echo = true;
        Write(Level::Warning, "Log.SetFile cannot open " + path);
        s.echo = echo;
    }
}

void Log::SetEcho(bool toStderr) { state().echo = toStderr; }

void Log::SetVerbose(bool verbose) { state().verbose = verbose; }

void Log::StartCapture() {
    auto& s = state();
    s.captured.clear();
    s.capturing = true;
}

// Captured lines stay readable until the next StartCapture or Reset.
void Log::StopCapture() { state().capturing = false; }

const std::vector<std::string>& Log::Captured() { return state().captured; }

bool Log::Contains(const std::string& fragment) {
    for (const auto& l : state().captured)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// Leaves the verbose setting as it was.
void Log::Reset() {
    auto& s = state();
    s.captured.clear();
    s.capturing = false;
    s.echo = true;
    if (s.file.is_open()) s.file.close();
}

}  // namespace swish
