#pragma once
#include <memory>

#include "platform/engine/WindowRun.h"
#include "platform/engine/render/Letterbox.h"

namespace swish {

class CanvasTextRenderer;
class Engine;
class TextureCache;
class UiRenderer;
class WebInput;
class WorldRenderer;

// The browser front end around one Engine: a WebGL2 context on the canvas
// with id "canvas", the shared renderers, the page's input and Web Audio.
// The browser calls Frame() once per display frame (the main loop); it
// runs one engine frame, draws it and tells the page where the game is
// (window.swishState: scene, frames, first frame and frame rate).
class WebPage {
public:
    explicit WebPage(Engine& engine);
    ~WebPage();
    bool Open(const WindowRun& run);
    const char* error() const { return error_; }
    void Frame();

private:
    void Fit();
    void Render();
    void End(int code);
    void Publish(double now);
    Engine& engine_;
    WindowRun run_;
    int context_ = 0;
    Letterbox box_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<CanvasTextRenderer> text_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WebInput> input_;
    int frames_ = 0;
    double started_ = 0, lastTick_ = 0;
    double fpsSince_ = 0;
    int fpsFrames_ = 0;
    double fps_ = 0;
    bool ended_ = false;
    int shown_ = 0;  // how often the page was shown again (pre.js counts)
    const char* error_ = "";
};

}  // namespace swish
