#pragma once

namespace swish {

class LuckyShotGame;

// The lucky shot scene ("gameLuckyshot", also "gameLuckyShot").
class LuckyShotScene {
public:
    static LuckyShotGame* Build();
};

}  // namespace swish
