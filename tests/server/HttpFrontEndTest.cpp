// The event-loop front end on a real loopback socket: an answer waiting for
// a commit goes out only once that commit is settled (and as a 500 when it
// failed), a connection's requests are answered in order, and framing the
// front end cannot serve is refused.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpFrontEnd.h"

namespace swish::server {
namespace {

std::string Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Answers "GET /c/N" with body N, waiting for commit N (0: none).
HttpFrontEnd::Answer Echo(HttpFrontEnd::Request& r) {
    HttpFrontEnd::Answer a;
    const std::size_t at = r.bytes.find("/c/");
    const std::string n = r.bytes.substr(at + 3, r.bytes.find(' ', at) - at - 3);
    a.bytes = Ok(n);
    a.commit = std::stoull(n);
    a.failed = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\nfail";
    return a;
}

using Clock = std::chrono::steady_clock;

class HttpFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        limits_.maxHeader = 1024;
        limits_.maxBody = 64;
        limits_.idle = std::chrono::seconds(5);
        limits_.request = std::chrono::seconds(10);
        // The deadlines run on a clock the test moves.
        limits_.clock = [this] { return Clock::time_point(Clock::duration(now_.load())); };
    }
    // Starts the front end with `limits_`.
    void Start() {
        front_ = std::make_unique<HttpFrontEnd>(Echo, nullptr, 2, limits_);
        port_ = front_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        loop_ = std::thread([this] { front_->Run(); });
    }
    void TearDown() override {
        if (front_) {
            front_->Stop();
            loop_.join();
        }
        for (int fd : fds_) ::close(fd);
    }
    void Advance(std::chrono::seconds s) { now_ += std::chrono::duration_cast<Clock::duration>(s).count(); }
    // A connection from `from` (any address of the loopback net); it is also fd_.
    int Connect(const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        fds_.push_back(fd_);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &a.sin_addr);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return fd_;
    }
    void Send(const std::string& s) { ASSERT_EQ(::send(fd_, s.data(), s.size(), 0), static_cast<ssize_t>(s.size())); }
    // What arrives within `ms` milliseconds of quiet.
    std::string Receive(int ms) {
        std::string got;
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0) {
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    // True when the server closes fd_ within `ms` (what it sent before is in `got`).
    bool ClosedWithin(int ms, std::string* got = nullptr) {
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0) {
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return true;
            if (got) got->append(buf, static_cast<std::size_t>(n));
        }
        return false;
    }

    HttpFrontEnd::Limits limits_;
    std::atomic<Clock::rep> now_{0};
    std::unique_ptr<HttpFrontEnd> front_;
    std::thread loop_;
    int port_ = -1;
    int fd_ = -1;
    std::vector<int> fds_;
};

