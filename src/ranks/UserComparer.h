#pragma once
#include "platform/services/FacebookUserInfo.h"

namespace swish {

// Friends by score, highest first (the order of equal scores is not fixed).
struct UserComparer {
    static int Compare(const FacebookUserInfo& x, const FacebookUserInfo& y) { return y.score - x.score; }
    bool operator()(const FacebookUserInfo& x, const FacebookUserInfo& y) const { return Compare(x, y) < 0; }
};

}  // namespace swish
