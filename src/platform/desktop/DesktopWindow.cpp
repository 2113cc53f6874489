/*
 * Opens one SDL window with a current OpenGL 3.3 core context, loads the GL entry points through
 * GLEW, and answers size and refresh questions about it. Open builds subsystem, window and context
 * in that order, and Close undoes them in reverse. A null window_ means closed, and the query
 * methods test it to fall back to a plain answer instead of calling SDL on nothing. GL work
 * belongs between a successful Open and the next Close.
 */
#include "platform/desktop/DesktopWindow.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>

namespace swish {

DesktopWindow::~DesktopWindow() { Close(); }

// Looks at the environment without connecting to anything. A variable that is set but empty counts
// as unset.
bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool DesktopWindow::Open(const Options& o) {
    // A second Open starts from nothing, so the old window and its context are gone even when the
    // new attempt fails.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("DesktopWindow.Open no video: ") + SDL_GetError();
        return false;
    }
    sdlVideo_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error_ = std::string("DesktopWindow.Open no window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("DesktopWindow.Open no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    glewExperimental = GL_TRUE;  // core profiles need it for GLEW to load everything
    GLenum err = glewInit();
    glGetError();                // glewInit leaves a harmless GL_INVALID_ENUM on core profiles
    // glewInit loads the GL entry points first and the GLX extensions after;
    // the GLX part sometimes finds no current display under Xvfb, which the
    // renderer does not need.
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
    if (err == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays && glCreateShader) err = GLEW_OK;
#endif
    if (err != GLEW_OK) {
        error_ = std::string("DesktopWindow.Open GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(err));
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    return true;
}

// Each step tests its own member and then resets it, so this also cleans up a half-finished Open
// and may be called repeatedly. The context goes before its window, and both before the video
// subsystem.
void DesktopWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
}

int DesktopWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// A window 540 points wide with 1080 drawable pixels gives 2. A zero width, which would divide by
// zero, gives 1.
float DesktopWindow::pixelScale() const {
    if (!window_) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? static_cast<float>(drawableWidth()) / w : 1.0f;
}

void DesktopWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

int DesktopWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // SDL reports a failed display lookup as a negative index, so the first display stands in for
    // it.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

std::string DesktopWindow::glRenderer() const {
    const GLubyte* s = window_ ? glGetString(GL_RENDERER) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace swish
