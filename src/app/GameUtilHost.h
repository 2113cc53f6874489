#pragma once
#include "app/DialogMessageSink.h"
#include "foundation/UtilHost.h"

namespace swish {

// CommonUtil's helpers in the game: the message dialog, the rate popup as the
// server allows it for this player, and the level the level scene will load.
class GameUtilHost : public UtilHost {
public:
    bool ShowMessage(const std::string& text) override;
    bool IsPromRate() const override;
    void ShowRatePopup(RateCallback cb) override;
    void SetLastPlayedLevel(int level) override;

private:
    DialogMessageSink dialog_;
};

}  // namespace swish
