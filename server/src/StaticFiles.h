#pragma once
#include <httplib.h>

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>

namespace swish::server {

// The files of a built page, served from one folder on GET and HEAD: "/"
// (and any path ending in "/") is that folder's index.html, there is no
// listing, and nothing outside the folder is ever read, through ".." or a
// symbolic link. A file goes out gzipped when the client takes it and that
// is smaller: its ".gz" sibling when that is as new, else compressed here
// once and kept in memory.
class StaticFiles {
public:
    // Where the request's Accept-Encoding is moved to before routing: the
    // HTTP layer would otherwise compress our answers a second time.
    static constexpr const char* kAcceptEncodingHeader = "Swish-Accept-Encoding";
    // What is kept of compressed files in memory, in all.
    static constexpr std::size_t kMaxPacked = 96u << 20;

    // Throws std::runtime_error when `dir` is not a folder.
    explicit StaticFiles(const std::string& dir);
    StaticFiles(const StaticFiles&) = delete;
    StaticFiles& operator=(const StaticFiles&) = delete;

    // Moves the Accept-Encoding header aside (see kAcceptEncodingHeader).
    static void HideAcceptEncoding(httplib::Request& req);
    // Answers the request from the folder: 200 (or 304 for a matching
    // If-None-Match); false, leaving `res` alone, when no file answers the path.
    bool Serve(const httplib::Request& req, httplib::Response& res);

    // The real path of the regular file that a URL path (decoded) names, or
    // "" when it names none inside the folder.
    std::string Resolve(const std::string& urlPath) const;
    static const char* ContentType(const std::string& name);
    // A name that carries a content hash ("swish.3f9a2c1d.wasm") never
    // changes its bytes, so it may be kept for good.
    static bool Hashed(const std::string& name);
    // Does an Accept-Encoding value take gzip?
    static bool TakesGzip(const std::string& acceptEncoding);

private:
    struct Packed {
        std::size_t size = 0;
        timespec mtime{};
        std::string gz;  // empty: gzip does not make it smaller
    };
    // The gzipped bytes of `path` (size and mtime as stat gave them), "" when
    // gzip does not pay; `body` is the file's own bytes.
    std::string Gzipped(const std::string& path, std::size_t size, const timespec& mtime, const std::string& body);

    std::string root_;  // real path, no trailing "/"
    std::mutex mutex_;
    std::unordered_map<std::string, Packed> packed_;
    std::size_t packedBytes_ = 0;
};

}  // namespace swish::server
