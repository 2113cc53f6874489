#pragma once

namespace swish {

// "sharedPanels": the profile panel open with its avatar grid over a purse;
// "sharedGift": a coin gift that closes itself after a moment, its coins
// flying to the purse.
class SharedPanelsPreview {
public:
    static constexpr const char* kSettings = "sharedPanels";
    static constexpr const char* kGift = "sharedGift";
    static void Register();
    static void BuildSettings();
    static void BuildGift();
};

}  // namespace swish
