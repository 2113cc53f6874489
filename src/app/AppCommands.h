#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace swish {

class Engine;

// Extension points of the `swish` executable. Each file of src/app adds its
// part from a named function that AppStartup calls in order:
//
//   void RegisterLevelApp() {
//       AppCommands::AddOption({"levels", "A-B", "play levels A to B", CheckRange});
//       AppCommands::AddSummaryField("levels", LevelsJson);
//   }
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
    // Returns the JSON text of the value ("12", "\"text\"", "[1,2]"); ""
    // leaves the key out of this run's summary.
    using SummaryField = std::function<std::string()>;
    // Sets up a figure (it may make its own Engine; only one may exist at a
    // time) and returns the step to time; dropping the step tears it down.
    using BenchFigure = std::function<std::function<void()>(const AppOptions&)>;
    // Two figures set up together (a figure and its yardstick), timed in
    // turns so that a burst of load on the machine hits both alike; the
    // first prints its ratio to the second.
    using BenchPair = std::function<std::pair<std::function<void()>, std::function<void()>>(const AppOptions&)>;

    static void AddOption(Option option);
    static void AddCommand(Command command);
    static void AddSummaryField(const std::string& key, SummaryField field);
    // Figures print by order, then registration; "engine.frame" comes first.
    static void AddBenchFigure(const std::string& name, BenchFigure figure, int runs = 200, int order = 0);
    static void AddBenchPair(const std::string& name, const std::string& partner, BenchPair pair, int runs = 200,
                             int order = 0);
    // The scene a run starts in without --scene.
    static void SetDefaultScene(const std::string& name);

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
    static const std::vector<std::pair<std::string, SummaryField>>& summaryFields();
    static std::vector<Figure> benchFigures();  // sorted
    static std::string defaultScene();
};

}  // namespace swish
