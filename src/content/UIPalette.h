#pragma once
#include "platform/engine/Math.h"

// The game's UI colours, shared by every panel so the look stays one.
namespace swish::palette {

inline const Color kShade{0, 0, 0, 0.62f};           // behind a panel: dims the game, takes presses
inline const Color kPanel{0.13f, 0.16f, 0.28f, 1.0f};  // panel boxes: opaque, a panel over another hides it
inline const Color kInset{0.08f, 0.1f, 0.18f, 1};     // wells and rows inside a panel
inline const Color kGreen{0.22f, 0.72f, 0.34f, 1};    // go, play, continue
inline const Color kGold{0.96f, 0.72f, 0.16f, 1};     // titles, stars, prices
inline const Color kSoft{0.78f, 0.82f, 0.92f, 1};     // captions
inline const Color kBlue{0.2f, 0.46f, 0.86f, 1};
inline const Color kGrey{0.38f, 0.4f, 0.48f, 1};
inline const Color kRed{0.78f, 0.28f, 0.26f, 1};      // quit, give up
inline const Color kPurple{0.52f, 0.3f, 0.82f, 1};
inline const Color kOrange{0.95f, 0.5f, 0.16f, 1};

}  // namespace swish::palette
