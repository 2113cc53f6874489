#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace swish {

// The debug log: "Class.Operation details" lines to a log file in the data
// directory, and warnings and errors (every line when verbose) to stderr. Tests capture lines to assert on the game's texts.
class Log {
public:
    enum class Level { Info, Warning, Error };
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(Level level, const std::string& line);

    static void SetFile(const std::string& path);   // "" closes it
    static void SetEcho(bool toStderr);              // quiet runs and tests
    // Info lines reach stderr only when verbose (warnings and errors
    // always do); the log file takes every line.
    static void SetVerbose(bool verbose);
    // Capture every line (tests); Captured() returns lines since StartCapture().
    static void StartCapture();
    static void StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(const std::string& fragment);  // any captured line contains it
    static void Reset();
};

// Builds a line from pieces: LogLine() << "DataPlayer.AddGem " << n;
class LogLine {
public:
    explicit LogLine(Log::Level level = Log::Level::Info) : level_(level) {}
    ~LogLine() { Log::Write(level_, ss_.str()); }
    template <class T>
    LogLine& operator<<(const T& v) { ss_ << v; return *this; }

private:
    Log::Level level_;
    std::ostringstream ss_;
};

}  // namespace swish
