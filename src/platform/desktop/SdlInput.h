#pragma once
#include <cstdint>

union SDL_Event;

namespace swish {

class DesktopWindow;

// Turns SDL events into the engine's input: the mouse or the first finger
// is the primary pointer (pixels, origin bottom-left, in drawable pixels);
// Escape and the Android back key are the back key; typed text goes to
// the focused input field.
class SdlInput {
public:
    explicit SdlInput(DesktopWindow& window) : window_(window) {}
    // Returns false when the event asks to quit (window closed).
    bool Handle(const SDL_Event& e);
    // Starts or stops SDL's text entry as an input field takes or loses focus.
    void SyncTextEntry();
    bool quitRequested() const { return quit_; }

private:
    static void Background(bool paused);
    void ToPixels(float wx, float wy, float& px, float& py) const;
    DesktopWindow& window_;
    bool mouseDown_ = false;
    bool fingerActive_ = false;
    int64_t finger_ = 0;
    bool textActive_ = false;
    bool quit_ = false;
};

}  // namespace swish
