/*
 * Serves HTTP connections from one epoll loop and hands whole requests to a pool of worker
 * threads. A request goes from Read through Dispatch to the work queue; a worker runs the handler,
 * and TakeFinished passes the answer to Deliver and Flush, holding it back while the commit it
 * names is unsettled. Only the loop touches sockets and the connection table: workers and
 * Committed leave results under a mutex and wake it through an eventfd. Connections go by id, so
 * an answer for a closed one finds nothing. Bind must succeed before Run, which blocks until Stop
 * or an epoll failure.
 */
#include "HttpFrontEnd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

namespace swish::server {

namespace {

// Connection ids share the epoll data field with these two, so nextId_ has to start above them.
constexpr std::uint64_t kListenId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::uint64_t kFailedKept = 4096;  // settled failures remembered for late answers
// Descriptors kept for the store, the log and the loop itself.
constexpr std::size_t kReservedFds = 64;
constexpr auto kSweepEvery = std::chrono::milliseconds(250);
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

const char* Reason(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        // The 501 for chunked requests lands here: a new status needs its own case.
        default: return "Not Implemented";
    }
}

// The value of a Content-Length header: -1 when absent, -2 when malformed.
long long ContentLength(const std::string& head, bool& chunked) {
    long long length = -1;
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos && at < head.size()) {
        std::size_t start = at + 2;
        std::size_t end = head.find("\r\n", start);
        // Dispatch cuts the head before the blank line, so the last header has no CRLF of its own.
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(start, end - start);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::string value = line.substr(colon + 1);
            // For an all-blank value this erases up to npos, leaving it empty, and the npos + 1
            // below wraps to 0.
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t") + 1);
            if (strcasecmp(name.c_str(), "Transfer-Encoding") == 0) chunked = true;
            if (strcasecmp(name.c_str(), "Content-Length") == 0) {
                // Eighteen digits always fit a long long, so stoll cannot throw; a sign or an
                // inner blank fails the digit test.
                if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos)
                    return -2;
                long long v = std::stoll(value);
                // A repeated header passes when it agrees: 5 and 5 is taken, 5 and 7 is malformed,
                // since the end of the body would be ambiguous.
                if (length >= 0 && v != length) return -2;
                length = v;
            }
        }
        at = end;
    }
    return length;
}

}  // namespace

// `error` goes into the JSON unescaped, so it must hold no quotes or backslashes. The answer
// announces a close, and callers have to close after it.
std::string HttpFrontEnd::Canned(int status, const char* reason, const char* error) {
    std::string body = std::string("{\"error\":\"") + error + "\",\"ret\":" + std::to_string(status) + "}";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

HttpFrontEnd::HttpFrontEnd(Handler handler, Sent sent, std::size_t workers, Limits limits)
    : handler_(std::move(handler)), sent_(std::move(sent)), workers_(std::max<std::size_t>(workers, 1)),
      limits_(std::move(limits)), epollFd_(::epoll_create1(EPOLL_CLOEXEC)),
      eventFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Past the descriptor limit accept() fails and the socket stays readable:
    // the cap keeps the loop below it instead.
    rlimit nofile{};
    if (::getrlimit(RLIMIT_NOFILE, &nofile) == 0 && nofile.rlim_cur != RLIM_INFINITY) {
        const std::size_t fds = static_cast<std::size_t>(nofile.rlim_cur);
        // A limit of 1024 leaves room for 960 connections. A limit of 100 is too small to spare
        // the reserve and gives half, 50.
        const std::size_t room = fds > 2 * kReservedFds ? fds - kReservedFds : fds / 2;
        limits_.maxConnections = std::min(limits_.maxConnections, room);
    }
    limits_.maxConnections = std::max<std::size_t>(limits_.maxConnections, 1);
}

// Run must have returned before this, as the loop and the workers use these descriptors. After a
// full Run no connections are left here.
HttpFrontEnd::~HttpFrontEnd() {
    for (auto& [id, c] : conns_) ::close(c.fd);
    for (int fd : {listenFd_, epollFd_, eventFd_})
        if (fd >= 0) ::close(fd);
}

