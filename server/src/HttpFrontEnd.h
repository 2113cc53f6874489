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
    };
    using Handler = std::function<Answer(Request&)>;
    struct Limits {
        std::size_t maxHeader = 16 * 1024;
        std::size_t maxBody = 64 * 1024;
        std::chrono::seconds idle{5};  // an idle connection is closed after this
    };

    // A whole JSON answer {"error": error, "ret": status} that closes the connection.
    static std::string Canned(int status, const char* reason, const char* error);

    HttpFrontEnd(Handler handler, std::size_t workers, Limits limits);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // The port listened on (the free one picked for 0), or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when it could not start.
    bool Run();
    void Stop();  // from any thread
    // From the store, in order: every commit up to `upTo` is settled, durable
    // unless listed in `failed`.
    void Committed(std::uint64_t upTo, const std::vector<std::uint64_t>& failed);

private:
    struct Conn {
        int fd = -1;
        std::string in, out;
        std::string ip;
        int port = 0;
        bool busy = false;        // a request of it is with a worker or held
        bool closeAfter = false;  // close once `out` is sent
        bool writing = false;     // waiting for the socket to take more
        std::chrono::steady_clock::time_point last;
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
    void CloseIdle();
    void Wake();

    Handler handler_;
    std::size_t workers_;
    Limits limits_;
    int listenFd_ = -1;
    int epollFd_, eventFd_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> wakePending_{false};

    // Loop thread only.
    std::unordered_map<std::uint64_t, Conn> conns_;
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
