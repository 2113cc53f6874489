#pragma once

namespace swish {

// Where a decal sits on a machine.
enum class MachineDecalPosType : int { NULL_POS = 0, BOARD = 1, POLE = 2 };

inline constexpr MachineDecalPosType kAllDecalPositions[] = {MachineDecalPosType::NULL_POS,
                                                             MachineDecalPosType::BOARD, MachineDecalPosType::POLE};

}  // namespace swish
