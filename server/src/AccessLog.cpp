#include "AccessLog.h"

#include <cstdio>

namespace swish::server {

AccessLog::AccessLog(std::string path, std::uint64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    if (path_ == "-") {
        file_ = stderr;
        return;
    }
    Open();
    if (!file_) std::fprintf(stderr, "swish-server: cannot open access log %s\n", path_.c_str());
}

AccessLog::~AccessLog() {
    if (own_ && file_) std::fclose(file_);
}

void AccessLog::Open() {
    file_ = std::fopen(path_.c_str(), "a");
    own_ = file_ != nullptr;
    size_ = 0;
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
        long at = std::ftell(file_);
        if (at > 0) size_ = static_cast<std::uint64_t>(at);
    }
}

void AccessLog::Write(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (own_ && maxBytes_ > 0 && size_ > 0 && size_ + line.size() > maxBytes_) {
        std::fclose(file_);
        file_ = nullptr;
        own_ = false;
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        Open();
    }
    if (!file_) return;
    // A failed write (full disk, file-size limit) loses the line, nothing more.
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += line.size();
    std::fflush(file_);
}

}  // namespace swish::server
