#pragma once
#include "platform/services/AdObject.h"

namespace swish {

// A banner of the standard size (320 x 50 dp) at the top of the screen. It is
// drawn only while loaded and shown.
class BannerView : public AdObject {
public:
    enum class Position { Top, Bottom };
    explicit BannerView(std::string unitId, Position position = Position::Top)
        : AdObject(Kind::Banner, std::move(unitId)), position_(position) {}

    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    bool shown() const { return shown_; }
    bool visible() const { return shown_ && IsLoaded() && !destroyed(); }
    Position position() const { return position_; }
    static constexpr int kWidthDp = 320;
    static constexpr int kHeightDp = 50;

private:
    Position position_;
    bool shown_ = false;
};

}  // namespace swish
