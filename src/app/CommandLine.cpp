/*
 * Turns the argument list into AppOptions and writes the --help text. Parse walks the words from
 * left to right and looks each name up among the built-in options first, then among the options
 * and commands registered through AppCommands. Built-in options write their own fields, registered
 * ones land in AppOptions::extra, and a command's name goes back to the caller. Registration must
 * therefore be done before Parse or Usage is called. Rules that span several options are checked
 * after the last word.
 */
#include "app/CommandLine.h"

#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "app/AppCommands.h"
#include "platform/engine/Device.h"

namespace swish {

namespace {

// Accepts a decimal number only when the whole text is consumed and the value lies in lo to hi; on
// failure out keeps its old value.
bool ParseInt(const std::string& v, long long lo, long long hi, long long& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < lo || n > hi) return false;
    out = n;
    return true;
}

bool ParseUnsigned(const std::string& v, uint64_t& out) {
    // strtoull would accept "-1" and wrap it to 18446744073709551615, so a leading sign is refused
    // first.
    if (v.empty() || v[0] == '-' || v[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = n;
    return true;
}

bool ParseSeconds(const std::string& v, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // strtod also reads "inf" and "nan", and returns infinity on overflow; the isfinite test turns
    // all of these away without looking at errno.
    if (*end != '\0' || !std::isfinite(d) || d <= 0) return false;
    out = d;
    return true;
}

// A directory that no file call can reach (a name longer than the file
// system allows, a loop of symbolic links) is a bad command line, not a run
// that fails later. One that merely does not exist yet is made at start.
std::string CheckDataDir(const std::string& v) {
    if (v.empty()) return "--data-dir needs a directory";
    // NAME_MAX limits one component of a path, not the whole, so the parts are measured one by
    // one, in bytes.
    for (const auto& part : std::filesystem::path(v))
        if (part.native().size() > NAME_MAX)
            return "--data-dir: a name in '" + v + "' is longer than " + std::to_string(NAME_MAX) + " bytes";
    // The error_code form of status does not throw. Errors other than the two below, a missing
    // directory among them, are let through.
    std::error_code ec;
    (void)std::filesystem::status(v, ec);
    if (ec == std::errc::too_many_symbolic_link_levels || ec == std::errc::filename_too_long)
        return "--data-dir: cannot use '" + v + "': " + ec.message();
    return "";
}

// One option that Parse handles itself. For a flag, apply is called with an empty value.
struct Builtin {
    const char* name;
    const char* valueName;  // nullptr = flag
    const char* help;
    std::function<std::string(const std::string&, AppOptions&)> apply;  // error or ""
};

// The order of this table is the order in --help. Parse searches it before the registered options,
// so a registered option of the same name would not be reached.
const std::vector<Builtin>& Builtins() {
    static const std::vector<Builtin> b = {
        {"headless", nullptr, "run without window or sound, at a fixed 1/60 s frame time",
         [](const std::string&, AppOptions& o) { o.headless = true; return std::string(); }},
        {"scene", "NAME", "start in the named scene",
         [](const std::string& v, AppOptions& o) {
             // An empty value can still arrive, as "--scene=" or as an empty quoted word.
             if (v.empty()) return std::string("--scene needs a scene name");
             o.scene = v;
             return std::string();
         }},
        {"frames", "N", "stop after N frames",
         [](const std::string& v, AppOptions& o) {
             long long n;
             // 0 frames is a valid bound. The upper limit stays below 2147483647, so the cast to
             // int cannot overflow.
             if (!ParseInt(v, 0, 2000000000, n)) return "--frames wants a whole number of frames, not '" + v + "'";
             o.frames = static_cast<int>(n);
             return std::string();
         }},
        {"seconds", "S", "stop after S seconds (of simulated real time when headless)",
         [](const std::string& v, AppOptions& o) {
             double d;
             if (!ParseSeconds(v, d)) return "--seconds wants a positive number, not '" + v + "'";
             o.seconds = d;
             return std::string();
         }},
        {"seed", "N", "seed of the random generator (default 1 headless, random in a window)",
         [](const std::string& v, AppOptions& o) {
             uint64_t n;
             if (!ParseUnsigned(v, n)) return "--seed wants a non-negative whole number, not '" + v + "'";
             o.seed = n;
             // Tells an explicit --seed 1 from the default 1, which Parse may replace with a
             // random seed.
             o.seedGiven = true;
             return std::string();
         }},
        {"data-dir", "DIR", "persistent data directory (default $XDG_DATA_HOME/swish)",
         [](const std::string& v, AppOptions& o) {
             std::string error = CheckDataDir(v);
             if (error.empty()) o.dataDir = v;
             return error;
         }},
        {"summary", nullptr, "print one JSON line with the run's figures at exit",
         [](const std::string&, AppOptions& o) { o.summary = true; return std::string(); }},
        {"verbose", nullptr, "print the debug log on the terminal too (it always goes to swish.log)",
         [](const std::string&, AppOptions& o) { o.verbose = true; return std::string(); }},
        {"clock", "\"yyyy-MM-dd HH:mm:ss\"", "start of the device clock (headless; default now)",
         [](const std::string& v, AppOptions& o) {
             // Parsed just to check the format; the text itself is kept and t is dropped.
             double t;
             if (!Device::ParseDateTime(v, t)) return "--clock wants \"yyyy-MM-dd HH:mm:ss\", not '" + v + "'";
             o.clock = v;
             return std::string();
         }},
        {"window", "WxH", "window size in pixels, default 540x960 (headless screen: 1080x1920)",
         [](const std::string& v, AppOptions& o) {
             size_t x = v.find('x');
             long long w, h;
             // For "540x960" the x is at 3, giving "540" and "960". ParseInt wants its whole text
             // used, so "540x960x2" fails on the second part.
             if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, 16384, w) ||
                 !ParseInt(v.substr(x + 1), 1, 16384, h))
                 return "--window wants WIDTHxHEIGHT in pixels, not '" + v + "'";
             o.windowWidth = static_cast<int>(w);
             o.windowHeight = static_cast<int>(h);
             return std::string();
         }},
        {"assets", "DIR", "assets directory (default the project's assets/)",
         [](const std::string& v, AppOptions& o) {
             std::error_code ec;
             // The error_code form makes an unreadable path count as no directory instead of
             // throwing.
             if (v.empty() || !std::filesystem::is_directory(v, ec)) return "--assets: no directory '" + v + "'";
             o.assetsDir = v;
             return std::string();
         }},
        {"server", "URL", "base URL of the game server",
         [](const std::string& v, AppOptions& o) {
             // Only the scheme is checked here, in lower case; the rest of the URL is taken as
             // given.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                 return "--server wants an http:// or https:// URL, not '" + v + "'";
             o.server = v;
             return std::string();
         }},
        {"autoplay", nullptr, "let the demo thrower play",
         [](const std::string&, AppOptions& o) { o.autoplay = true; return std::string(); }},
        {"screenshot", "FILE", "save the last rendered frame as PNG (desktop renderer)",
         [](const std::string& v, AppOptions& o) {
             if (v.empty()) return std::string("--screenshot needs a file name");
             o.screenshot = v;
             return std::string();
         }},
        {"bench", nullptr, "print timing figures, one JSON object per line",
         [](const std::string&, AppOptions& o) { o.bench = true; return std::string(); }},
        {"help", nullptr, "show this help",
         [](const std::string&, AppOptions& o) { o.help = true; return std::string(); }},
    };
    return b;
}

}  // namespace

