// swish: the game in a window, or headless runs, benchmarks and commands.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppStartup.h"
#include "app/BenchRunner.h"
#include "app/CommandLine.h"
#include "app/FirstFrameStamp.h"
#include "app/WindowShotOptions.h"
#include "platform/engine/WindowRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace swish;

namespace {

// Each field's callback returns JSON text, so "12" becomes the number 12 rather than a string. An
// empty text leaves the key out, as the play figures do when no game controller exists. Keys keep
// the order they are added in, and dump() writes a single line.
std::string Summary() {
    nlohmann::ordered_json j;
    j["scene"] = SceneManager::activeSceneName();
    j["frames"] = Time::frameCount();
    for (const auto& [key, field] : AppCommands::summaryFields()) {
        std::string text = field ? field() : "";
        if (text.empty()) continue;
        // The last argument turns exceptions off: bad text gives a discarded value, which is then
        // kept as a plain string with a warning.
        auto v = nlohmann::json::parse(text, nullptr, false);
        if (v.is_discarded()) {
            Log::Warning("swish.Summary field " + key + " is not JSON: " + text);
            j[key] = text;
        } else {
            j[key] = v;
        }
    }
    return j.dump();
}

// The first bound that is set wins: the stamp, then frames, then seconds. A frame count of 0 is a
// bound too and runs nothing; a negative one means no count was given.
int RunHeadless(Engine& engine, const AppOptions& o, FirstFrameStamp* stamp) {
    if (stamp) {
        while (!engine.quitRequested()) {
            engine.RunFrame();
            if (!stamp->AfterFrame()) break;
        }
    } else if (o.frames >= 0) {
        engine.RunFrames(o.frames);
    } else if (o.seconds > 0) {
        engine.RunSeconds(o.seconds);
    } else {
        // No bound: run until the game asks to quit.
        while (!engine.quitRequested()) engine.RunFrame();
    }
    return engine.exitCode();
}

int Run(const AppOptions& o, const std::string& command) {
    EngineOptions eo = o.ToEngineOptions();
    // This sets the engine's own frame time; Apply below puts the same value into the windowed
    // run.
    if (o.Has("fixed-dt")) eo.frameTime = std::strtod(o.Get("fixed-dt").c_str(), nullptr);
    WindowRun run;
    std::string shotError = WindowShotOptions::Apply(o, run);
    if (!shotError.empty()) {
        std::fprintf(stderr, "swish: %s\nTry 'swish --help'.\n", shotError.c_str());
        return 2;
    }
    Engine engine(eo);
    // A command gets an engine on which AppStartup::Start has not run, so one that needs scenes
    // calls it itself, as EnterShootingScene does. Its result is the exit code, and the scene and
    // summary steps below are skipped.
    if (!command.empty()) {
        for (const auto& c : AppCommands::commands())
            if (c.name == command) return c.run(engine, o);
    }
    AppStartup::Start(engine, o);

    std::string scene = o.scene.empty() ? AppCommands::defaultScene() : o.scene;
    // Checked only after the start hooks, since they register scenes.
    if (!SceneManager::Exists(scene)) {
        std::string known;
        for (const auto& n : SceneManager::registeredNames()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "swish: unknown scene '%s' (known: %s)\n", scene.c_str(), known.c_str());
        return 2;
    }
    SceneManager::LoadNow(scene);
    std::unique_ptr<FirstFrameStamp> stamp;
    if (o.Has("first-frame-stamp")) stamp = std::make_unique<FirstFrameStamp>(scene);

    if (!o.headless) {
        run.width = o.screenWidth();
        run.height = o.screenHeight();
        run.frames = o.frames;
        run.seconds = o.seconds;
        run.screenshot = o.screenshot;
        // The callback borrows the local stamp, so the run must not be used once this function has
        // returned.
        if (stamp) run.afterFrame = [&stamp] { return stamp->AfterFrame(); };
        if (o.summary) run.onEnd = [](int) { std::puts(Summary().c_str()); };
        return RunWindow(engine, run);
    }
    int rc = RunHeadless(engine, o, stamp.get());
    if (o.summary) std::puts(Summary().c_str());
    return rc;
}

}  // namespace

// Registration comes before parsing because options and commands are themselves added by Register
// functions. Exit codes set here are 2 for a bad command line, 1 for an exception and 0 after the
// help text.
int main(int argc, char** argv) {
    AppStartup::RegisterAll();
    std::vector<std::string> args = StartFrontEnd(argc, argv);
    AppOptions options;
    std::string error, command;
    if (!CommandLine::Parse(args, options, error, &command)) {
        std::fprintf(stderr, "swish: %s\nTry 'swish --help'.\n", error.c_str());
        return 2;
    }
    // The terminal keeps warnings and errors; the rest is in swish.log.
    Log::SetVerbose(options.verbose);
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    try {
        // The bench takes precedence over a command given with it.
        if (options.bench) return BenchRunner::RunAll(options);
        return Run(options, command);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swish: stopped by an error: %s\n", e.what());
        return 1;
    }
}
