// The built page served beside the API (--web): files with their types and
// caching, gzip, revalidation, and no way out of the folder.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ServerFixture.h"
#include "StaticFiles.h"

namespace swish::server::test {

namespace fs = std::filesystem;

// Status 0 means that no complete answer came. If a header is repeated, the last value is kept.
struct RawAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
    // Tells a missing header from an empty one, which Header() both returns as "".
    bool Has(const std::string& name) const { return headers.count(name) > 0; }
};

// One request sent byte for byte as given (no client tidies the path or adds
// an Accept-Encoding of its own), read to the end.
RawAnswer Send(int port, const std::string& method, const std::string& target, const std::string& headers = "") {
    RawAnswer a;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return a;
    }
    // The caller's headers must each end with a line break; the blank line that closes the request
    // is added here. Connection: close matters to the loop below, which reads until the server
    // ends the connection and would otherwise hang on one kept open.
    const std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n";
    if (::send(fd, req.data(), req.size(), 0) != static_cast<ssize_t>(req.size())) {
        ::close(fd);
        return a;
    }
    std::string in;
    char buf[65536];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) in.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t end = in.find("\r\n\r\n");
    // The status is the three digits after "HTTP/1.1 ", at positions 9 to 11, hence the minimum of
    // 12 bytes.
    if (end == std::string::npos || in.size() < 12) return a;
    a.status = std::stoi(in.substr(9, 3));
    std::size_t line = in.find("\r\n") + 2;
    // The break after the last header begins at `end`, so `line` then becomes end + 2 and the loop
    // stops before the body.
    while (line < end) {
        std::size_t next = in.find("\r\n", line);
        std::string h = in.substr(line, next - line);
        std::string name = h.substr(0, h.find(':'));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = h.substr(h.find(':') + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        a.headers[name] = value;
        line = next + 2;
    }
    // The body is kept as it was sent: gzip stays compressed for Gunzip, and chunk marks would not
    // be removed.
    a.body = in.substr(end + 4);
    return a;
}

std::string Gunzip(const std::string& in) {
    z_stream s{};
    // To zlib, 15 is the largest window and the added 16 accepts a gzip wrapper only, so plain or
    // zlib-wrapped data fails.
    if (inflateInit2(&s, 15 + 16) != Z_OK) return "<bad>";
    std::string out;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    char buf[65536];
    int rc = Z_OK;
    // Each round empties the buffer into `out`. Input that stops too early ends the loop as well,
    // since inflate then returns an error for lack of progress.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buf, sizeof buf - s.avail_out);
    }
    inflateEnd(&s);
    // Bytes left over after the stream also count as bad, so a body with anything appended does
    // not pass.
    return rc == Z_STREAM_END && s.avail_in == 0 ? out : "<bad>";
}

void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes can be read by the
    // server before the next request. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    // The added digit runs from 0 to 6 and starts over: nine rounds of "x" end in x6x0x1. Such
    // text shrinks well, which the gzip size check needs.
    for (int i = 0; i < n; ++i) out += s + std::to_string(i % 7);
    return out;
}

