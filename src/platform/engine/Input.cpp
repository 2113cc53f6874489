/*
 * Collects pointer and back-key events as they arrive and hands them to game code as steady
 * per-frame state. The feeding calls only set arrival flags; BeginFrame moves those into the
 * frame's flags, and EndFixedSteps decides which edges carry over to the next frame. Position and
 * the held flag skip this latch and change at once. ScriptedInput is another source for the same
 * feeding calls: it keeps a time-sorted queue that Pump drains, so Pump has to run before
 * BeginFrame for its edges to count in that frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace swish {

namespace {
struct PointerState {
    bool held = false;
    Vector2 pos;
    // Stays set after release, so touchCount also checks held.
    int finger = -1;
    // Arrived since the last frame started.
    bool inDown = false, inUp = false, inBack = false;
    // This frame, as Update sees it.
    bool down = false, up = false, back = false;
    // As the fixed steps of this frame see it: this frame's edges plus any
    // left over from frames that ran no fixed step.
    bool fixedDown = false, fixedUp = false;
    bool carryDown = false, carryUp = false;
};
PointerState& ps() {
    static PointerState s;
    return s;
}
ProcessStateRegistrar reg([] { Input::Reset(); });
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    // Fixed steps read their own copy, which may still hold an edge from an earlier frame that ran
    // no fixed step.
    return Time::inFixedStep() ? ps().fixedDown : ps().down;
}
bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    return Time::inFixedStep() ? ps().fixedUp : ps().up;
}
bool Input::GetMouseButton(int button) { return button == 0 && ps().held; }
Vector2 Input::mousePosition() { return ps().pos; }
int Input::touchCount() { return ps().held && ps().finger >= 0 ? 1 : 0; }
int Input::fingerId() { return ps().finger; }
bool Input::GetBackKeyDown() { return ps().back; }

void Input::PointerDown(Vector2 pos, int finger) {
    auto& s = ps();
    s.inDown = true;
    s.held = true;
    s.pos = pos;
    s.finger = finger;
}
void Input::PointerMove(Vector2 pos) { ps().pos = pos; }
void Input::PointerUp(Vector2 pos) {
    auto& s = ps();
    s.inUp = true;
    s.held = false;
    s.pos = pos;
}
void Input::BackKey() { ps().inBack = true; }

void Input::BeginFrame() {
    auto& s = ps();
    s.down = s.inDown;
    s.up = s.inUp;
    s.back = s.inBack;
    s.inDown = s.inUp = s.inBack = false;
    s.fixedDown = s.carryDown || s.down;
    s.fixedUp = s.carryUp || s.up;
}

// A press in a frame without fixed steps leaves carryDown true, so the next BeginFrame sets
// fixedDown again although down is false by then. Once a step has run, the carry is cleared and
// the press isn't seen twice.
void Input::EndFixedSteps(bool ranAny) {
    auto& s = ps();
    s.carryDown = ranAny ? false : s.fixedDown;
    s.carryUp = ranAny ? false : s.fixedUp;
}

void Input::Reset() { ps() = PointerState{}; }

void ScriptedInput::Add(ScriptedEvent e) {
    // Kept in time order; events at the same moment keep their order.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.at,
                               [](double at, const ScriptedEvent& x) { return at < x.at; });
    // upper_bound lands after entries with an equal time, and Pump relies on the front being the
    // earliest.
    events_.insert(it, e);
}

bool ScriptedInput::AddText(const std::string& text, std::string& error) {
    std::vector<ScriptedEvent> parsed;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string kind;
        ScriptedEvent e;
        if (!(in >> e.at)) {
            // The failed number read blocks further reads until cleared; the retry then tells a
            // blank line from one starting with a wrong word.
            in.clear();
            std::string rest;
            if (in >> rest) {
                error = "line " + std::to_string(n) + ": wants a time in seconds first";
                return false;
            }
            continue;  // blank
        }
        if (!(in >> kind) || !std::isfinite(e.at) || e.at < 0) {
            error = "line " + std::to_string(n) + ": wants \"<seconds> down|move|up <x> <y>\" or \"<seconds> back\"";
            return false;
        }
        if (kind == "back") {
            e.kind = ScriptedEvent::Kind::Back;
        } else {
            if (kind == "down") e.kind = ScriptedEvent::Kind::Down;
            else if (kind == "move") e.kind = ScriptedEvent::Kind::Move;
            else if (kind == "up") e.kind = ScriptedEvent::Kind::Up;
            else {
                error = "line " + std::to_string(n) + ": unknown event '" + kind + "'";
                return false;
            }
            if (!(in >> e.pos.x >> e.pos.y)) {
                error = "line " + std::to_string(n) + ": " + kind + " wants x and y in pixels";
                return false;
            }
        }
        std::string extra;
        if (in >> extra) {
            error = "line " + std::to_string(n) + ": unexpected '" + extra + "'";
            return false;
        }
        parsed.push_back(e);
    }
    // Reached only when every line parsed, which makes the call all or nothing.
    for (auto& e : parsed) Add(e);
    return true;
}

void ScriptedInput::Pump(double now) {
    // The tolerance releases an event at 0.8 even when summed frame times give 0.7999999999999999.
    while (!events_.empty() && events_.front().at <= now + 1e-9) {
        ScriptedEvent e = events_.front();
        events_.pop_front();
        switch (e.kind) {
            // No finger is passed, so scripted presses count as the mouse and touchCount stays 0.
            case ScriptedEvent::Kind::Down: Input::PointerDown(e.pos); break;
            case ScriptedEvent::Kind::Move: Input::PointerMove(e.pos); break;
            case ScriptedEvent::Kind::Up: Input::PointerUp(e.pos); break;
            case ScriptedEvent::Kind::Back: Input::BackKey(); break;
        }
    }
}

}  // namespace swish
