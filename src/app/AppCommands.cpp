/*
 * Collects what other source files plug into the executable and hands it to the command line
 * parser and the bench runner. Registrations go into one process-wide registry in the order they
 * arrive; hooks and figures are sorted on a copy at each read, so arrival order stays the
 * tie-break. There is no locking, so registration has to be finished before another thread reads.
 */
#include "app/AppCommands.h"

#include <algorithm>

namespace swish {

namespace {
struct Registry {
    std::vector<AppCommands::Option> options;
    std::vector<AppCommands::Command> commands;
    std::vector<AppCommands::Hook> hooks;
    std::vector<std::pair<std::string, AppCommands::SummaryField>> summary;
    std::vector<AppCommands::Figure> figures;
    std::string defaultScene = "demo";
    int defaultPriority = -1000000;
};
// Filled from static initialisers of other files: construct on first use.
Registry& reg() {
    // Never deleted, so the registry also outlives every static object that might still use it at
    // exit.
    static auto* r = new Registry();
    return *r;
}
}  // namespace

void AppCommands::AddOption(Option option) { reg().options.push_back(std::move(option)); }
void AppCommands::AddCommand(Command command) { reg().commands.push_back(std::move(command)); }

void AppCommands::AddStartHook(const std::string& name, StartHook hook, int order) {
    reg().hooks.push_back({name, std::move(hook), order});
}

void AppCommands::AddSummaryField(const std::string& key, SummaryField field) {
    // A key that is already there gets the new field in its old place, so a summary never holds
    // the same key twice.
    for (auto& f : reg().summary)
        if (f.first == key) {
            f.second = std::move(field);
            return;
        }
    reg().summary.emplace_back(key, std::move(field));
}

void AppCommands::AddBenchFigure(const std::string& name, BenchFigure figure, int runs, int order) {
    // The null pair is what marks a single figure: BenchRunner::RunAll tests preparePair first.
    reg().figures.push_back({name, std::move(figure), runs > 0 ? runs : 1, order, {}, nullptr});
}

void AppCommands::AddBenchPair(const std::string& name, const std::string& partner, BenchPair pair, int runs,
                               int order) {
    reg().figures.push_back({name, nullptr, runs > 0 ? runs : 1, order, partner, std::move(pair)});
}

void AppCommands::SetDefaultScene(const std::string& name, int priority) {
    // Equal priorities pass, so the later registration wins: after 0, 5 and 3 the scene given with
    // 5 stays, while a second 5 replaces it.
    if (priority < reg().defaultPriority) return;
    reg().defaultScene = name;
    reg().defaultPriority = priority;
}

const std::vector<AppCommands::Option>& AppCommands::options() { return reg().options; }
const std::vector<AppCommands::Command>& AppCommands::commands() { return reg().commands; }

std::vector<AppCommands::Hook> AppCommands::startHooks() {
    auto h = reg().hooks;
    std::stable_sort(h.begin(), h.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return h;
}

const std::vector<std::pair<std::string, AppCommands::SummaryField>>& AppCommands::summaryFields() {
    return reg().summary;
}

std::vector<AppCommands::Figure> AppCommands::benchFigures() {
    auto f = reg().figures;
    std::stable_sort(f.begin(), f.end(), [](const Figure& a, const Figure& b) {
        bool ea = a.name == "engine.frame", eb = b.name == "engine.frame";
        if (ea != eb) return ea;
        return a.order < b.order;
    });
    return f;
}

std::string AppCommands::defaultScene() { return reg().defaultScene; }

void AppCommands::RunStartHooks(Engine& engine, const AppOptions& options) {
    for (const auto& h : startHooks()) h.hook(engine, options);
}

}  // namespace swish
