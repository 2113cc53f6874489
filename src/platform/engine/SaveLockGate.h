#pragma once

namespace swish {

// Whether this run may open its save beside the lock file's own answer. A
// lock file keeps a second game off a save on a desktop; a browser's tabs
// share one memory-less file system, where flock means nothing, and the
// front end asks the browser instead (Web Locks) and installs a gate.
class SaveLockGate {
public:
    virtual ~SaveLockGate() = default;
    virtual bool SaveAvailable() = 0;

    // nullptr: none, the lock file decides alone.
    static void Install(SaveLockGate* gate);
    static bool Allowed();
};

}  // namespace swish
