#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DateTime.h"

namespace swish {

// One row of a single-mode or chapter-level board.
struct RankDataPracticeItem {
    int32_t rank = 0;  // 1-based place
    int64_t uid = 0;
    std::string uname;  // may be empty
    int32_t avatarId = 1;
    int32_t score = 0;
    // When the score was made; empty when the server sent no readable time.
    std::optional<DateTime> time;
};

}  // namespace swish
