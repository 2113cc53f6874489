#pragma once

namespace swish {

// "homeButtons": the home's mode buttons and their panels on one screen,
// live against the records and the server, until the home screen lands
// (it also shows how a home binds the buttons' entry points).
class HomeButtonsPreview {
public:
    static constexpr const char* kName = "homeButtons";
    static void Register();
    static void Build();
};

}  // namespace swish
