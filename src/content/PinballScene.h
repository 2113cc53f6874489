#pragma once

namespace swish {

class PinballGame;

// The pinball table scene ("gamePinball").
class PinballScene {
public:
    static PinballGame* Build();
};

}  // namespace swish
