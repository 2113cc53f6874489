// --input FILE: a scripted pointer for headless runs, read before the first
// frame ("<seconds> down|move|up <x> <y>" or "<seconds> back" per line).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace swish {
namespace {

// Far beyond any script a test or a player writes (hours of events); a
// device that never ends (/dev/zero) stops here instead of filling memory.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

bool ReadScript(const std::string& path, ScriptedInput& into, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "'" + path + "' is a directory, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::string text;
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = "'" + path + "' is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return false;
    }
    if (!into.AddText(text, error)) {
        error = path + " " + error;
        return false;
    }
    return true;
}

}  // namespace

void RegisterInputScriptOption() {
    AppCommands::AddOption({"input", "FILE", "scripted pointer events for the run: \"<seconds> down|move|up <x> <y>\" or \"<seconds> back\" a line; "
                            "seconds of real time from the start, x and y in screen pixels from the bottom-left (headless: "
                            "1080x1920 unless --window)",
                            [](const std::string& path) {
                                ScriptedInput check;
                                std::string error;
                                return ReadScript(path, check, error) ? std::string() : error;
                            }});
}

void StartInputScriptOption(Engine& engine, const AppOptions& o) {
    if (!o.Has("input")) return;
    std::string error;
    ReadScript(o.Get("input"), engine.script(), error);  // checked when parsed
}

}  // namespace swish
