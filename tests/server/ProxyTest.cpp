#include <gtest/gtest.h>

#include <vector>

#include "ServerFixture.h"
#include "TrustedProxies.h"

namespace swish::server::test {

TEST(TrustedProxiesTest, OnlyATrustedPeerNamesTheClientAndOnlyByTheAddressItAdded) {
    TrustedProxies proxies;
    ASSERT_TRUE(proxies.Set({"127.0.0.1", "fd00::1"}));
    struct Case {
        const char* peer;
        const char* forwarded;
        const char* client;
    };
    const Case cases[] = {
        {"127.0.0.1", "203.0.113.7", "203.0.113.7"},
        {"10.0.0.9", "203.0.113.7", "10.0.0.9"},                 // anyone else's header is ignored
        {"127.0.0.1", "198.51.100.1, 203.0.113.7", "203.0.113.7"},  // the client's own entries come first
        {"127.0.0.1", " 203.0.113.7 ", "203.0.113.7"},
        {"127.0.0.1", "", "127.0.0.1"},                           // no header: the proxy itself
        {"127.0.0.1", "203.0.113.7, unknown", "127.0.0.1"},      // not an address
        {"::ffff:127.0.0.1", "203.0.113.7", "203.0.113.7"},      // the proxy over a dual-stack socket
        {"fd00::1", "2001:DB8:0:0::5", "2001:db8::5"},            // one text a client
        {"127.0.0.1", "::ffff:203.0.113.7", "203.0.113.7"},
    };
    for (const Case& c : cases) EXPECT_EQ(proxies.Client(c.peer, c.forwarded), c.client) << c.peer << " " << c.forwarded;

    TrustedProxies none;
    EXPECT_EQ(none.Client("127.0.0.1", "203.0.113.7"), "127.0.0.1");
    EXPECT_FALSE(none.Set({"127.0.0.1", "localhost"}));
    EXPECT_FALSE(none.Set({"10.0.0.0/8"}));
}

TEST(ServerOptionsTest, WorkersAndProxiesAreCheckedOnTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--workers", "3", "--database", "postgresql:///swish"}, true},
        {{"--workers", "3"}, false},  // one SQLite file is one process's
        {{"--workers", "0", "--database", "postgresql:///swish"}, false},
        {{"--workers", "129", "--database", "postgresql:///swish"}, false},  // a worker's number is one byte
        {{"--trust-proxy", "127.0.0.1,::1"}, true},
        {{"--trust-proxy", "127.0.0.1,nginx"}, false},
        {{"--trust-proxy", ","}, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("swish-server")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        ServerOptions o;
        std::string error;
        bool help = false;
        EXPECT_EQ(o.Parse(static_cast<int>(argv.size()), argv.data(), error, help), c.ok) << c.args[0] << " " << error;
    }
    ServerOptions o;
    std::string error;
    bool help = false;
    const char* argv[] = {"swish-server", "--trust-proxy", "127.0.0.1, ::1", "--workers", "2", "--database", "dbname=x"};
    ASSERT_TRUE(o.Parse(7, const_cast<char**>(argv), error, help)) << error;
    EXPECT_EQ(o.workers, 2);
    EXPECT_EQ(o.trustProxy, (std::vector<std::string>{"127.0.0.1", " ::1"}));
}

// New accounts behind a proxy: each client has its own bucket when the
// proxy is trusted, and a client cannot buy a new bucket by writing the
// header itself when it is not.
class ProxySignupTest : public ServerFixture {
protected:
    ProxySignupTest() { options_.signupBurst = 2; }
    int Signup(const std::string& forwardedFor) {
        httplib::Client cli("127.0.0.1", port_);
        auto r = cli.Get((base_ + "/login?uid=0&ver=0.1.0&did=d&model=m&width=1&height=1").c_str(),
                         {{"X-Forwarded-For", forwardedFor}});
        return r ? r->status : 0;
    }
};

class TrustedProxySignupTest : public ProxySignupTest {
protected:
    TrustedProxySignupTest() { options_.trustProxy = {"127.0.0.1"}; }
};

TEST_F(TrustedProxySignupTest, EachClientOfTheProxyHasABucket) {
    EXPECT_EQ(Signup("198.51.100.1"), 200);
    EXPECT_EQ(Signup("198.51.100.1"), 200);
    EXPECT_EQ(Signup("198.51.100.1"), 429);
    EXPECT_EQ(Signup("198.51.100.2"), 200);
    EXPECT_EQ(Signup("198.51.100.3, 198.51.100.1"), 429) << "a client's own entry buys nothing";
}

TEST_F(ProxySignupTest, WithoutTrustTheHeaderCountsForNothing) {
    EXPECT_EQ(Signup("198.51.100.1"), 200);
    EXPECT_EQ(Signup("198.51.100.2"), 200);
    EXPECT_EQ(Signup("198.51.100.3"), 429);
}

}  // namespace swish::server::test
