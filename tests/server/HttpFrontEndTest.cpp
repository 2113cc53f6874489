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

#include <string>
#include <thread>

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

class HttpFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        port_ = front_.Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        loop_ = std::thread([this] { front_.Run(); });
    }
    void TearDown() override {
        front_.Stop();
        loop_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    void Connect() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        ASSERT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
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

    HttpFrontEnd front_{Echo, 2, HttpFrontEnd::Limits{1024, 64, std::chrono::seconds(5)}};
    std::thread loop_;
    int port_ = -1;
    int fd_ = -1;
};

TEST_F(HttpFrontEndTest, AnAnswerWaitsForItsCommitAndAFailedCommitAnswers500) {
    Connect();
    Send("GET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(300), Ok("0")) << "nothing to wait for";
    Send("GET /c/3 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(200), "") << "commit 3 is not settled";
    front_.Committed(2, {});
    EXPECT_EQ(Receive(200), "") << "settled up to 2 only";
    front_.Committed(3, {});
    EXPECT_EQ(Receive(300), Ok("3"));
    // An answer whose commit was settled before the answer was made goes at once.
    Send("GET /c/3 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(300), Ok("3"));
    Send("GET /c/5 HTTP/1.1\r\nHost: x\r\n\r\n");
    front_.Committed(5, {4, 5});
    EXPECT_EQ(Receive(300).substr(0, 12), "HTTP/1.1 500");
}

TEST_F(HttpFrontEndTest, PipelinedRequestsAreAnsweredInOrder) {
    Connect();
    Send("GET /c/7 HTTP/1.1\r\nHost: x\r\n\r\nGET /c/0 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(Receive(200), "") << "the second waits behind the first";
    front_.Committed(7, {});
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
    for (const Case& c : cases) {
        Connect();
        Send(c.request);
        const std::string got = Receive(300);
        EXPECT_EQ(got.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.request.substr(0, 40);
        EXPECT_NE(got.find("Connection: close"), std::string::npos);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace
}  // namespace swish::server
