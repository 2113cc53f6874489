#pragma once

namespace swish {

// What else pauses with the play: a mode above the game controller (the
// level's HUD and its clock's sound) follows a pause the controller makes
// on its own, e.g. when the app goes to the background.
class PauseFollower {
public:
    virtual ~PauseFollower() = default;
    virtual void OnPause(bool pause) = 0;
};

}  // namespace swish