namespace {
// A bound socket (listening when `listen`), its port in `port`; -1 on failure.
int OpenSocket(const std::string& host, int port, bool reusePort, bool listen, int& boundPort) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    addrinfo* found = nullptr;
    // The host must be a numeric address, as no name lookup is done, and only the first result is
    // tried.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return -1;
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    // Both options have to be set before bind to count for it. The chain stops at the first
    // failure, so one cleanup below serves every step.
    bool ok = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
              (!reusePort || ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes) == 0) &&
              ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && (!listen || ::listen(fd, SOMAXCONN) == 0);
    freeaddrinfo(found);
    if (!ok) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    // With port 0 the kernel picks the port, so the real one is read back from the socket.
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort = ntohs(addr.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port
                                                 : reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    return fd;
}
}  // namespace

int HttpFrontEnd::Bind(const std::string& host, int port, bool reusePort) {
    int bound = -1;
    listenFd_ = OpenSocket(host, port, reusePort, true, bound);
    return listenFd_ < 0 ? -1 : bound;
}

// Holds a port that a later Bind with `reusePort` can share: both sockets need SO_REUSEPORT for
// the second bind to succeed. The caller owns `fd` and has to close it; it is -1 on failure.
int HttpFrontEnd::Reserve(const std::string& host, int port, int& fd) {
    // Bound but not listening: the kernel hands it no connections.
    int bound = -1;
    fd = OpenSocket(host, port, true, false, bound);
    return fd < 0 ? -1 : bound;
}

bool HttpFrontEnd::Run() {
    if (listenFd_ < 0 || epollFd_ < 0 || eventFd_ < 0) return false;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kWakeId;
    ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, eventFd_, &ev);
    Listen(true);
    for (std::size_t i = 0; i < workers_; ++i) threads_.emplace_back([this] { WorkerLoop(); });

    std::vector<epoll_event> events(256);
    auto lastSweep = std::chrono::steady_clock::now();
    while (!stopping_) {
        // The 100 ms timeout lets the pause and deadline checks below run even when no event
        // arrives.
        int n = ::epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), 100);
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
            const std::uint32_t what = events[static_cast<std::size_t>(i)].events;
            if (id == kListenId) {
                Accept();
            } else if (id == kWakeId) {
                std::uint64_t count;
                // One read takes the whole counter and resets it; the next finds nothing and ends
                // the loop, as the descriptor does not block.
                while (::read(eventFd_, &count, sizeof count) > 0) {
                }
                wakePending_ = false;  // before taking: a later answer wakes again
                TakeFinished();
            } else {
                // Hang-ups and errors go to Read too: its read call then returns what is left, the
                // end or the error, and it closes the connection.
                if (what & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(id);
                // Read may just have closed this connection.
                if ((what & EPOLLOUT) && conns_.count(id)) Flush(id);
            }
        }
        auto now = std::chrono::steady_clock::now();
        // Close resumes listening when a slot frees up; this covers the other two cases, a pause
        // that has run out and an idle connection now old enough to evict.
        if (!listening_ && now >= acceptPausedUntil_ && (conns_.size() < limits_.maxConnections || CanEvict()))
            Listen(true);
        if (now - lastSweep >= kSweepEvery) {
            lastSweep = now;
            CloseOverdue();
        }
    }
    {
        // Set under the lock, so that a worker between checking its condition and going to sleep
        // cannot miss it.
        std::lock_guard<std::mutex> lock(workMutex_);
        workStop_ = true;
    }
    workReady_.notify_all();
    // Workers empty the queue before they leave, so this waits for the requests already
    // dispatched.
    for (auto& t : threads_) t.join();
    threads_.clear();
    while (!conns_.empty()) Close(conns_.begin()->first);
    return true;
}

void HttpFrontEnd::Stop() {
    // The flag comes before the wake-up, so the woken loop sees it.
    stopping_ = true;
    Wake();
}

void HttpFrontEnd::Wake() {
    if (eventFd_ < 0) return;
    // One wake-up stands for every finished answer until the loop takes them.
    if (wakePending_.exchange(true)) return;
    std::uint64_t one = 1;
    ssize_t written = ::write(eventFd_, &one, sizeof one);
    (void)written;  // a full counter already wakes the loop
}

void HttpFrontEnd::Committed(std::uint64_t upTo, const std::vector<std::uint64_t>& failed) {
    {
        // The number and its failures are stored under one lock: were the number seen alone,
        // TakeFinished would release a failed commit's answer as a success.
        std::lock_guard<std::mutex> lock(doneMutex_);
        settledUpTo_ = std::max(settledUpTo_, upTo);
        failedNew_.insert(failedNew_.end(), failed.begin(), failed.end());
    }
    Wake();
}

