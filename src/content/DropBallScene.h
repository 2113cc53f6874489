#pragma once

namespace swish {

class DropBallGame;

// The peg board scene ("gameDropball").
class DropBallScene {
public:
    static DropBallGame* Build();
};

}  // namespace swish
