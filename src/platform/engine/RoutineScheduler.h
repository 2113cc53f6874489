#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace swish {

// Owns the running timed routines of the engine and resumes them at the
// point of the frame their wait belongs to. A routine runs at once up to its
// first wait; every later wait (but the end of frame) lasts at least until
// the next frame.
class RoutineScheduler {
public:
    enum class Pass { Frame, EndOfFrame };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Returns the routine's id (0 when it finished without waiting).
    uint64_t Start(Routine routine, ObjectId owner);
    void Stop(uint64_t id);
    void StopOwner(ObjectId owner);
    bool Done(uint64_t id) const { return byId_.find(id) == byId_.end(); }
    void Run(Pass pass);
    void Clear();
    size_t running() const { return byId_.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        Routine::handle_type handle;
        Routine::Wait wait;
        int readyFrame = 0;
        bool running = false;
        bool finished = false;
    };
    struct DepthGuard;
    void Resume(Entry& e);
    void Finish(Entry& e);
    bool Due(const Entry& e, Pass pass) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // nested Run/Resume calls; compact only at the outside
    bool inEndPass_ = false;
};

}  // namespace swish
