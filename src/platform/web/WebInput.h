#pragma once

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;

namespace swish {

// The page's pointer and keys for the engine's Input, on the canvas with id
// "canvas": the first finger is the pointer (a second is ignored until the
// first lifts), the mouse when no finger is down; Escape and the browser's
// back button are the back action. Positions arrive in CSS pixels of the
// canvas and are turned into drawing-buffer pixels, origin bottom-left.
class WebInput {
public:
    WebInput();
    ~WebInput();
    // The canvas's size on the page and in pixels, for the conversion.
    void SetCanvas(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight);
    // Once per frame, before the engine's: the back presses of the browser.
    void Poll();

private:
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void ToPixels(double x, double y, float& px, float& py) const;
    float cssW_ = 1, cssH_ = 1;
    int pixW_ = 1, pixH_ = 1;
    bool fingerActive_ = false;
    int finger_ = 0;
    bool mouseDown_ = false;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace swish
