#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace swish::server {

// The server's connections on one event loop. It reads whole requests,
// hands each to a pool of worker threads and writes the answers back in
// order, one request of a connection at a time. An answer that waits for a
// durable commit is held here, not by a worker: the workers go on serving
// while the disk syncs, and the commit's callers share one sync.
class HttpFrontEnd {
public:
    struct Request {
        std::string bytes;  // request line, headers and body
        std::string peerIp;
        int peerPort = 0;
    };
    struct Answer {
        std::string bytes;
        bool close = false;        // close the connection once it is sent
        std::uint64_t commit = 0;  // 0, or the commit it must wait for
        std::string failed;        // sent instead when that commit fails
        // For the access log, carried through untouched: what was asked and
        // answered. `failedCommit` tells that `failed` went out instead.
        std::string note;
        int status = 0;
        std::size_t bodySize = 0;
        bool failedCommit = false;
        bool logged = false;  // the handler has logged it already
    };
    using Handler = std::function<Answer(Request&)>;
    // Told on the loop thread of each answer as it is handed to its
    // connection (also of the front end's own refusals, with an empty note).
    using Sent = std::function<void(const Answer&, const std::string& peerIp)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Limits {
        std::size_t maxHeader = 16 * 1024;
        std::size_t maxBody = 64 * 1024;
        std::chrono::seconds idle{5};  // an idle connection is closed after this
        // A whole request must arrive in this time from its first byte (the
        // first request from the connect), however slowly it trickles, and
        // an answer must be taken by the peer in this time.
        std::chrono::seconds request{10};
        // Connections held at once, in all (also kept below the process's
        // descriptor limit) and from one peer address (0: no cap). At the
        // total cap a newcomer takes the place of the connection that has
        // waited longest (at least `evictAfter`) for a whole request or in
        // idle; when there is none, the listening socket is not watched and
        // newcomers wait in the kernel's queue. Past the peer cap a
        // connection is closed at once.
        std::size_t maxConnections = 1024;
        std::size_t maxPerPeer = 64;
        std::chrono::milliseconds evictAfter{1000};
        Clock clock;  // the deadlines' clock; steady_clock when empty
    };
    // A whole JSON answer {"error": error, "ret": status} that closes the connection.
    static std::string Canned(int status, const char* reason, const char* error);

    HttpFrontEnd(Handler handler, Sent sent, std::size_t workers, Limits limits);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // The port listened on (the free one picked for 0), or -1. With
    // `reusePort` other processes may listen on the same port (SO_REUSEPORT):
    // the kernel spreads new connections over them.
    int Bind(const std::string& host, int port, bool reusePort = false);
    // Holds `port` (a free one for 0) for processes that will Bind it with
    // `reusePort`, without taking connections; the port, or -1. `fd` is the
    // holding socket, closed by the caller.
    static int Reserve(const std::string& host, int port, int& fd);
    // Serves until Stop(); false when it could not start.
    bool Run();
    void Stop();  // from any thread
    // From the store, in order: every commit up to `upTo` is settled, durable
    // unless listed in `failed`.
    void Committed(std::uint64_t upTo, const std::vector<std::uint64_t>& failed);

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Conn {
        int fd = -1;
        std::string in, out;
        std::string ip;
        int port = 0;
        bool busy = false;        // a request of it is with a worker or held
        bool closeAfter = false;  // close once `out` is sent
        bool writing = false;     // waiting for the socket to take more
        bool inRequest = false;   // `due` is a request's deadline, not the idle one
        TimePoint due;            // closed when not busy past this
        bool evictable = false;   // waiting for a request (or idle) since `since`
        TimePoint since;
    };

    void WorkerLoop();
    void Accept();
    void Read(std::uint64_t id);
    void Dispatch(std::uint64_t id, Conn& c);
    void Reject(std::uint64_t id, Conn& c, int status, const char* error);
    void Deliver(std::uint64_t id, Answer a);
    void Flush(std::uint64_t id);
    void Close(std::uint64_t id);
    void Watch(Conn& c, std::uint64_t id, bool out);
    void TakeFinished();
    void CloseOverdue();
    void Wake();
    void Listen(bool on);
    // Marks the connection as waiting for a request from now on (or not).
    void Evictable(std::uint64_t id, Conn& c, bool on);
    // Is there a connection that may give its place to a newcomer?
    bool CanEvict() const;
    TimePoint Now() const { return limits_.clock ? limits_.clock() : std::chrono::steady_clock::now(); }

    Handler handler_;
    Sent sent_;
    std::size_t workers_;
    Limits limits_;
    int listenFd_ = -1;
    bool listening_ = false;  // the listening socket is watched
    std::chrono::steady_clock::time_point acceptPausedUntil_{};  // after running out of descriptors
    int epollFd_, eventFd_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> wakePending_{false};

    // Loop thread only.
    std::unordered_map<std::uint64_t, Conn> conns_;
    std::unordered_map<std::string, std::size_t> perPeer_;  // open connections by peer address
    std::set<std::pair<TimePoint, std::uint64_t>> evictable_;  // by the time they began waiting
    std::uint64_t nextId_ = 2;  // 0: the listening socket, 1: the wake-up
    std::map<std::uint64_t, std::vector<std::pair<std::uint64_t, Answer>>> held_;  // by commit
    std::uint64_t committed_ = 0;         // every commit up to this one is settled
    std::set<std::uint64_t> failedCommits_;

    std::mutex workMutex_;
    std::condition_variable workReady_;
    std::deque<std::pair<std::uint64_t, Request>> work_;
    bool workStop_ = false;
    std::vector<std::thread> threads_;

    std::mutex doneMutex_;
    std::vector<std::pair<std::uint64_t, Answer>> done_;
    std::uint64_t settledUpTo_ = 0;
    std::vector<std::uint64_t> failedNew_;
};

}  // namespace swish::server
