/*
 * Serves a request already held in memory to httplib as a stream: reads pass through it once,
 * writes gather in out_, and the addresses given at construction are handed back unchanged.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace swish::server {

MemoryStream::MemoryStream(std::string request, std::string peerIp, int peerPort, std::string localIp, int localPort)
    : in_(std::move(request)), peerIp_(std::move(peerIp)), localIp_(std::move(localIp)), peerPort_(peerPort),
      localPort_(localPort) {}

ssize_t MemoryStream::read(char* ptr, size_t size) {
    // at_ stays at or below in_.size(), so the subtraction cannot wrap; at the end n is 0.
    const std::size_t n = std::min(size, in_.size() - at_);
    std::memcpy(ptr, in_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t MemoryStream::write(const char* ptr, size_t size) {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void MemoryStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = peerIp_;
    port = peerPort_;
}

void MemoryStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = localIp_;
    port = localPort_;
}

}  // namespace swish::server
