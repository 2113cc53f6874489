/*
 * Sends real requests to a server on another thread and checks what comes back to the game side. A
 * Fetcher starts a routine that waits for its request, and the test runs frames until finished is
 * set, because the routine resumes only as frames run. The slow handler waits for release_, so a
 * test can hold a request open for as long as it needs. The encoding test at the end uses neither
 * server nor engine.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/services/WebClient.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// A real HTTP server on 127.0.0.1 with an ephemeral port, on its own thread.
class WebClientTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            std::string echo = req.has_param("q") ? req.get_param_value("q") : "";
            res.set_content("hi " + echo, "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fault", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content("late", "text/plain");
        });
        server_.Get("/auth", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Authorization") + "|" + req.get_header_value("X-Extra"),
                            "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("note"), "text/plain");
        });
        // The port is taken before the thread starts, so Url is valid from here on. The wait for
        // is_running keeps a test from ending or sending before the server has started.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Set first, because a slow handler still waiting would keep its loop going and the join
        // below would hang.
        release_ = true;
        EngineFixture::TearDown();  // cancels what is still in flight
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Runs frames (with a little real time between them) until done or 5 s.
    bool RunUntil(const std::function<bool()>& done) {
        // 2500 rounds of at least 2 ms make the 5 s. Without the sleep, fast frames could use up
        // the rounds before the server's thread has answered.
        for (int i = 0; i < 2500 && !done(); ++i) {
            engine().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Written by the test and read on a server thread, hence atomic.
    std::atomic<bool> release_{false};
};

// A port that was free a moment ago and that nobody listens on.
int UnusedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to choose one; getsockname then reads the
    // choice back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// Awaits one request in a timed routine, as the game's services do.
class Fetcher : public Component {
public:
    std::string url;
    bool post = false;
    WebFields fields;
    WebFields headers;
    bool finished = false;
    WebResult result;
    // Runs in a frame after AddComponent has returned, so the tests can still set url and the
    // other fields on the new component. They must do so before the first frame.
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        WebClient& web = WebClient::Shared();
        // Not a ?: around co_await: GCC 12 mishandles the temporaries there.
        if (post) result = co_await web.Post(url, fields, headers, nullptr);
        else result = co_await web.Get(url, headers, nullptr);
        // Set after result, so whoever sees finished can read a complete result.
        finished = true;
    }
};

TEST_F(WebClientTest, AnswersTellSuccessHttpStatusAndTransportFailure) {
    const int closedPort = UnusedPort();

    // A transport failure means that no HTTP answer came, so its status is 0. With 404 and 500 the
    // server did answer: ok is false, but there is no transport error. An empty body marks one
    // that is not compared.
    struct Case {
        std::string url;
        bool ok;
        bool transport;
        long status;
        std::string body;
    } cases[] = {
        {WebClient::BuildUrl(Url("/hello"), {{"q", "a b&c=d/é"}}), true, false, 200, "hi a b&c=d/é"},
        {Url("/broken"), false, false, 500, "server fault"},
        {Url("/missing"), false, false, 404, ""},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Fetcher* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
        f->url = c.url;
        ASSERT_TRUE(RunUntil([f] { return f->finished; }));
        EXPECT_EQ(f->result.ok(), c.ok);
        EXPECT_EQ(f->result.transportError, c.transport);
        EXPECT_EQ(f->result.httpError(), !c.ok && !c.transport);
        EXPECT_EQ(f->result.status, c.status);
        if (!c.body.empty()) {
            EXPECT_EQ(f->result.body, c.body);
        }
        if (c.transport) {
            EXPECT_FALSE(f->result.error.empty());  // curl's own text
        }
    }
}

TEST_F(WebClientTest, FormFieldsWithSpacesAndAmpersandsArriveWhole) {
    Fetcher* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = Url("/form");
    f->post = true;
    // Sent unescaped, the first value would end at its ampersand and the plus would be read as a
    // space.
    f->fields = {{"name", "Ann & Bob"}, {"note", "1+1 = 2; 100%"}};
    ASSERT_TRUE(RunUntil([f] { return f->finished; }));
    EXPECT_EQ(f->result.status, 200);
    EXPECT_EQ(f->result.body, "Ann & Bob|1+1 = 2; 100%");
}

TEST_F(WebClientTest, RequestHeadersArriveAndALineBreakCannotAddOne) {
    Fetcher* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = Url("/auth");
    f->headers = {{"Authorization", "Bearer abc123"}, {"X-Note", "x\r\nX-Extra: injected"}};
    ASSERT_TRUE(RunUntil([f] { return f->finished; }));
    EXPECT_EQ(f->result.status, 200);
    // Nothing follows the bar, because X-Extra did not arrive as a header of its own.
    EXPECT_EQ(f->result.body, "Bearer abc123|");
}

TEST_F(WebClientTest, SlowAnswerSpansFramesWithoutHoldingThem) {
    Fetcher* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = Url("/slow");
    for (int i = 0; i < 30; ++i) engine().RunFrame();  // each returns while the server still sits on it
    EXPECT_FALSE(f->finished);
    EXPECT_EQ(WebClient::Shared().activeRequests(), 1);
    release_ = true;
    ASSERT_TRUE(RunUntil([f] { return f->finished; }));
    EXPECT_EQ(f->result.body, "late");
    EXPECT_EQ(WebClient::Shared().activeRequests(), 0);
}

TEST_F(WebClientTest, RequestOfADestroyedComponentIsCancelled) {
    GameObject* go = GameObject::Create("Fetcher");
    Fetcher* f = go->AddComponent<Fetcher>();
    f->url = Url("/slow");
    for (int i = 0; i < 5; ++i) engine().RunFrame();
    ASSERT_EQ(WebClient::Shared().activeRequests(), 1);
    // The routine goes with its object, and the request with the routine. The server is still
    // holding its answer, so the count can fall only through a cancel. The component pointer must
    // not be used after this.
    Destroy(go);
    engine().RunFrame();
    EXPECT_EQ(WebClient::Shared().activeRequests(), 0);

    // A request tied to an owner that goes away is dropped the same way.
    GameObject* owner = GameObject::Create("Owner");
    WebRequest r = WebClient::Shared().Get(Url("/slow"), owner);
    Destroy(owner);
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_TRUE(r.done());
    // A cancelled request counts as done with a transport error, so code that holds the handle
    // does not wait for ever.
    EXPECT_TRUE(r.result().transportError);
    release_ = true;
    for (int i = 0; i < 5; ++i) engine().RunFrame();  // nothing left to resume
}

TEST(WebClientEncoding, EscapesAllButUnreserved) {
    EXPECT_EQ(WebClient::Escape("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(WebClient::Escape("a b&c=d+e/?%"), "a%20b%26c%3Dd%2Be%2F%3F%25");
    // Escaping works on bytes, so a letter of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(WebClient::Escape("é"), "%C3%A9");
    // The address already has a question mark, so the field is joined with an ampersand. With no
    // fields, as below, nothing is added.
    EXPECT_EQ(WebClient::BuildUrl("http://h/p?x=1", {{"k y", "v"}}), "http://h/p?x=1&k%20y=v");
    EXPECT_EQ(WebClient::BuildUrl("http://h/p", {}), "http://h/p");
}

}  // namespace
}  // namespace swish
