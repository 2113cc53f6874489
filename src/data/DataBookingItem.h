#pragma once
#include <cstdint>
#include <string>

#include "data/BookingEventType.h"
#include "foundation/DateTime.h"
#include "foundation/MoneyType.h"

namespace swish {

// One ledger entry as read back.
struct DataBookingItem {
    int64_t id = 0;
    int64_t serverId = 0;
    int64_t uid = 0;
    int64_t deviceId = 0;
    BookingEventType eventType = BookingEventType::SINGLE_ARCADE;
    MoneyType moneyType = MoneyType::NONE;
    int64_t delta = 0;
    int64_t result = 0;
    DateTime time;       // server clock
    DateTime timeLocal;  // device clock
    std::string note;
    std::string version;
    std::string checksum;
};

}  // namespace swish