// On false, error holds the text for the user and out may already carry the options read before
// the bad one. An option given twice keeps its last value. The command pointer may be null; a
// command's name is then accepted but not reported.
bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error,
                        std::string* command) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            out.help = true;
            continue;
        }
        // Refuses plain words, single-dash options other than -h, and a bare "--", which has no
        // name after the dashes.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2), value;
        bool inlineValue = false;
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Leaves an inline value alone, otherwise takes the next word, whatever it starts with.
        // Moving i on keeps the outer loop from reading that word as an option.
        auto takeValue = [&](const std::string& valueName) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "--" + name + " needs a value (" + valueName + ")";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (!inlineValue) return true;
            error = "--" + name + " takes no value";
            return false;
        };

        bool known = false;
        for (const auto& b : Builtins()) {
            if (name != b.name) continue;
            known = true;
            // The helper that fails has already set the error text.
            if (b.valueName ? !takeValue(b.valueName) : !noValue()) return false;
            error = b.apply(value, out);
            if (!error.empty()) return false;
            break;
        }
        if (known) continue;
        for (const auto& o : AppCommands::options()) {
            if (name != o.name) continue;
            known = true;
            if (!o.valueName.empty() ? !takeValue(o.valueName) : !noValue()) return false;
            // Flags have no value of their own; "1" is what AppOptions::Get returns for one that
            // was given.
            if (o.valueName.empty()) value = "1";
            // The first word is already in value, so this fetches words - 1 more. With words = 2,
            // "--name a b" is stored as "a\nb"; the first word may also be inline, as in "--name=a
            // b".
            for (int w = 1; w < o.words && !o.valueName.empty(); ++w) {
                if (i + 1 >= args.size()) {
                    error = "--" + name + " needs " + std::to_string(o.words) + " values (" + o.valueName + ")";
                    return false;
                }
                value += "\n" + args[++i];
            }
            if (o.check) {
                error = o.check(value);
                if (!error.empty()) {
                    // A check can return a bare reason and gets the option's name put in front; a
                    // text that already starts with "--" is left as it is.
                    if (error.rfind("--", 0) != 0) error = "--" + name + ": " + error;
                    return false;
                }
            }
            // Stored after the check, so extra holds no value that its check refused.
            out.extra[name] = value;
            break;
        }
        if (known) continue;
        for (const auto& c : AppCommands::commands()) {
            if (name != c.name) continue;
            known = true;
            if (!noValue()) return false;
            // Repeating the same command is fine; two different ones are an error because a run
            // carries out just one.
            if (command && !command->empty() && *command != name) {
                error = "--" + *command + " and --" + name + " cannot run together";
                return false;
            }
            if (command) *command = name;
            break;
        }
        if (!known) {
            error = "unknown option '--" + name + "'";
            return false;
        }
    }
    // This and the checks below wait for the end of the list because options may come in any
    // order, --headless after --screenshot for instance. Frames count as given from 0 up, since
    // the default is -1.
    if (out.frames >= 0 && out.seconds > 0) {
        error = "--frames and --seconds are alternatives; give one";
        return false;
    }
    // Played in a window, every start plays differently (and a new player
    // does not get the same random name as every other); headless runs
    // repeat exactly for a given seed.
    if (!out.seedGiven && !out.headless) out.seed = std::random_device{}();
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs the desktop renderer; drop --headless (use xvfb-run without a display)";
        return false;
    }
    return true;
}

