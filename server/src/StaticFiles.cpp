/*
 * Turns a URL path into one regular file under a fixed root folder and answers with its bytes,
 * type, entity tag and caching rule. A request first has its Accept-Encoding header moved aside,
 * then Serve resolves the path, reads the file, swaps in gzipped bytes when the client takes them
 * and they are smaller, and settles on 200 or 304. Compressed bytes are the one state that changes
 * after construction: they sit in a map under a mutex, with a running byte count that must match
 * what the map holds.
 */
#include "StaticFiles.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace swish::server {

namespace {

struct FileType {
    const char* extension;
    const char* type;
    // False for formats that are already compressed, where gzip would cost time for nothing.
    bool compressible;
};
constexpr FileType kTypes[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".mjs", "text/javascript; charset=utf-8", true},
    {".wasm", "application/wasm", true},
    {".data", "application/octet-stream", true},
    {".json", "application/json", true},
    {".css", "text/css; charset=utf-8", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".svg", "image/svg+xml", true},
    {".wav", "audio/wav", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".ico", "image/x-icon", true},
    {".webmanifest", "application/manifest+json", true},
};
constexpr const char* kDefaultType = "application/octet-stream";

// Matches the end of the name, case included, and wants at least one character before the
// extension, so a file named just ".js" has no type. The result points into the static table; null
// means unknown, which callers serve as kDefaultType and never compress.
const FileType* TypeOf(std::string_view name) {
    for (const FileType& t : kTypes) {
        std::string_view ext = t.extension;
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return &t;
    }
    return nullptr;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

// Returns "" on any zlib failure, which callers treat like "gzip does not pay".
std::string Gzip(const std::string& in) {
    z_stream s{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to end
    // the stream; the string is cut to the real length afterwards.
    std::string out(deflateBound(&s, static_cast<uLong>(in.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return rc == Z_STREAM_END ? out : "";
}

// Equality, not order: a file put back with an earlier time must also drop its cached copy.
bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool NotOlder(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

std::string Hex(unsigned long long v) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    // The body runs once even for 0, which gives "0". 255 gives "ff": the low four bits go in
    // front each round.
    do {
        s.insert(s.begin(), kDigits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

// Does If-None-Match (a list of tags, or "*") name `tag`? Weak tags compare by their value.
bool Matches(const std::string& ifNoneMatch, const std::string& tag) {
    std::size_t i = 0;
    while (i < ifNoneMatch.size()) {
        std::size_t end = ifNoneMatch.find(',', i);
        if (end == std::string::npos) end = ifNoneMatch.size();
        std::string_view t(ifNoneMatch.data() + i, end - i);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (t.substr(0, 2) == "W/") t.remove_prefix(2);
        if (t == "*" || t == tag) return true;
        i = end + 1;
    }
    return false;
}

}  // namespace

StaticFiles::StaticFiles(const std::string& dir) {
    char real[PATH_MAX];
    struct stat st{};
    if (!::realpath(dir.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
        throw std::runtime_error("--web " + dir + " is not a folder");
    root_ = real;
    // With "/" as the folder, an empty root keeps root_ + urlPath free of a double slash and lets
    // the prefix test in Resolve find its "/" at index 0.
    if (root_ == "/") root_.clear();
}

void StaticFiles::HideAcceptEncoding(httplib::Request& req) {
    // A client's own header of that name must not pass for the real one.
    req.headers.erase(kAcceptEncodingHeader);
    auto it = req.headers.find("Accept-Encoding");
    if (it == req.headers.end()) return;
    // Copied before the erase, which invalidates the iterator.
    std::string value = it->second;
    req.headers.erase("Accept-Encoding");
    req.headers.emplace(kAcceptEncodingHeader, value);
}

std::string StaticFiles::Resolve(const std::string& urlPath) const {
    // A NUL byte would end the C string that realpath sees, so the path checked and the path
    // opened would differ.
    if (urlPath.empty() || urlPath[0] != '/' || urlPath.find('\0') != std::string::npos) return "";
    // No step up, even one that would land inside again.
    for (std::size_t i = 0; i < urlPath.size();) {
        std::size_t end = urlPath.find('/', i + 1);
        if (end == std::string::npos) end = urlPath.size();
        // Only a whole segment counts: "/a/../b" is refused, "/a..b" is not.
        if (std::string_view(urlPath).substr(i + 1, end - i - 1) == "..") return "";
        i = end;
    }
    std::string path = root_ + urlPath;
    if (path.back() == '/') path += "index.html";
    char real[PATH_MAX];
    if (!::realpath(path.c_str(), real)) return "";
    std::string resolved = real;
    // A symbolic link may point anywhere: what it reaches must be inside.
    if (resolved.size() <= root_.size() + 1 || resolved.compare(0, root_.size(), root_) != 0 ||
        resolved[root_.size()] != '/')
        return "";
    // A folder asked for without its trailing "/" ends here too, as it is no regular file.
    struct stat st{};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return resolved;
}

const char* StaticFiles::ContentType(const std::string& name) {
    const FileType* t = TypeOf(name);
    return t ? t->type : kDefaultType;
}

bool StaticFiles::Hashed(const std::string& name) {
    // A run of at least 8 hex digits between separators, before the extension.
    std::string_view base = name;
    // Only the file name counts; a hash in a folder name does not.
    if (std::size_t slash = base.rfind('/'); slash != std::string_view::npos) base.remove_prefix(slash + 1);
    std::size_t start = 0;
    // Runs one past the end so that the last part is closed as well. "swish.3f9a2c1d.wasm" splits
    // into "swish" (too short), then "3f9a2c1d", eight hex digits, so true.
    for (std::size_t i = 0; i <= base.size(); ++i) {
        if (i < base.size() && base[i] != '.' && base[i] != '-' && base[i] != '_') continue;
        std::string_view part = base.substr(start, i - start);
        const bool last = i == base.size();  // the extension, or a name without one
        if (!last && part.size() >= 8) {
            bool hex = true;
            for (char c : part) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
            if (hex) return true;
        }
        start = i + 1;
    }
    return false;
}

bool StaticFiles::TakesGzip(const std::string& acceptEncoding) {
    std::size_t i = 0;
    while (i < acceptEncoding.size()) {
        std::size_t end = acceptEncoding.find(',', i);
        if (end == std::string::npos) end = acceptEncoding.size();
        std::string item = acceptEncoding.substr(i, end - i);
        i = end + 1;
        std::string name = item.substr(0, item.find(';'));
        std::string params = item.find(';') == std::string::npos ? "" : item.substr(item.find(';') + 1);
        auto trim = [](std::string& s) {
            while (!s.empty() && s.front() == ' ') s.erase(s.begin());
            while (!s.empty() && s.back() == ' ') s.pop_back();
        };
        trim(name);
        trim(params);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name != "gzip" && name != "*") continue;
        // "q=0" (also "q=0.0", "q=0.000") refuses it.
        if (params.size() >= 3 && (params[0] == 'q' || params[0] == 'Q') && params[1] == '=') {
            // "q=0.5" has a 5 and stays accepted; "q=0.0" is all zeros and dots, so the item is
            // skipped and the search goes on.
            bool zero = true;
            for (char c : params.substr(2)) zero = zero && (c == '0' || c == '.');
            if (zero) continue;
        }
        return true;
    }
    return false;
}

std::string StaticFiles::Gzipped(const std::string& path, std::size_t size, const timespec& mtime,
                                 const std::string& body) {
    {
        // Held only for the lookup; reading and compressing run unlocked, so one large file does
        // not hold up the others. Two threads may then pack the same file, and the later one
        // replaces the entry.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = packed_.find(path);
        if (it != packed_.end() && it->second.size == size && SameTime(it->second.mtime, mtime)) return it->second.gz;
    }
    // A ".gz" beside it, when it is as new as the file, was made from it.
    std::string gz;
    struct stat st{};
    const std::string sibling = path + ".gz";
    if (!(::stat(sibling.c_str(), &st) == 0 && S_ISREG(st.st_mode) && NotOlder(st.st_mtim, mtime) &&
          ReadFile(sibling, gz)))
        gz = Gzip(body);
    // An empty result is stored as well, so a file that gzip cannot shrink is not tried again
    // until it changes.
    if (gz.size() >= body.size()) gz.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    Packed& p = packed_[path];
    // Takes off the old entry's bytes before adding the new: replacing 300 bytes by 200 lowers the
    // count by 100. A fresh entry takes off 0.
    packedBytes_ -= p.gz.size();
    if (packedBytes_ + gz.size() > kMaxPacked) {
        // Past the budget it is served all the same, just not kept.
        packed_.erase(path);
        return gz;
    }
    p.size = size;
    p.mtime = mtime;
    p.gz = gz;
    packedBytes_ += gz.size();
    return gz;
}

bool StaticFiles::Serve(const httplib::Request& req, httplib::Response& res) {
    const std::string path = Resolve(req.path);
    if (path.empty()) return false;
    struct stat st{};
    std::string body;
    if (::stat(path.c_str(), &st) != 0 || !ReadFile(path, body)) return false;
    const std::size_t size = body.size();

    const FileType* type = TypeOf(path);
    // Size and modification time in hex: 255 bytes changed one second after the epoch give
    // "ff-3b9aca00".
    std::string tag = Hex(static_cast<unsigned long long>(size)) + "-" +
                      Hex(static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                          static_cast<unsigned long long>(st.st_mtim.tv_nsec));
    bool gzipped = false;
    if (type && type->compressible) {
        // Set even when the plain bytes go out, so that a shared cache keeps the two forms apart.
        res.set_header("Vary", "Accept-Encoding");
        if (TakesGzip(req.get_header_value(kAcceptEncodingHeader))) {
            std::string gz = Gzipped(path, size, st.st_mtim, body);
            if (!gz.empty()) {
                body = std::move(gz);
                gzipped = true;
                // The gzipped form is a different body, so it needs its own tag.
                tag += "-gz";
            }
        }
    }
    // The quotes are part of the tag, and Matches compares with them included.
    tag = "\"" + tag + "\"";
    res.set_header("ETag", tag);
    // A hashed name is new bytes under a new name; any other is asked again
    // each time (and answered 304 while it is the same).
    res.set_header("Cache-Control", Hashed(req.path) ? "public, max-age=31536000, immutable" : "no-cache");
    // Comes after the compression step because the tag depends on which form would be sent; the
    // 304 carries the headers set so far and no body.
    if (Matches(req.get_header_value("If-None-Match"), tag)) {
        res.status = 304;
        return true;
    }
    if (gzipped) res.set_header("Content-Encoding", "gzip");
    res.status = 200;
    res.set_content(std::move(body), type ? type->type : kDefaultType);
    return true;
}

}  // namespace swish::server
