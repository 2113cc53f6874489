/*
 * Keeps the flag and the number per thread, so the scope, the store's write and the final Take
 * must all run on the same thread.
 */
#include "CommitTicket.h"

#include <algorithm>

namespace swish::server {

namespace {
thread_local bool deferring = false;
thread_local std::uint64_t ticket = 0;
}  // namespace

CommitTicket::Deferrable::Deferrable() : before_(deferring) { deferring = true; }
CommitTicket::Deferrable::~Deferrable() { deferring = before_; }

bool CommitTicket::Deferring() { return deferring; }

// After several writes the highest number stays, so the answer waits for the latest commit.
void CommitTicket::Set(std::uint64_t seq) { ticket = std::max(ticket, seq); }

std::uint64_t CommitTicket::Take() {
    std::uint64_t t = ticket;
    ticket = 0;
    return t;
}

}  // namespace swish::server
