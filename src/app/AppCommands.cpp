/*
 * Holds the process-wide lists of options, commands, summary fields and bench figures, plus the
 * default scene's name. The Add calls fill one shared registry, and the getters hand it to the
 * command line parser and the bench runner. There is no locking, and most getters return
 * references into the registry, so registration has to be over before a reader walks a list.
 */
#include "app/AppCommands.h"

#include <algorithm>

namespace swish {

namespace {
struct Registry {
    std::vector<AppCommands::Option> options;
    std::vector<AppCommands::Command> commands;
    std::vector<std::pair<std::string, AppCommands::SummaryField>> summary;
    std::vector<AppCommands::Figure> figures;
    std::string defaultScene = "demo";
};
// Built on first use and not destroyed, so it can be used from static initialisers and during
// exit.
Registry& reg() {
    static auto* r = new Registry();
    return *r;
}
}  // namespace

void AppCommands::AddOption(Option option) { reg().options.push_back(std::move(option)); }
void AppCommands::AddCommand(Command command) { reg().commands.push_back(std::move(command)); }

void AppCommands::AddSummaryField(const std::string& key, SummaryField field) {
    // A key added again replaces its function but keeps its old place in the summary.
    for (auto& f : reg().summary)
        if (f.first == key) {
            f.second = std::move(field);
            return;
        }
    reg().summary.emplace_back(key, std::move(field));
}

void AppCommands::AddBenchFigure(const std::string& name, BenchFigure figure, int runs, int order) {
    reg().figures.push_back({name, std::move(figure), runs > 0 ? runs : 1, order, {}, nullptr});
}

void AppCommands::AddBenchPair(const std::string& name, const std::string& partner, BenchPair pair, int runs,
                               int order) {
    reg().figures.push_back({name, nullptr, runs > 0 ? runs : 1, order, partner, std::move(pair)});
}

void AppCommands::SetDefaultScene(const std::string& name) { reg().defaultScene = name; }

const std::vector<AppCommands::Option>& AppCommands::options() { return reg().options; }
const std::vector<AppCommands::Command>& AppCommands::commands() { return reg().commands; }

const std::vector<std::pair<std::string, AppCommands::SummaryField>>& AppCommands::summaryFields() {
    return reg().summary;
}

std::vector<AppCommands::Figure> AppCommands::benchFigures() {
    auto f = reg().figures;
    // The sort is stable, so figures of equal order keep their registration order.
    std::stable_sort(f.begin(), f.end(), [](const Figure& a, const Figure& b) {
        bool ea = a.name == "engine.frame", eb = b.name == "engine.frame";
        if (ea != eb) return ea;
        return a.order < b.order;
    });
    return f;
}

std::string AppCommands::defaultScene() { return reg().defaultScene; }

}  // namespace swish
