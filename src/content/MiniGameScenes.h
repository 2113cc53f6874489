#pragma once

namespace swish {

// Registers the three mini-game scenes under the names the home loads.
class MiniGameScenes {
public:
    static void Register();
};

}  // namespace swish
