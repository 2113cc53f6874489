#pragma once
#include <functional>

#include "foundation/DateTime.h"

namespace swish {

// "Now" for the records. The server clock is installed by the online layer
// (TimeManager); until then it answers 1970-01-01 00:00:00, as the server
// clock does before its first answer. The device clock is the engine's.
class DataClock {
public:
    static DateTime ServerNow();
    static DateTime LocalNow();
    static void SetServerClock(std::function<DateTime()> clock);
    // Tests: replace the device clock; null restores the engine's.
    static void SetLocalClock(std::function<DateTime()> clock);
};

}  // namespace swish
