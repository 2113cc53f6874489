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
    // says so).
    static Report Run(const std::function<bool(const std::string&)>& templateExists = nullptr);

    static constexpr int kBallCount = 20;  // ball ids 1..20 must all exist
    static constexpr int kTraySlots = 6;   // balls laid out beyond 6 share the last slot
};

}  // namespace swish
