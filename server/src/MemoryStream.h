#pragma once
#include <httplib.h>

#include <string>

namespace swish::server {

// One whole request read from a connection, handed to the HTTP layer as a
// stream; what the layer writes back is kept for the connection to send.
class MemoryStream : public httplib::Stream {
public:
    MemoryStream(std::string request, std::string peerIp, int peerPort, std::string localIp, int localPort);

    bool is_readable() const override { return at_ < in_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string& output() { return out_; }

private:
    std::string in_;
    std::size_t at_ = 0;
    std::string out_;
    std::string peerIp_, localIp_;
    int peerPort_, localPort_;
};

}  // namespace swish::server
