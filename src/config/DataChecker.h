#pragma once
#include <functional>
#include <string>
#include <vector>

namespace swish {

// Validates the whole of the game's data: every start-up table, every level
// file of the level table, and the references between them. Backs
// `swish --check-data`.
class DataChecker {
public:
    struct Report {
        std::vector<std::string> lines;   // short summary, one line per table
        std::vector<std::string> errors;  // each names the resource and the fault
        bool ok() const { return errors.empty(); }
        std::string Text() const;          // summary, errors, verdict
    };

    // templateExists answers whether a named template is registered; without
    // it machine, ball and collectable templates are not checked (the report
    // says so). machineFits answers "" when the machine has the baskets set
    // and the boss (0: none) a level asks for, else what it lacks.
    using TemplateExists = std::function<bool(const std::string&)>;
    using MachineFits = std::function<std::string(int machineId, int basketsSetId, int boss)>;
    static Report Run(const TemplateExists& templateExists = nullptr, const MachineFits& machineFits = nullptr);

    static constexpr int kBallCount = 20;  // ball ids 1..20 must all exist
    static constexpr int kTraySlots = 6;   // balls laid out beyond 6 share the last slot
};

}  // namespace swish
