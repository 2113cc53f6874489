#pragma once

namespace swish {

// Whether a mini game may be started now, as a MiniGameCouldStatus value.
// This base answers the part that needs no play records: what is offered,
// and whether the server-bound games have their clock and user data; the
// mini-game buttons' full check (ButtonMiniGameAvailability) overrides it.
class MiniGameAvailability {
public:
    static constexpr int COULD_OK = 0, COULD_AD = 1, COULD_NET = 2, COULD_QUERY = 3, COULD_NOT_OPEN = 9;

    virtual ~MiniGameAvailability() = default;
    virtual int CouldStatus(int mode) const;

    static const char* StatusName(int status);
};

}  // namespace swish