class WebFilesTest : public ServerFixture {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/swish-web-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        top_ = tmpl;
        // Only web_ is served. The secrets lie beside it in top_ and really exist, so a 404 for
        // them shows a refusal and not just a missing file.
        web_ = top_ / "web";
        Write(web_ / "index.html", "<!doctype html><title>Swish</title>");
        Write(web_ / "swish.js", Repeated("Module.print('x');", 400));
        // The length 8 is needed because the text starts with a zero byte, at which a plain C
        // string would end.
        Write(web_ / "swish.wasm", std::string("\0asm\1\0\0\0", 8) + Repeated("wasm", 2000));
        Write(web_ / "swish.data", Repeated("data", 3000));
        // These 2500 bytes would compress well, so when the icon is sent plain, that is due to its
        // type and not its size.
        Write(web_ / "icon.png", Repeated("\x89PNG", 500));
        Write(web_ / "meta.json", "{\"a\":1}");
        Write(web_ / "sounds/swish.wav", Repeated("RIFF", 100));
        Write(web_ / "swish.0123abcd.wasm", "hashed");
        Write(web_ / "sub/page.txt", "inside");
        Write(top_ / "secret.txt", "secret");
        Write(top_ / "outside/also.txt", "secret");
        // These two links have harmless names and lead outside, so a check of the path text alone
        // would not stop them. The link in.txt stays inside and must work.
        fs::create_symlink(top_ / "secret.txt", web_ / "out.txt");
        fs::create_symlink(top_ / "outside", web_ / "outdir");
        fs::create_symlink(web_ / "sub" / "page.txt", web_ / "in.txt");
        // A file where an endpoint is: the endpoint wins.
        Write(web_ / "quimbastage" / "time", "not the clock");
        // This and the whole tree must be ready before the base SetUp, which copies the options
        // and starts the server.
        options_.webDir = web_.string();
        ServerFixture::SetUp();
    }
    void TearDown() override {
        // The server stops before its folder is deleted. remove_all deletes links themselves and
        // does not follow them.
        ServerFixture::TearDown();
        fs::remove_all(top_);
    }
    std::string FileBytes(const std::string& name) {
        std::ifstream f(web_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    fs::path top_, web_;
};

TEST_F(WebFilesTest, ServesEachFileWithItsTypeLengthAndCaching) {
    // The bytes of `file` must come back for `target`. Both "/" and "/?scene=..." give index.html,
    // so the query plays no part in finding the file. Only the name with a hash gets the long
    // cache life, 31536000 seconds or 365 days.
    struct Case {
        const char* target;
        const char* file;
        const char* type;
        const char* cache;
    } cases[] = {
        {"/", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/?scene=gameArcade&autoplay&seed=2", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/swish.js", "swish.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/swish.wasm", "swish.wasm", "application/wasm", "no-cache"},
        {"/swish.data", "swish.data", "application/octet-stream", "no-cache"},
        {"/icon.png", "icon.png", "image/png", "no-cache"},
        {"/meta.json", "meta.json", "application/json", "no-cache"},
        {"/sounds/swish.wav", "sounds/swish.wav", "audio/wav", "no-cache"},
        {"/swish.0123abcd.wasm", "swish.0123abcd.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"/in.txt", "sub/page.txt", "text/plain; charset=utf-8", "no-cache"},  // a link that stays inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string bytes = FileBytes(c.file);
        // No Accept-Encoding is sent, so the answer must be the plain file with its full length.
        RawAnswer get = Send(port_, "GET", c.target);
        EXPECT_EQ(get.status, 200);
        EXPECT_EQ(get.body, bytes);
        EXPECT_EQ(get.Header("content-length"), std::to_string(bytes.size()));
        EXPECT_EQ(get.Header("content-type"), c.type);
        EXPECT_EQ(get.Header("cache-control"), c.cache);
        EXPECT_FALSE(get.Has("content-encoding"));
        // HEAD must report the length that GET would send, but with no body.
        RawAnswer head = Send(port_, "HEAD", c.target);
        EXPECT_EQ(head.status, 200);
        EXPECT_EQ(head.Header("content-length"), std::to_string(bytes.size()));
        EXPECT_EQ(head.Header("content-type"), c.type);
        EXPECT_EQ(head.body, "");
    }
}

TEST_F(WebFilesTest, NothingOutsideTheFolderNoListingAndUnknownPathsAre404) {
    // The paths try to climb with plain and encoded dots, slashes and backslashes, then through
    // links. For example, /sub/../../secret.txt goes from sub to web and on to the folder holding
    // the secret. The rest are folders, a missing file, a zero byte that would cut the name to
    // index.html, a double slash, and a file used as a folder.
    const char* targets[] = {
        "/../secret.txt",           "/sub/../../secret.txt",   "/%2e%2e/secret.txt",
        "/sub/..%2f..%2fsecret.txt", "/..%5csecret.txt",        "/sub/%2E%2E/%2E%2E/secret.txt",
        "/out.txt",                 "/outdir/also.txt",        "/outdir/",
        "/sub",                     "/sub/",                   "/missing.js",
        "/index.html%00.png",       "//etc/passwd",            "/.",
        "/sub/page.txt/",
    };
    for (const char* t : targets) {
        SCOPED_TRACE(t);
        RawAnswer a = Send(port_, "GET", t);
        EXPECT_EQ(a.status, 404);
        // Several targets contain this word themselves, so the error page must not repeat the path
        // either.
        EXPECT_EQ(a.body.find("secret"), std::string::npos);
        EXPECT_EQ(a.body.find("page.txt"), std::string::npos);  // no listing
    }
    // Files are read, never written.
    EXPECT_EQ(Send(port_, "POST", "/index.html", "Content-Length: 0\r\n").status, 404);
}

TEST_F(WebFilesTest, TheEndpointsComeBeforeFiles) {
    RawAnswer a = Send(port_, "GET", base_ + "/time?uid=0");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.Header("content-type"), "application/json");
    // The file at this path holds "not the clock", so a parsed body with ret 0 can only come from
    // the endpoint. An object without ret gives -1 and fails.
    EXPECT_EQ(nlohmann::json::parse(a.body, nullptr, false).value("ret", -1), 0);
    // An endpoint's JSON is compressed as before when the client takes it.
    RawAnswer gz = Send(port_, "GET", base_ + "/time?uid=0", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(gz.Header("content-encoding"), "gzip");
    EXPECT_EQ(nlohmann::json::parse(Gunzip(gz.body), nullptr, false).value("ret", -1), 0);
}

TEST_F(WebFilesTest, GzipOnlyWhenTakenAndSmallerOnceCompressed) {
    const std::string js = FileBytes("swish.js");
    // Gzip must be chosen when it stands alone, in a list, with a lower weight than br, or is
    // covered by the star.
    for (const char* accept : {"gzip", "gzip, deflate, br", "br;q=1, gzip;q=0.5", "*"}) {
        SCOPED_TRACE(accept);
        RawAnswer a = Send(port_, "GET", "/swish.js", std::string("Accept-Encoding: ") + accept + "\r\n");
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.Header("content-encoding"), "gzip");
        // The script is 400 times 19 bytes, 7600 in all, so the compressed body must stay below
        // 1900.
        EXPECT_LT(a.body.size(), js.size() / 4);
        EXPECT_EQ(a.Header("content-length"), std::to_string(a.body.size()));
        // Compressed once: one inflate gives the file back.
        EXPECT_EQ(Gunzip(a.body), js);
        // Vary tells caches that the answer depends on this request header; without it a cache
        // could hand the gzipped form to a client that cannot read it.
        EXPECT_EQ(a.Header("vary"), "Accept-Encoding");
    }
    // A weight of 0 forbids gzip although the name is there, so looking for the word alone is not
    // enough.
    for (const char* accept : {"identity", "gzip;q=0", "br", "deflate"}) {
        SCOPED_TRACE(accept);
        RawAnswer a = Send(port_, "GET", "/swish.js", std::string("Accept-Encoding: ") + accept + "\r\n");
        EXPECT_FALSE(a.Has("content-encoding"));
        EXPECT_EQ(a.body, js);
    }
    // Already compressed, or too small to gain: sent as they are.
    for (const char* t : {"/icon.png", "/meta.json"}) {
        RawAnswer a = Send(port_, "GET", t, "Accept-Encoding: gzip\r\n");
        EXPECT_FALSE(a.Has("content-encoding")) << t;
    }
    // The wasm, the largest download, goes compressed too.
    RawAnswer wasm = Send(port_, "GET", "/swish.wasm", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(wasm.Header("content-type"), "application/wasm");
    // The file starts with a zero byte; comparing whole strings covers what follows it too.
    EXPECT_EQ(Gunzip(wasm.body), FileBytes("swish.wasm"));
}

TEST_F(WebFilesTest, APrecompressedSiblingIsSentWhileItIsAsNewAsTheFile) {
    // Marked bytes, so the test tells the sibling from the server's own gzip.
    const std::string data = FileBytes("swish.data");
    z_stream s{};
    // Level 1 with a gzip wrapper, as 15 + 16 asks for. If the server's own gzip gave the same
    // bytes, the first check below could no longer show which of the two was sent.
    ASSERT_EQ(deflateInit2(&s, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is the upper limit for this input, so a single call with Z_FINISH is enough to
    // reach the end of the stream.
    std::string gz(deflateBound(&s, data.size()), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(gz.data());
    s.avail_out = static_cast<uInt>(gz.size());
    ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused tail, so the file ends where the gzip stream does.
    gz.resize(s.total_out);
    deflateEnd(&s);
    Write(web_ / "swish.data.gz", gz);
    RawAnswer a = Send(port_, "GET", "/swish.data", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(a.body, gz);

    // The file changed after its sibling was made: the sibling is stale.
    const std::string changed = Repeated("newer", 3000);
    Write(web_ / "swish.data", changed);
    // The age is set by hand because two quick writes can get the same file time, and a sibling as
    // new as the file still counts as fresh.
    const auto older = fs::last_write_time(web_ / "swish.data") - std::chrono::seconds(10);
    fs::last_write_time(web_ / "swish.data.gz", older);
    RawAnswer b = Send(port_, "GET", "/swish.data", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(b.Header("content-encoding"), "gzip");
    EXPECT_NE(b.body, gz);
    EXPECT_EQ(Gunzip(b.body), changed);
}

TEST_F(WebFilesTest, ARevalidationOfTheSameBytesIs304AndAChangedFileIsSentAgain) {
    RawAnswer first = Send(port_, "GET", "/swish.js");
    const std::string tag = first.Header("etag");
    // Without a tag the requests below would prove nothing, so the test stops here.
    ASSERT_FALSE(tag.empty());
    RawAnswer same = Send(port_, "GET", "/swish.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(same.status, 304);
    EXPECT_EQ(same.body, "");
    // If-None-Match may list several tags and compares them weakly, so a match in second place and
    // marked W/ still counts.
    EXPECT_EQ(Send(port_, "GET", "/swish.js", "If-None-Match: \"other\", W/" + tag + "\r\n").status, 304);
    // The gzipped form is another entity with a tag of its own.
    RawAnswer gz = Send(port_, "GET", "/swish.js", "Accept-Encoding: gzip\r\nIf-None-Match: " + tag + "\r\n");
    EXPECT_EQ(gz.status, 200);
    EXPECT_NE(gz.Header("etag"), tag);

    // The size drops from 7600 to 10 bytes, so the change shows even if both writes get the same
    // file time.
    Write(web_ / "swish.js", "changed();");
    RawAnswer changed = Send(port_, "GET", "/swish.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "changed();");
    // And its compressed form is not the old one kept in memory.
    Write(web_ / "swish.js", Repeated("again();", 500));
    // The gzip request above let the server compress the first version; the answer now must unpack
    // to the 4500 new bytes instead.
    EXPECT_EQ(Gunzip(Send(port_, "GET", "/swish.js", "Accept-Encoding: gzip\r\n").body), Repeated("again();", 500));
}

TEST(StaticFilesNames, HashedNamesAreKeptForGoodOthersAreAskedAgain) {
    // The cases fix the rule: at least eight hex digits as a part of their own in the file name,
    // followed by an extension. Seven digits in 0123abc are too few, 0123abcdef has no extension,
    // and a hash in a folder name does not count.
    struct Case {
        const char* name;
        bool hashed;
    } cases[] = {
        {"swish.0123abcd.wasm", true}, {"/assets/logo-9f8e7d6c5b.png", true}, {"deadbeef01.js", true},
        {"swish.wasm", false},         {"index.html", false},                 {"swish.0123abc.js", false},
        {"0123abcdef", false},         {"swish.data", false},                 {"/0123abcd/swish.js", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticFiles::Hashed(c.name), c.hashed) << c.name;
}

TEST(StaticFilesNames, AFolderThatIsNotThereIsRefusedAtStart) {
    // The constructor itself throws, so a wrong folder shows at once and not as a 404 for each
    // request.
    EXPECT_THROW(StaticFiles("/nonexistent/swish-web"), std::runtime_error);
    char tmpl[] = "/tmp/swish-web-file.XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The path exists but is a file, which must be refused too. The braces are needed: with
    // parentheses this statement would declare a variable named tmpl.
    EXPECT_THROW(StaticFiles{tmpl}, std::runtime_error);
    ::unlink(tmpl);
}

}  // namespace swish::server::test
