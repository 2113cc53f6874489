// --input FILE: a scripted pointer for headless runs, read before the first
// frame ("<seconds> down|move|up <x> <y>" or "<seconds> back" per line).
#include <fstream>
#include <sstream>

#include "app/AppCommands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace swish {
namespace {

bool ReadScript(const std::string& path, ScriptedInput& into, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!into.AddText(ss.str(), error)) {
        error = path + " " + error;
        return false;
    }
    return true;
}

AppRegistrar reg([] {
    AppCommands::AddOption({"input", "FILE", "scripted pointer events for the run: \"<seconds> down|move|up <x> <y>\" or \"<seconds> back\" a line; "
                            "seconds of real time from the start, x and y in screen pixels from the bottom-left (headless: "
                            "1080x1920 unless --window)",
                            [](const std::string& path) {
                                ScriptedInput check;
                                std::string error;
                                return ReadScript(path, check, error) ? std::string() : error;
                            }});
    AppCommands::AddStartHook("input", [](Engine& engine, const AppOptions& o) {
        if (!o.Has("input")) return;
        std::string error;
        ReadScript(o.Get("input"), engine.script(), error);  // checked when parsed
    });
});

}  // namespace
}  // namespace swish
