/*
 * Feeds SDL events one at a time into the engine's pointer, back-key, text and pause handling, and
 * keeps SDL's text entry in step with the focused field. Handle acts on a single event;
 * SyncTextEntry compares the current focus with textActive_ and acts on a change. mouseDown_ and
 * fingerActive_ lock each other out, so a press begun with one device is never mixed with the
 * other.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL.h>

#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

// Scales window units to drawable pixels, then flips y. With scale 2 and a drawable 1920 high, the
// window point (100, 50) becomes (200, 1820).
void SdlInput::ToPixels(float wx, float wy, float& px, float& py) const {
    float s = window_.pixelScale();
    px = wx * s;
    py = static_cast<float>(window_.drawableHeight()) - wy * s;  // SDL's y runs down
}

void SdlInput::Background(bool paused) {
    // A platform may report one change as both a window and an app event; SetApplicationPaused
    // drops the repeat.
    if (Engine::Exists()) Engine::Get().SetApplicationPaused(paused);
}

bool SdlInput::Handle(const SDL_Event& e) {
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
                return false;
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Background(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Background(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Background(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Background(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends touches as made-up mouse events under SDL_TOUCH_MOUSEID. Taking those
            // too would count each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
            ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown_ = true;
            Input::PointerDown({x, y}, -1);
            break;
        case SDL_MOUSEMOTION:
            // Motion passes through without a button held, so the pointer position also follows a
            // hovering mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
            ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            Input::PointerMove({x, y});
            break;
        case SDL_MOUSEBUTTONUP:
            // Without a press accepted above, the release is dropped, so the engine gets no
            // PointerUp lacking its PointerDown.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown_ = false;
            Input::PointerUp({x, y});
            break;
        case SDL_FINGERDOWN:
            // One finger at a time: later fingers are ignored until the first lifts.
            if (fingerActive_ || mouseDown_) break;
            fingerActive_ = true;
            finger_ = e.tfinger.fingerId;
            // Finger positions are fractions of the window from the top left, so they scale by the
            // drawable size and skip ToPixels. On a 1080x1920 drawable, (0.25, 0.25) becomes (270,
            // 1440).
            x = e.tfinger.x * window_.drawableWidth();
            y = (1 - e.tfinger.y) * window_.drawableHeight();
            Input::PointerDown({x, y}, 0);
            break;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) break;
            Input::PointerMove({e.tfinger.x * window_.drawableWidth(), (1 - e.tfinger.y) * window_.drawableHeight()});
            break;
        case SDL_FINGERUP:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) break;
            fingerActive_ = false;
            Input::PointerUp({e.tfinger.x * window_.drawableWidth(), (1 - e.tfinger.y) * window_.drawableHeight()});
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            InputField* f = InputField::focused();
            // Key repeat is let through here, so holding Backspace keeps deleting. A focused field
            // takes Escape before the back key does, and the repeat test below keeps a held Escape
            // from also going back.
            if (f && k == SDLK_BACKSPACE) f->Backspace();
            else if (f && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) f->Submit();
            else if (f && k == SDLK_ESCAPE) f->DeactivateInputField();
            else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat) Input::BackKey();
            break;
        }
        case SDL_TEXTINPUT:
            if (InputField* f = InputField::focused()) f->InsertText(e.text.text);
            break;
        default:
            break;
    }
    return true;
}

void SdlInput::SyncTextEntry() {
    InputField* f = InputField::focused();
    if (f && !textActive_) {
        // Tell SDL where the field is, so an on-screen keyboard or IME sits beside it.
        if (auto* rt = f->gameObject()->GetComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            float s = window_.pixelScale();
            // The rect counts y up from the bottom in pixels, while SDL wants the top edge counted
            // down in window units. With height 1920, r.y 100, r.height 80 and scale 2, the top is
            // (1920 - 100 - 80) / 2 = 870.
            SDL_Rect box{static_cast<int>(r.x / s), static_cast<int>((window_.drawableHeight() - r.y - r.height) / s),
                         static_cast<int>(r.width / s), static_cast<int>(r.height / s)};
            SDL_SetTextInputRect(&box);
        }
        SDL_StartTextInput();
        textActive_ = true;
    } else if (!f && textActive_) {
        SDL_StopTextInput();
        textActive_ = false;
    }
}

}  // namespace swish
