#pragma once
#include <cstdint>

namespace swish::server {

// Lets an answer wait for its durable commit without holding the thread
// that made it. A handler whose answer depends only on its own writes opens
// a Deferrable scope; a store that commits in groups then returns once the
// write has run (not yet synced) and leaves the number of the commit that
// will carry it; the front end takes that number and holds the answer until
// the store reports the commit. Without a scope every write waits as before.
class CommitTicket {
public:
    class Deferrable {
    public:
        Deferrable();
        ~Deferrable();
        Deferrable(const Deferrable&) = delete;
        Deferrable& operator=(const Deferrable&) = delete;

    private:
        bool before_;
    };

    // For the store: may this thread's write return before its commit?
    static bool Deferring();
    // For the store: this thread's answer waits for commit `seq`.
    static void Set(std::uint64_t seq);
    // For the front end: the commit the answer waits for (0: none); clears it.
    static std::uint64_t Take();
};

}  // namespace swish::server
