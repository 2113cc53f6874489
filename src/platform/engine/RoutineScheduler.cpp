#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace swish {

namespace {
// Clocks add up frame times in double; allow for rounding at the boundary.
constexpr double kClockSlack = 1e-9;
}

// Entries are only erased when no Run/Resume is on the stack.
struct RoutineScheduler::DepthGuard {
    RoutineScheduler& s;
    explicit DepthGuard(RoutineScheduler& sched) : s(sched) { ++s.depth_; }
    ~DepthGuard() { if (--s.depth_ == 0) s.Compact(); }
};

RoutineScheduler::~RoutineScheduler() { Clear(); }

uint64_t RoutineScheduler::Start(Routine routine, ObjectId owner) {
    auto h = routine.release();
    if (!h) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->handle = h;
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    byId_[raw->id] = raw;
    DepthGuard guard(*this);  // keeps raw alive through its first run
    Resume(*raw);
    return raw->finished ? 0 : raw->id;
}

void RoutineScheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Entry& e = *it->second;
    byId_.erase(it);
    e.finished = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::StopOwner(ObjectId owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.finished && e.owner == owner) Stop(e.id);
    }
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->handle && !e->running) e->handle.destroy();
        e->handle = {};
        e->finished = true;
    }
    byId_.clear();
    if (depth_ == 0) entries_.clear();
}

bool RoutineScheduler::Due(const Entry& e, Pass pass) const {
    using K = Routine::Wait::Kind;
    if (e.finished || e.running) return false;
    if (pass == Pass::EndOfFrame) return e.wait.kind == K::EndOfFrame && Time::frameCount() >= e.readyFrame;
    if (e.wait.kind == K::EndOfFrame) return false;
    if (e.wait.kind == K::Routine && e.wait.predicate && e.wait.predicate()) return true;
    if (Time::frameCount() < e.readyFrame) return false;
    switch (e.wait.kind) {
        case K::GameTime: return Time::time() + kClockSlack >= e.wait.until;
        case K::RealTime: return Time::unscaledTime() + kClockSlack >= e.wait.until;
        case K::Until:
        case K::External:
        case K::Routine: return !e.wait.predicate || e.wait.predicate();
        default: return true;  // next frame, or a foreign awaitable
    }
}

void RoutineScheduler::Run(Pass pass) {
    DepthGuard guard(*this);
    bool wasEnd = inEndPass_;
    inEndPass_ = pass == Pass::EndOfFrame;
    // Routines started during the pass already ran to their first wait and
    // are not due before the next frame, so a size snapshot is enough.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (Due(e, pass)) Resume(e);
    }
    inEndPass_ = wasEnd;
}

void RoutineScheduler::Resume(Entry& e) {
    DepthGuard guard(*this);
    e.wait = {};
    e.handle.promise().wait = {};
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.finished) {
        // Stopped while running (its owner was destroyed or deactivated).
        if (e.handle) e.handle.destroy();
        e.handle = {};
    } else if (e.handle.done()) {
        std::exception_ptr error = e.handle.promise().error;
        Finish(e);
        if (error) std::rethrow_exception(error);
    } else {
        e.wait = std::move(e.handle.promise().wait);
        bool endWait = e.wait.kind == Routine::Wait::Kind::EndOfFrame;
        e.readyFrame = Time::frameCount() + ((endWait && !inEndPass_) ? 0 : 1);
    }
}

void RoutineScheduler::Finish(Entry& e) {
    uint64_t id = e.id;
    e.handle.destroy();
    e.handle = {};
    e.finished = true;
    byId_.erase(id);
    // A routine waiting for this one goes on at once, as a nested yield does.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (!w.finished && !w.running && w.wait.kind == Routine::Wait::Kind::Routine && w.wait.routine == id)
            Resume(w);
    }
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; }),
                   entries_.end());
}

}  // namespace swish