void HttpFrontEnd::WorkerLoop() {
    for (;;) {
        std::pair<std::uint64_t, Request> job;
        {
            std::unique_lock<std::mutex> lock(workMutex_);
            workReady_.wait(lock, [&] { return workStop_ || !work_.empty(); });
            // Reached with an empty queue only when stopping: queued work is still done first.
            if (work_.empty()) return;
            job = std::move(work_.front());
            work_.pop_front();
        }
        // Runs with no lock held and on several workers at once, so the handler must be
        // thread-safe and keep its exceptions in, as one leaving a thread ends the process.
        Answer a = handler_(job.second);
        {
            std::lock_guard<std::mutex> lock(doneMutex_);
            done_.emplace_back(job.first, std::move(a));
        }
        Wake();
    }
}

void HttpFrontEnd::Listen(bool on) {
    // While off, new connections wait in the kernel's backlog. The check keeps the socket from
    // being added or removed twice.
    if (on == listening_ || listenFd_ < 0) return;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenId;
    ::epoll_ctl(epollFd_, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listenFd_, &ev);
    listening_ = on;
}

void HttpFrontEnd::Evictable(std::uint64_t id, Conn& c, bool on) {
    // The set is ordered by (since, id), so the entry must go out under its old time before
    // `since` changes. Turning it on again restarts the wait.
    if (c.evictable) evictable_.erase({c.since, id});
    c.evictable = on;
    if (!on) return;
    c.since = Now();
    evictable_.insert({c.since, id});
}

bool HttpFrontEnd::CanEvict() const {
    // The first entry has waited longest: if it is too young to evict, so are the others.
    return !evictable_.empty() && Now() - evictable_.begin()->first >= limits_.evictAfter;
}

void HttpFrontEnd::Accept() {
    while (listening_) {
        if (conns_.size() >= limits_.maxConnections) {
            // Back when one closes or has waited long enough to give way.
            if (!CanEvict()) return Listen(false);
            Close(evictable_.begin()->second);
        }
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // The peer gave up while still in the backlog; the next one may be fine.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The socket stays readable: watching it now would spin.
                Listen(false);
                acceptPausedUntil_ = std::chrono::steady_clock::now() + kAcceptPause;
            }
            return;
        }
        Conn c;
        c.fd = fd;
        char ip[INET6_ADDRSTRLEN] = "";
        if (addr.ss_family == AF_INET6) {
            auto* a6 = reinterpret_cast<sockaddr_in6*>(&addr);
            ::inet_ntop(AF_INET6, &a6->sin6_addr, ip, sizeof ip);
            c.port = ntohs(a6->sin6_port);
        } else {
            auto* a4 = reinterpret_cast<sockaddr_in*>(&addr);
            ::inet_ntop(AF_INET, &a4->sin_addr, ip, sizeof ip);
            c.port = ntohs(a4->sin_port);
        }
        c.ip = ip;
        // Creates the entry at 0 for a new address. The count is given back in Close, so a refused
        // connection, which never gets there, must not raise it.
        std::size_t& fromPeer = perPeer_[c.ip];
        if (limits_.maxPerPeer > 0 && fromPeer >= limits_.maxPerPeer) {
            ::close(fd);  // the peer holds its share already
            continue;
        }
        ++fromPeer;
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        c.inRequest = true;  // the first request counts from the connect
        c.due = Now() + limits_.request;
        const std::uint64_t id = nextId_++;
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        // The id, not the descriptor: the kernel reuses descriptor numbers, and an event left in
        // the same batch for a closed connection would hit its successor.
        ev.data.u64 = id;
        ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev);
        // Evictable from the start, so a connection that sends nothing, or only part of a request,
        // can give way when the table is full.
        Evictable(id, conns_.emplace(id, std::move(c)).first->second, true);
    }
}

