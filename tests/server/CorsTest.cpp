// Pages of other origins calling the API (--cors-origins): preflights and
// actual answers carry CORS headers for an allowed origin, none otherwise.
#include <httplib.h>

#include "CorsPolicy.h"
#include "ServerFixture.h"
#include "ServerOptions.h"

namespace swish::server::test {

namespace {
// A match at position 0 means the name starts with the prefix. Any such header counts, so a
// refused origin cannot slip through with a partial set. Vary is not looked at.
bool HasAnyCors(const httplib::Response& r) {
    for (const auto& [name, value] : r.headers)
        if (name.rfind("Access-Control-", 0) == 0) return true;
    return false;
}
}  // namespace

// Sends requests as a browser page on another origin would. A test calls Use first, since the list
// is an option of the server, and then Preflight or Actual, which open a new client on the current
// port.
class CorsTest : public ServerFixture {
protected:
    // The list goes through the same parser as the command line option, and the restart makes the
    // server run with it. A failed ASSERT leaves only this helper, so the calling test goes on.
    void Use(const std::string& list) {
        std::string error;
        ASSERT_TRUE(CorsPolicy::ParseList(list, options_.corsOrigins, error)) << error;
        Restart();
    }
    // Built as a raw request so that the method and the headers of a preflight can be set freely.
    // An empty origin leaves the header out altogether, which differs from sending it empty.
    httplib::Result Preflight(const std::string& origin, const std::string& path = "/snapshot") {
        httplib::Client cli("127.0.0.1", port_);
        httplib::Request req;
        req.method = "OPTIONS";
        req.path = base_ + path + "?uid=1";
        if (!origin.empty()) req.set_header("Origin", origin);
        req.set_header("Access-Control-Request-Method", "POST");
        req.set_header("Access-Control-Request-Headers", "authorization,content-type");
        return cli.send(req);
    }
    httplib::Result Actual(const std::string& origin, const std::string& path, const std::string& token = "") {
        httplib::Client cli("127.0.0.1", port_);
        httplib::Headers h;
        if (!origin.empty()) h.emplace("Origin", origin);
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return cli.Get((base_ + path).c_str(), h);
    }
};

// Each case restarts the server with its list, then sends a preflight and an actual GET from the
// same origin.
TEST_F(CorsTest, AllowedOriginsGetPreflightAndAnswerHeadersOthersGetNone) {
    struct Case {
        const char* list;
        const char* origin;
        bool allowed;
    } cases[] = {
        {"", "http://a.test", false},  // the default: same origin only
        {"http://a.test", "http://a.test", true},
        {"http://a.test", "http://a.test:80", false},  // exact, as the browser sends it
        {"http://a.test", "https://a.test", false},
        {"http://a.test", "http://evil.test", false},
        {"http://a.test", "", false},
        {"http://a.test, https://b.test:8443/", "https://b.test:8443", true},
        {"http://a.test, https://b.test:8443/", "http://b.test:8443", false},
        {"*", "http://anyone.test:3000", true},
        {"*", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " <- " + c.origin);
        Use(c.list);
        auto pre = Preflight(c.origin);
        ASSERT_TRUE(pre);
        // The status is 204 for a refused origin as well. Only the headers tell the browser
        // whether it may go on.
        EXPECT_EQ(pre->status, 204);
        if (c.allowed) {
            EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), c.origin);
            EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Methods"), "GET, POST, OPTIONS");
            const std::string allowed = pre->get_header_value("Access-Control-Allow-Headers");
            for (const char* h : {"Authorization", "Content-Type", "Registration-Key"})
                EXPECT_NE(allowed.find(h), std::string::npos) << h;
            // A missing header reads as empty text, which atoi turns into 0, so this also checks
            // that the header is there.
            EXPECT_GT(std::atoi(pre->get_header_value("Access-Control-Max-Age").c_str()), 0);
            // The answer depends on the calling origin, so caches must not reuse it for another
            // one.
            EXPECT_EQ(pre->get_header_value("Vary"), "Origin");
        } else {
            EXPECT_FALSE(HasAnyCors(*pre));
        }
        // A preflight writes nothing.
        EXPECT_EQ(AllRows(), 0);

        // The request is answered with 200 for a refused origin too. Keeping the page from reading
        // the answer is the browser's part, and it does so when the headers are absent.
        auto get = Actual(c.origin, "/time?uid=0");
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 200);
        if (c.allowed) EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), c.origin);
        else EXPECT_FALSE(HasAnyCors(*get));
    }
}

// Without the headers a page would see only a network error, and could not tell a bad token from a
// server that is down.
TEST_F(CorsTest, RefusalsCarryTheHeadersTooSoThePageCanReadThem) {
    Use("http://a.test");
    Player p = NewPlayer();
    // The uid exists and only the token is wrong, so the 401 comes from the token check.
    auto refused = Actual("http://a.test", "/queryuser?uid=" + std::to_string(p.uid), "not-the-token");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), "http://a.test");
    // No handler exists for this path, so the headers must be added to answers that no endpoint
    // produced.
    auto missing = Actual("http://a.test", "/no_such_endpoint");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->get_header_value("Access-Control-Allow-Origin"), "http://a.test");
}

// Needs no server: the parser is called directly. Spaces around an entry and a closing slash are
// dropped, and an empty list is valid and allows nobody. A missing scheme or host, a path, a query
// or a user name makes the list invalid.
TEST(CorsOrigins, TheListIsExactOriginsOrAStar) {
    struct Case {
        const char* list;
        std::vector<std::string> origins;  // empty with `bad`
        bool bad;
    } cases[] = {
        {"http://a.test", {"http://a.test"}, false},
        {" http://a.test/ ,https://b.test:8443", {"http://a.test", "https://b.test:8443"}, false},
        {"*", {"*"}, false},
        {"", {}, false},
        {"a.test", {}, true},
        {"http://a.test/path", {}, true},
        {"http://", {}, true},
        {"http://a.test?x=1", {}, true},
        {"http://user@a.test", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<std::string> origins;
        std::string error;
        EXPECT_EQ(CorsPolicy::ParseList(c.list, origins, error), !c.bad);
        // The message must name the option, so that whoever starts the server knows which argument
        // to correct. The braces can be left out because the GoogleTest macros are written to work
        // before an else.
        if (c.bad) EXPECT_NE(error.find("--cors-origins"), std::string::npos);
        else EXPECT_EQ(origins, c.origins);
    }
    // And on the command line, beside --web.
    const char* argv[] = {"swish-server", "--web", "/tmp/w", "--cors-origins", "http://a.test/x"};
    // The count of 5 passed below must match the entries of argv. The path /x makes the origin
    // invalid, so Parse has to fail and quote the value.
    ServerOptions o;
    std::string error;
    bool help = false;
    EXPECT_FALSE(o.Parse(5, const_cast<char**>(argv), error, help));
    EXPECT_NE(error.find("http://a.test/x"), std::string::npos);
}

}  // namespace swish::server::test
