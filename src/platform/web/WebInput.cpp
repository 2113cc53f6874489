/*
 * Turns the page's touch, mouse, key and visibility events into engine input. The constructor
 * registers the handlers with this object as their user data; pointer handlers convert positions
 * with the sizes given to SetCanvas and pass them to Input. Touch and mouse share one pointer, so
 * fingerActive_ and mouseDown_ keep one from starting while the other is held. Browser back
 * presses are not events here; Poll collects them.
 */
#include "platform/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/InputField.h"

namespace swish {

namespace {
const char* kCanvas = "#canvas";
}  // namespace

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, 1, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, 1, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, 1, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, 1, &OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, 1, &OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, 1, &OnMouse);
    // A press let go outside the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &OnKey);
    emscripten_set_visibilitychange_callback(this, 1, &OnVisibility);
}

WebInput::~WebInput() {
    // A null callback removes the handler. Without this the browser would go on calling handlers
    // with a pointer to a destroyed object.
    emscripten_set_touchstart_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, 1, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, 1, nullptr);
}

// A hidden page is the app in the background: the play pauses as it would
// on a phone, and takes up again when the page is shown.
int WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // The page can be hidden or shown while no engine exists.
    if (Engine::Exists()) Engine::Get().SetApplicationPaused(e->hidden != 0);
    return 0;
}

void WebInput::SetCanvas(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight) {
    // Both sizes are divisors in ToPixels, so an empty canvas counts as 1 wide or high.
    cssW_ = cssWidth > 0 ? cssWidth : 1;
    cssH_ = cssHeight > 0 ? cssHeight : 1;
    pixW_ = pixelWidth;
    pixH_ = pixelHeight;
}

void WebInput::ToPixels(double x, double y, float& px, float& py) const {
    // With a canvas of 400x800 CSS units and 800x1600 pixels, the point (100, 200) becomes (200,
    // 1200): x doubles, and y is 1600 - 400.
    px = static_cast<float>(x * pixW_ / cssW_);
    py = static_cast<float>(pixH_ - y * pixH_ / cssH_);  // the page's y runs down
}

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change; acting on them would repeat old
        // positions.
        if (!t.isChanged) continue;
        float x, y;
        self->ToPixels(t.targetX, t.targetY, x, y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // One finger at a time: later fingers are ignored until the first lifts.
            if (self->fingerActive_ || self->mouseDown_) continue;
            self->fingerActive_ = true;
            self->finger_ = static_cast<int>(t.identifier);
            Input::PointerDown({x, y}, 0);
        } else if (!self->fingerActive_ || t.identifier != self->finger_) {
            // A finger that was ignored when it went down has its moves and its lift ignored too.
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Input::PointerMove({x, y});
        } else {
            // Reached on touchend and touchcancel alike, so a touch the browser takes away still
            // releases the pointer.
            self->fingerActive_ = false;
            Input::PointerUp({x, y});
        }
    }
    return 1;  // no scrolling, zooming or emulated mouse events
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    if (self->fingerActive_) return 0;
    float x, y;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Only a press that began on the canvas with the main button can end here; other releases
        // anywhere in the window are left to the page.
        if (!self->mouseDown_ || e->button != 0) return 0;
        self->mouseDown_ = false;
        // This event comes from the window, so its target position is not measured from the
        // canvas; the last position seen there is used instead.
        Input::PointerUp({self->lastX_, self->lastY_});
        return 0;
    }
    self->ToPixels(e->targetX, e->targetY, x, y);
    self->lastX_ = x;
    self->lastY_ = y;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0) return 0;
        self->mouseDown_ = true;
        Input::PointerDown({x, y}, -1);
    } else {
        Input::PointerMove({x, y});
    }
    return 1;
}

// A focused field gets Backspace, Enter and Escape first; Escape acts as the back key only without
// one. Auto-repeat is skipped there, so holding Escape does not go back again and again. Returning
// 0 leaves the key to the browser.
int WebInput::OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string key = e->key;
    InputField* f = InputField::focused();
    // The length and lead byte tell typed characters from key names: "é" is C3 A9 and passes,
    // while "F5" is two bytes starting with 0x46 and is refused.
    if (f && key == "Backspace") f->Backspace();
    else if (f && key == "Enter") f->Submit();
    else if (f && key == "Escape") f->DeactivateInputField();
    else if (key == "Escape" && !e->repeat) Input::BackKey();
    // A printable key is one character long (in UTF-8 up to four bytes).
    else if (f && !e->ctrlKey && !e->metaKey && !key.empty() && key.size() <= 4 &&
             (key.size() == 1 || (static_cast<unsigned char>(key[0]) & 0xC0) == 0xC0))
        f->InsertText(key);
    else return 0;
    return 1;
}

void WebInput::Poll() {
    // pre.js counts the browser's back presses (popstate) between frames.
    const int backs = EM_ASM_INT({
        var n = Module.swishBackPresses | 0;
        Module.swishBackPresses = 0;
        return n;
    });
    // Several presses since the last poll count as one: three still give a single BackKey, as the
    // counter was zeroed when read.
    if (backs > 0) Input::BackKey();
}

}  // namespace swish