void HttpFrontEnd::Read(std::uint64_t id) {
    auto it = conns_.find(id);
    if (it == conns_.end()) return;
    Conn& c = it->second;
    char buf[16384];
    // Reads until the socket is empty, even while a request is being answered: what comes early
    // waits in `in` for its turn.
    for (;;) {
        ssize_t n = ::read(c.fd, buf, sizeof buf);
        if (n > 0) {
            c.in.append(buf, static_cast<std::size_t>(n));
            // More than one whole request can hold: the peer is not speaking HTTP to us.
            if (c.in.size() > 2 * (limits_.maxHeader + limits_.maxBody)) return Close(id);
            continue;
        }
        if (n == 0) return Close(id);  // the peer is gone; an answer on its way is dropped
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        return Close(id);
    }
    // Bytes that come while an answer is pending start no clock here; Flush does that once the
    // answer is out.
    if (!c.inRequest && !c.busy && c.out.empty()) {
        // The first byte of a request: from now on more bytes extend nothing.
        c.inRequest = true;
        c.due = Now() + limits_.request;
    }
    Dispatch(id, c);
}

void HttpFrontEnd::Dispatch(std::uint64_t id, Conn& c) {
    // One request at a time per connection, so answers leave in the order of the requests. Read
    // and Flush both call this, and it does nothing until a whole request is there.
    if (c.busy || c.closeAfter || !c.out.empty() || c.in.empty()) return;
    const std::size_t headEnd = c.in.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        if (c.in.size() > limits_.maxHeader) Reject(id, c, 431, "request too large");
        return;
    }
    // The 4 counts the blank line. Reject can end in Close, which destroys `c`, so nothing may
    // touch it after any of these returns.
    if (headEnd + 4 > limits_.maxHeader) return Reject(id, c, 431, "request too large");
    bool chunked = false;
    const long long length = ContentLength(c.in.substr(0, headEnd), chunked);
    if (chunked) return Reject(id, c, 501, "chunked requests are not taken");
    if (length == -2) return Reject(id, c, 400, "bad request");
    const std::size_t body = length < 0 ? 0 : static_cast<std::size_t>(length);
    if (body > limits_.maxBody) return Reject(id, c, 413, "request too large");
    // A head of 60 bytes with Content-Length 5 makes 60 + 4 + 5 = 69. If 100 bytes are in, 31 stay
    // for the next request.
    const std::size_t total = headEnd + 4 + body;
    if (c.in.size() < total) return;
    Request r;
    r.bytes = c.in.substr(0, total);
    c.in.erase(0, total);
    r.peerIp = c.ip;
    r.peerPort = c.port;
    // From here until Deliver no deadline applies and the connection cannot be evicted: the time
    // is the handler's, not the peer's.
    c.busy = true;
    c.inRequest = false;
    Evictable(id, c, false);
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        work_.emplace_back(id, std::move(r));
    }
    workReady_.notify_one();
}

void HttpFrontEnd::Reject(std::uint64_t id, Conn& c, int status, const char* error) {
    // After a refused request it is unknown where the next one would begin, so the rest is dropped
    // and the connection closes.
    c.in.clear();
    Answer a;
    a.bytes = Canned(status, Reason(status), error);
    a.status = status;
    if (sent_) sent_(a, c.ip);
    c.out += a.bytes;
    c.closeAfter = true;
    c.due = Now() + limits_.request;
    Evictable(id, c, false);
    Flush(id);
}

void HttpFrontEnd::TakeFinished() {
    std::vector<std::pair<std::uint64_t, Answer>> done;
    std::vector<std::uint64_t> failed;
    std::uint64_t upTo;
    {
        std::lock_guard<std::mutex> lock(doneMutex_);
        // Swapped out so that workers are not held up while answers are sent.
        done.swap(done_);
        failed.swap(failedNew_);
        upTo = settledUpTo_;
    }
    failedCommits_.insert(failed.begin(), failed.end());
    committed_ = std::max(committed_, upTo);
    // Held answers are sorted by commit: with 7 settled, those for 6 and 7 go out and those for 9
    // stay.
    while (!held_.empty() && held_.begin()->first <= committed_) {
        auto waiting = std::move(held_.begin()->second);
        const bool bad = failedCommits_.count(held_.begin()->first) > 0;
        held_.erase(held_.begin());
        for (auto& [id, a] : waiting) {
            if (bad) {
                // The success text was made before the commit settled; the handler's `failed` text
                // replaces it.
                a.bytes = a.failed;
                a.close = true;
                a.failedCommit = true;
            }
            Deliver(id, std::move(a));
        }
    }
    // With 5000 settled, a failure numbered 903 is forgotten and 904 is kept.
    while (!failedCommits_.empty() && *failedCommits_.begin() + kFailedKept < committed_)
        failedCommits_.erase(failedCommits_.begin());
    for (auto& [id, a] : done) {
        // An answer with commit 0 waits for nothing, as 0 is never above the settled number.
        if (a.commit > committed_) {
            held_[a.commit].emplace_back(id, std::move(a));
            continue;
        }
        // The commit can settle before its answer is queued, which is why failures are remembered
        // after the held answers have gone.
        if (a.commit && failedCommits_.count(a.commit)) {
            a.bytes = a.failed;
            a.close = true;
            a.failedCommit = true;
        }
        Deliver(id, std::move(a));
    }
}