// Lists built-in options, then registered ones, in table and registration order, so the text
// depends on what was registered before the call.
std::string CommandLine::Usage() {
    std::ostringstream s;
    s << "Usage: swish [options]\n"
         "Swish, a 3D arcade basketball shooting game. Without --headless it opens a window.\n\n"
         "Options:\n";
    auto line = [&s](const std::string& name, const std::string& valueName, const std::string& help) {
        std::string left = "  --" + name + (valueName.empty() ? "" : " " + valueName);
        s << left;
        // Help texts start at column 34: "  --frames N" is 12 characters and gets 22 spaces. A
        // left part of 34 or more pushes its help onto the next line.
        if (left.size() < 34) s << std::string(34 - left.size(), ' ');
        else s << "\n" << std::string(34, ' ');
        s << help << "\n";
    };
    for (const auto& b : Builtins()) line(b.name, b.valueName ? b.valueName : "", b.help);
    for (const auto& o : AppCommands::options()) line(o.name, o.valueName, o.help);
    // Without registered commands the heading is left out too.
    if (!AppCommands::commands().empty()) {
        s << "\nCommands (run instead of the game):\n";
        for (const auto& c : AppCommands::commands()) line(c.name, "", c.help);
    }
    s << "\nExamples:\n"
         "  swish --headless --scene demo --frames 600 --summary\n"
         "  swish --headless --seconds 30 --seed 7 --data-dir /tmp/swish --clock \"2026-01-01 09:00:00\"\n"
         "  swish --bench\n"
         "Exit codes: 0 done, 1 failure, 2 bad command line, 3 broken data or an unusable save.\n";
    return s.str();
}

}  // namespace swish
