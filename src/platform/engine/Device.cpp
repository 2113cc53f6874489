/*
 * Answers the game's questions about paths, identity, screen size and time from the running
 * Engine's options and state, with fallbacks for when no Engine exists. In headless runs the
 * clocks follow the engine's simulated time instead of the system's. The device id is the one
 * value written to disk here; it is then held in the engine state.
 */
#include "platform/engine/Device.h"

#include <sys/utsname.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#ifndef SWISH_VERSION
#define SWISH_VERSION "0.0.0"
#endif

namespace swish {

namespace {
Engine::State* st() { return Engine::Exists() ? &Engine::Get().internals() : nullptr; }

// Accepts exactly 32 lowercase hex digits, the form NewId produces.
bool ValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The low four bits of each draw pick one digit: 0x2B & 15 is 11, giving 'b'. 32 digits make
    // 128 bits.
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15u];
    return id;
}
}  // namespace

std::string Device::defaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the path is
    // relative to the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/swish";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/swish";
    return "./swish-data";
}

std::string Device::persistentDataPath() {
    return Engine::Exists() ? Engine::Get().options().dataDir : defaultDataDir();
}

std::string Device::appVersion() { return SWISH_VERSION; }

std::string Device::deviceModel() {
    if (Engine::Exists() && Engine::Get().options().headless) return "Headless";
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return "Desktop";
}

std::string Device::deviceUniqueIdentifier() {
    auto* s = st();
    // Without an engine nothing is read or written, and the result is empty.
    if (!s) return "";
    if (!s->deviceId.empty()) return s->deviceId;
    std::string path = persistentDataPath() + "/device_id";
    std::string id;
    if (std::ifstream in(path); in) std::getline(in, id);
    if (!ValidId(id)) {
        // A missing file leaves id empty and is the normal first run, so only unusable content is
        // warned about.
        if (!id.empty()) Log::Warning("Device.deviceUniqueIdentifier replaced a damaged id file " + path);
        id = NewId();
        // Written beside the target and renamed over it, so the old file stays in place until the
        // new one is closed. The inner scope closes the stream before the rename.
        std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << id << '\n';
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        // On failure the new id still serves this run from the engine state, but the sink is not
        // told of a write.
        if (ec) Log::Error("Device.deviceUniqueIdentifier cannot keep the id in " + path + ": " + ec.message());
        else DurableWriteSink::Notify();
    }
    s->deviceId = id;
    return id;
}

int Device::screenWidth() { return Engine::Exists() ? Engine::Get().options().screenWidth : 1080; }
int Device::screenHeight() { return Engine::Exists() ? Engine::Get().options().screenHeight : 1920; }

void Device::SetScreenSize(int w, int h) {
    // Sizes of zero or less are ignored, so the last usable size stays in force.
    if (!Engine::Exists() || w <= 0 || h <= 0) return;
    // options() is read-only to callers; writing through it here makes screenWidth and
    // screenHeight report the new size at once.
    auto& o = const_cast<EngineOptions&>(Engine::Get().options());
    o.screenWidth = w;
    o.screenHeight = h;
}

double Device::wallClockSeconds() {
    auto* s = st();
    if (!s) return static_cast<double>(std::time(nullptr));
    const auto& o = Engine::Get().options();
    // Headless (or with a set clock) the clock follows simulated real time,
    // so runs repeat exactly.
    if (o.headless || !o.clock.empty()) return s->wallClockStart + Time::realtimeSinceStartup();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Device::monotonicSeconds() {
    // Unlike wallClockSeconds, a set clock alone does not switch this to simulated time; only
    // headless does.
    if (Engine::Exists() && Engine::Get().options().headless) return Time::realtimeSinceStartup();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Device::FormatDateTime(double epochSeconds) {
    // Floor rather than truncation keeps times before the epoch in the right second: -0.5 becomes
    // -1, not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Leaves epochSeconds untouched when it returns false.
bool Device::ParseDateTime(const std::string& text, double& epochSeconds) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    if (text.size() != 19) return false;
    for (size_t i = 0; i < 19; ++i) {
        char c = text[i];
        bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (sep) {
            char want = (i == 10) ? ' ' : (i < 10 ? '-' : ':');
            if (c != want) return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // The loop above has proved these positions are digits, so stoi cannot throw.
    auto num = [&](size_t pos, size_t len) { return std::stoi(text.substr(pos, len)); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    tm.tm_hour = num(11, 2);
    tm.tm_min = num(14, 2);
    tm.tm_sec = num(17, 2);
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    // Copied first because mktime normalises tm in place. For "2024-02-30" it turns month 1, day
    // 30 into month 2, day 1, and the comparison refuses it. The hour is not compared, yet hour 24
    // or more still fails because it moves the day.
    std::tm want = tm;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    // mktime rolls impossible dates over (Feb 30 -> Mar 2): refuse those.
    if (tm.tm_year != want.tm_year || tm.tm_mon != want.tm_mon || tm.tm_mday != want.tm_mday ||
        tm.tm_min != want.tm_min || tm.tm_sec != want.tm_sec)
        return false;
    epochSeconds = static_cast<double>(t);
    return true;
}

}  // namespace swish