void HttpFrontEnd::Deliver(std::uint64_t id, Answer a) {
    auto it = conns_.find(id);
    if (it == conns_.end()) return;  // the peer is gone: its answer is not sent, nor logged
    Conn& c = it->second;
    // Told when the answer is queued for sending, not when the peer has it.
    if (sent_) sent_(a, c.ip);
    c.busy = false;
    c.out += a.bytes;
    if (a.close) c.closeAfter = true;
    c.due = Now() + limits_.request;  // for the peer to take the answer
    Flush(id);
}

void HttpFrontEnd::Flush(std::uint64_t id) {
    auto it = conns_.find(id);
    if (it == conns_.end()) return;
    Conn& c = it->second;
    while (!c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // EPOLLOUT is watched only while bytes are stuck: a socket with room would otherwise
            // wake the loop without end.
            if (!c.writing) Watch(c, id, true);
            return;
        }
        return Close(id);
    }
    if (c.writing) Watch(c, id, false);
    if (c.closeAfter) return Close(id);
    if (c.busy) return;
    // Idle, or the next request (part of it sent meanwhile) is under way.
    c.inRequest = !c.in.empty();
    c.due = Now() + (c.inRequest ? limits_.request : limits_.idle);
    Evictable(id, c, true);
    // A following request may already sit whole in `in`. Read has drained the socket, so no event
    // would announce it. `c` may be gone after this call.
    Dispatch(id, c);
}

void HttpFrontEnd::Watch(Conn& c, std::uint64_t id, bool out) {
    epoll_event ev{};
    // MOD replaces the whole mask, so the read events are named again.
    ev.events = EPOLLIN | EPOLLRDHUP | (out ? EPOLLOUT : 0u);
    ev.data.u64 = id;
    ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev);
    c.writing = out;
}

void HttpFrontEnd::Close(std::uint64_t id) {
    auto it = conns_.find(id);
    // An unknown id is ignored, so closing twice does no harm.
    if (it == conns_.end()) return;
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, it->second.fd, nullptr);
    ::close(it->second.fd);
    if (it->second.evictable) evictable_.erase({it->second.since, id});
    auto peer = perPeer_.find(it->second.ip);
    // Entries at 0 are dropped, or the map would keep every address ever seen.
    if (peer != perPeer_.end() && --peer->second == 0) perPeer_.erase(peer);
    conns_.erase(it);
    if (!listening_ && conns_.size() < limits_.maxConnections) {
        // A slot and a descriptor have just come free, so a pause for want of descriptors need not
        // run out.
        acceptPausedUntil_ = {};
        Listen(true);
    }
}

void HttpFrontEnd::CloseOverdue() {
    const TimePoint now = Now();
    // Collected first, since Close erases from the map being walked.
    std::vector<std::uint64_t> overdue;
    for (auto& [id, c] : conns_)
        if (!c.busy && now > c.due) overdue.push_back(id);
    for (std::uint64_t id : overdue) {
        Conn& c = conns_[id];
        // Only when nothing is queued: a 408 after half an answer would garble it. An idle
        // connection between requests closes without a word.
        if (c.inRequest && c.out.empty()) {
            // Tell a slow sender why, if its socket takes it at once.
            Answer a;
            a.bytes = Canned(408, Reason(408), "request timeout");
            a.status = 408;
            if (sent_) sent_(a, c.ip);
            ssize_t sent = ::send(c.fd, a.bytes.data(), a.bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)sent;
        }
        Close(id);
    }
}

}  // namespace swish::server
