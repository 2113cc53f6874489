#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

// The primary pointer (mouse or first finger) and the back key. Down/up edges
// are visible to every fixed step of the frame they fall in; an edge in a
// frame without a fixed step is kept for the next fixed step, so a release
// is never lost.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    static Vector2 mousePosition();  // pixels, origin bottom-left as Unity
    static int touchCount();
    static int fingerId();           // -1 for the mouse
    static bool GetBackKeyDown();

    // Fed by the platform (desktop window or a scripted source) before the frame.
    static void PointerDown(Vector2 pos, int finger = -1);
    static void PointerMove(Vector2 pos);
    static void PointerUp(Vector2 pos);
    static void BackKey();

    // Engine use: latch the edges that arrived since the last frame, and tell
    // whether the frame ran a fixed step (if not, its edges wait for the next).
    static void BeginFrame();
    static void EndFixedSteps(bool ranAny);
    static void Reset();
};

// Timed pointer events for headless runs, tests and the demo thrower.
struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Back };
    double at = 0;  // seconds of real time since the engine started
    Kind kind = Kind::Down;
    Vector2 pos;
};

class ScriptedInput {
public:
    void Add(ScriptedEvent e);
    void Down(double at, Vector2 pos) { Add({at, ScriptedEvent::Kind::Down, pos}); }
    void Move(double at, Vector2 pos) { Add({at, ScriptedEvent::Kind::Move, pos}); }
    void Up(double at, Vector2 pos) { Add({at, ScriptedEvent::Kind::Up, pos}); }
    void Back(double at) { Add({at, ScriptedEvent::Kind::Back, {}}); }
    // Adds events from text, one a line: "<seconds> down|move|up <x> <y>" or
    // "<seconds> back"; '#' starts a comment. On a bad line nothing is added
    // and error names the line.
    bool AddText(const std::string& text, std::string& error);
    // Feeds the events due by 'now' into Input; the engine calls it each frame.
    void Pump(double now);
    bool empty() const { return events_.empty(); }
    size_t size() const { return events_.size(); }
    void Clear() { events_.clear(); }

private:
    std::deque<ScriptedEvent> events_;
};

}  // namespace swish
