#pragma once
#include <string>

namespace swish {

// What the game asks of the device.
class Device {
public:
    static std::string persistentDataPath();
    static std::string appVersion();
    static std::string deviceModel();
    static std::string deviceUniqueIdentifier();  // generated once, kept in the data directory
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int w, int h);      // desktop: the drawable size
    // The device's wall clock as seconds since the epoch (read it in the
    // local zone for a calendar time). Headless it starts at --clock, read
    // in the local zone, and advances with simulated real time.
    static double wallClockSeconds();
    // Monotonic seconds, for gaps that must not jump when the clock is changed.
    static double monotonicSeconds();
    // "yyyy-MM-dd HH:mm:ss" in local time, both ways; Parse is strict.
    static std::string FormatDateTime(double epochSeconds);
    static bool ParseDateTime(const std::string& text, double& epochSeconds);
    static std::string defaultDataDir();  // $XDG_DATA_HOME/swish
};

}  // namespace swish
