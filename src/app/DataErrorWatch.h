#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace swish {

// Ends the run when the game's data is broken, instead of leaving the start
// screen waiting for a catalogue that will never finish loading: when the
// catalogue reports a data error, the error goes to stderr and the run's exit
// code becomes kExitCode; after the start screen has had kShowSeconds to show
// "Data Error", the process quits.
class DataErrorWatch : public Component {
public:
    static constexpr double kShowSeconds = 3.0;  // real time
    static constexpr int kExitCode = 3;
    void Update() override;
    // What DataErrorReporter does with the catalogue's data error.
    static void Report(const std::string& error);

private:
    bool reported_ = false;
    double quitAt_ = 0;
};

}  // namespace swish
