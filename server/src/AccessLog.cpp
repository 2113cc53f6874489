#include "AccessLog.h"

#include <chrono>
#include <cstdio>

namespace swish::server {

namespace {
constexpr std::size_t kMaxPending = 8 << 20;  // bytes waiting for the disk
constexpr std::size_t kBigBatch = 256 << 10;
constexpr auto kGather = std::chrono::milliseconds(20);
}  // namespace

AccessLog::AccessLog(std::string path, std::uint64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    if (path_ == "-") {
        file_ = stderr;
    } else {
        Open();
        if (!file_) std::fprintf(stderr, "swish-server: cannot open access log %s\n", path_.c_str());
    }
    writer_ = std::thread([this] { WriterLoop(); });
}

AccessLog::~AccessLog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_one();
    writer_.join();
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

void AccessLog::Write(std::string line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.size() + line.size() > kMaxPending) {
            ++dropped_;
            return;
        }
        if (!pending_.empty()) {
            pending_ += line;
            return;  // the writer has been woken for what waits already
        }
        pending_ = std::move(line);
    }
    ready_.notify_one();
}

void AccessLog::WriterLoop() {
    std::string batch;
    for (;;) {
        std::uint64_t dropped = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
            if (pending_.empty()) return;
            batch.clear();
            batch.swap(pending_);
            dropped = dropped_;
            dropped_ = 0;
        }
        if (dropped) batch += "# " + std::to_string(dropped) + " lines dropped: the log fell behind\n";
        WriteOut(batch);
        // Let the next batch gather a while: a few writes a second, not one a line.
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait_for(lock, kGather, [&] { return stopping_ || pending_.size() >= kBigBatch; });
    }
}

void AccessLog::WriteOut(const std::string& batch) {
    std::size_t at = 0;
    while (at < batch.size()) {
        // The whole lines that still fit in the file; at least one line into an empty file.
        std::size_t end = batch.size();
        if (own_ && maxBytes_ > 0 && size_ + (end - at) > maxBytes_) {
            const std::size_t room = maxBytes_ > size_ ? static_cast<std::size_t>(maxBytes_ - size_) : 0;
            const std::size_t cut = room > 0 ? batch.rfind('\n', at + room - 1) : std::string::npos;
            end = (cut != std::string::npos && cut >= at) ? cut + 1 : at;
            if (end == at && size_ == 0) end = batch.find('\n', at) == std::string::npos ? batch.size()
                                                                                      : batch.find('\n', at) + 1;
        }
        if (end == at) {
            std::fclose(file_);
            file_ = nullptr;
            own_ = false;
            std::rename(path_.c_str(), (path_ + ".1").c_str());
            Open();
            if (!file_) return;
            continue;
        }
        if (!file_) return;
        // A failed write (full disk, file-size limit) loses the lines, nothing more.
        if (std::fwrite(batch.data() + at, 1, end - at, file_) == end - at) size_ += end - at;
        at = end;
    }
    if (file_) std::fflush(file_);
}

}  // namespace swish::server
