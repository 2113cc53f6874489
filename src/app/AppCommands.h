#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace swish {

class Engine;

// Extension points of the `swish` executable. Files in src/app register
// here from a static AppRegistrar, so that main.cpp needs no edit:
//
//   static AppRegistrar reg([] {
//       AppCommands::AddOption({"level", "N", "start at level N", CheckInt});
//       AppCommands::AddStartHook("content", [](Engine&, const AppOptions& o) { RegisterScenes(); });
//       AppCommands::AddSummaryField("score", [] { return std::to_string(Score()); });
//   });
class AppCommands {
public:
    struct Option {
        std::string name;       // without dashes: "level" is --level
        std::string valueName;  // "" = a flag without value
        std::string help;
        // Returns an error text for a bad value, "" when it is fine.
        std::function<std::string(const std::string& value)> check;
        // Words the option takes (valueName names them all); two or more
        // reach check and AppOptions::extra joined by a newline.
        int words = 1;
    };
    // A whole command (--check-data) that runs instead of the game, once the
    // engine exists (headless). Returns the exit code.
    struct Command {
        std::string name;
        std::string help;
        std::function<int(Engine&, const AppOptions&)> run;
    };
    using StartHook = std::function<void(Engine&, const AppOptions&)>;
    // Returns the JSON text of the value ("12", "\"text\"", "[1,2]"); ""
    // leaves the key out of this run's summary.
    using SummaryField = std::function<std::string()>;
    // Sets up a figure (it may make its own Engine; only one may exist at a
    // time) and returns the step to time; dropping the step tears it down.
    using BenchFigure = std::function<std::function<void()>(const AppOptions&)>;
    // Two figures set up together (a figure and its yardstick), timed in
    // turns so that a burst of load on the machine hits both alike.
    using BenchPair = std::function<std::pair<std::function<void()>, std::function<void()>>(const AppOptions&)>;

    static void AddOption(Option option);
    static void AddCommand(Command command);
    // Hooks run after the engine is made, before the first scene loads, by
    // order then registration (register scenes, templates, start-up objects).
    static void AddStartHook(const std::string& name, StartHook hook, int order = 0);
    static void AddSummaryField(const std::string& key, SummaryField field);
    // Figures print by order, then registration; "engine.frame" comes first.
    static void AddBenchFigure(const std::string& name, BenchFigure figure, int runs = 200, int order = 0);
    static void AddBenchPair(const std::string& name, const std::string& partner, BenchPair pair, int runs = 200,
                             int order = 0);
    // The scene a run starts in without --scene: the highest priority wins.
    static void SetDefaultScene(const std::string& name, int priority = 0);

    struct Hook {
        std::string name;
        StartHook hook;
        int order;
    };
    struct Figure {
        std::string name;
        BenchFigure prepare;
        int runs;
        int order;
        std::string partner;  // of a pair: the second figure's name
        BenchPair preparePair;
    };
    static const std::vector<Option>& options();
    static const std::vector<Command>& commands();
    static std::vector<Hook> startHooks();  // sorted
    static const std::vector<std::pair<std::string, SummaryField>>& summaryFields();
    static std::vector<Figure> benchFigures();  // sorted
    static std::string defaultScene();
    // Runs every start hook, as a normal run does before its first scene
    // (bench figures of real scenes call it on their own engine).
    static void RunStartHooks(Engine& engine, const AppOptions& options);
};

struct AppRegistrar {
    explicit AppRegistrar(const std::function<void()>& registerAll) { registerAll(); }
};

}  // namespace swish