TEST_F(HttpFrontEndTest, AnAnswerWaitsForItsCommitAndAFailedCommitAnswers500) {
    Start();
    Connect();
    Send("GET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(300), Ok("0")) << "nothing to wait for";
    Send("GET /c/3 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(200), "") << "commit 3 is not settled";
    front_->Committed(2, {});
    EXPECT_EQ(Receive(200), "") << "settled up to 2 only";
    front_->Committed(3, {});
    EXPECT_EQ(Receive(300), Ok("3"));
    // An answer whose commit was settled before the answer was made goes at once.
    Send("GET /c/3 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(300), Ok("3"));
    Send("GET /c/5 HTTP/1.1\r\nHost: x\r\n\r\n");
    front_->Committed(5, {4, 5});
    EXPECT_EQ(Receive(300).substr(0, 12), "HTTP/1.1 500");
}

TEST_F(HttpFrontEndTest, PipelinedRequestsAreAnsweredInOrder) {
    Start();
    Connect();
    Send("GET /c/7 HTTP/1.1\r\nHost: x\r\n\r\nGET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(200), "") << "the second waits behind the first";
    front_->Committed(7, {});
    EXPECT_EQ(Receive(300), Ok("7") + Ok("0"));
}

TEST_F(HttpFrontEndTest, FramingItCannotServeIsRefusedAndTheConnectionClosed) {
    struct Case {
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"POST /c/0 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "501"},
        {"POST /c/0 HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", "400"},
        {"POST /c/0 HTTP/1.1\r\nContent-Length: 65\r\n\r\n", "413"},
        {"GET /c/0 HTTP/1.1\r\nX: " + std::string(2000, 'a') + "\r\n\r\n", "431"},
    };
    Start();
    for (const Case& c : cases) {
        Connect();
        Send(c.request);
        const std::string got = Receive(300);
        EXPECT_EQ(got.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.request.substr(0, 40);
        EXPECT_NE(got.find("Connection: close"), std::string::npos);
    }
}

TEST_F(HttpFrontEndTest, ARequestThatTricklesIsCutAtItsDeadlineHoweverOftenBytesCome) {
    Start();
    Connect();
    const std::string request = "GET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n";
    // A byte every 4 s keeps clear of the idle limit (5 s) but not of the
    // request's (10 s from its first byte).
    for (int i = 0; i < 3; ++i) {
        Send(request.substr(static_cast<std::size_t>(i), 1));
        EXPECT_FALSE(ClosedWithin(100)) << "cut after " << i * 4 << " s";
        Advance(std::chrono::seconds(4));
    }
    std::string got;
    EXPECT_TRUE(ClosedWithin(3000, &got)) << "still open 12 s after the first byte";
    EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 408");

    // A request whole in time is answered, and the connection then idles
    // under the idle limit, not the request's.
    Connect();
    Send(request);
    EXPECT_EQ(Receive(300), Ok("0"));
    Advance(std::chrono::seconds(4));
    EXPECT_FALSE(ClosedWithin(400));
    Advance(std::chrono::seconds(2));
    EXPECT_TRUE(ClosedWithin(3000)) << "idle past 5 s";
}

TEST_F(HttpFrontEndTest, OnePeerGetsItsShareOfConnectionsAndOthersAreStillServed) {
    limits_.maxPerPeer = 2;
    Start();
    const std::string request = "GET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n";
    const int first = Connect("127.0.0.2");
    Connect("127.0.0.2");
    Connect("127.0.0.2");
    EXPECT_TRUE(ClosedWithin(2000)) << "a third connection from one peer is closed at once";
    Connect("127.0.0.1");
    Send(request);
    EXPECT_EQ(Receive(300), Ok("0")) << "another peer is served";
    // Once the peer lets one go it may connect again.
    ::shutdown(first, SHUT_RDWR);
    fd_ = first;
    EXPECT_TRUE(ClosedWithin(2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Connect("127.0.0.2");
    Send(request);
    EXPECT_EQ(Receive(300), Ok("0"));
}

TEST_F(HttpFrontEndTest, AtTheCapNewcomersWaitWithoutTheLoopSpinningUntilOneClosesOrTheOldestGivesWay) {
    limits_.maxConnections = 3;
    limits_.maxPerPeer = 0;
    Start();
    const std::string request = "GET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(Connect());
    fd_ = held[0];
    Send(request);
    EXPECT_EQ(Receive(300), Ok("0")) << "the third is in";
    Connect();  // queued by the kernel, not taken
    Send(request);
    timespec before{}, after{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    EXPECT_EQ(Receive(600), "") << "a fourth connection is served past the cap";
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    const double cpu = static_cast<double>(after.tv_sec - before.tv_sec) +
                       static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_LT(cpu, 0.3) << "the loop spins while at the cap";
    const int waiting = fd_;
    ::close(held[1]);
    fds_.erase(std::find(fds_.begin(), fds_.end(), held[1]));
    fd_ = waiting;
    EXPECT_EQ(Receive(1000), Ok("0")) << "the waiting connection goes in once one closes";

    // Connections that have waited a while for a request give way to a newcomer, oldest first.
    Advance(std::chrono::seconds(2));
    Connect();
    Send(request);
    EXPECT_EQ(Receive(1000), Ok("0")) << "nobody gave way";
    fd_ = held[0];
    EXPECT_TRUE(ClosedWithin(1000)) << "the oldest waiting connection is the one let go";
}

}  // namespace
}  // namespace swish::server
