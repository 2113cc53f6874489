// Attacks a local swish-server the way a cheap flood would, and measures what
// a good client gets meanwhile. Loopback only; bounded in count and time.
//   swish-server-flood trickle PORT PID SOCKETS ADDRESSES SECONDS
//     SOCKETS connections spread over ADDRESSES source addresses 127.0.1.x
//     each send one byte a second (and come back when cut); meanwhile a
//     good client from 127.0.0.1 asks "/time" every 100 ms on a new
//     connection. Prints one JSON line: the good client's answers and
//     answer times, the server's CPU share (from /proc/PID), the reconnects.
//   swish-server-flood signup PORT SECONDS
//     one peer asks for new accounts as fast as one connection allows;
//     prints the accounts made per second and the refusals.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Open(const std::string& from, int port, bool block) {
    int fd = ::socket(AF_INET, SOCK_STREAM | (block ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request on a new connection; the whole answer, or "" after `timeoutMs`.
std::string Ask(int port, const std::string& request, int timeoutMs) {
    int fd = Open("127.0.0.1", port, false);
    if (fd < 0) return "";
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    std::string got;
    while (Clock::now() < end) {
        pollfd p{fd, static_cast<short>(sent < request.size() ? POLLOUT : POLLIN), 0};
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (::poll(&p, 1, std::max(left, 1)) <= 0) continue;
        if (sent < request.size()) {
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
            continue;
        }
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
        std::size_t head = got.find("\r\n\r\n");
        std::size_t cl = got.find("Content-Length: ");
        if (head != std::string::npos && cl != std::string::npos &&
            got.size() >= head + 4 + std::stoul(got.substr(cl + 16)))
            break;
    }
    ::close(fd);
    return got;
}

double CpuSeconds(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream in(all.substr(all.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && in >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int Trickle(int port, int pid, int sockets, int addresses, int seconds) {
    rlimit lim{};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = lim.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &lim);
    auto from = [&](int i) { return "127.0.1." + std::to_string(1 + i % addresses); };
    std::vector<int> fds(static_cast<std::size_t>(sockets), -1);
    const std::string slow = "GET /quimbastage/time?uid=0 HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(100000, 'a');
    std::vector<std::size_t> at(fds.size(), 0);
    long reconnects = 0;
    for (int i = 0; i < sockets; ++i) fds[static_cast<std::size_t>(i)] = Open(from(i), port, false);
    const double cpu0 = CpuSeconds(pid);
    const auto start = Clock::now(), stop = start + std::chrono::seconds(seconds);
    auto nextTrickle = start, nextGood = start + std::chrono::milliseconds(500);
    std::vector<double> times;
    int good = 0, asked = 0;
    const std::string request = "GET /quimbastage/time?uid=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    while (Clock::now() < stop) {
        if (Clock::now() >= nextTrickle) {
            nextTrickle += std::chrono::seconds(1);
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (fds[i] >= 0 && ::send(fds[i], slow.data() + at[i], 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                    ++at[i];
                    continue;
                }
                if (fds[i] >= 0 && (errno == EAGAIN || errno == ENOTCONN)) continue;  // still connecting
                if (fds[i] >= 0) ::close(fds[i]);
                fds[i] = Open(from(static_cast<int>(i)), port, false);
                at[i] = 0;
                ++reconnects;
            }
        }
        if (Clock::now() >= nextGood) {
            nextGood += std::chrono::milliseconds(100);
            const auto t0 = Clock::now();
            ++asked;
            const std::string got = Ask(port, request, 5000);
            if (got.rfind("HTTP/1.1 200", 0) == 0) {
                ++good;
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        }
        ::usleep(2000);
    }
    const double cpu = (CpuSeconds(pid) - cpu0) / std::chrono::duration<double>(Clock::now() - start).count();
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
    std::sort(times.begin(), times.end());
    auto pct = [&](double q) { return times.empty() ? -1.0 : times[static_cast<std::size_t>(q * (times.size() - 1))]; };
    std::printf("{\"attack\":\"trickle\",\"sockets\":%d,\"addresses\":%d,\"seconds\":%d,\"good_asked\":%d,"
                "\"good_answered\":%d,\"good_median_ms\":%.1f,\"good_max_ms\":%.1f,\"server_cpu\":%.2f,"
                "\"reconnects\":%ld}\n",
                sockets, addresses, seconds, asked, good, pct(0.5), pct(1.0), cpu, reconnects);
    return 0;
}

int Signup(int port, int seconds) {
    const std::string request =
        "GET /quimbastage/login?uid=0&ver=0.1.0&did=flood&model=flood&width=1&height=1 HTTP/1.1\r\nHost: x\r\n"
        "Connection: close\r\n\r\n";
    int made = 0, refused = 0, other = 0;
    const auto start = Clock::now(), stop = start + std::chrono::seconds(seconds);
    while (Clock::now() < stop) {
        const std::string got = Ask(port, request, 5000);
        if (got.rfind("HTTP/1.1 200", 0) == 0) ++made;
        else if (got.rfind("HTTP/1.1 429", 0) == 0) ++refused;
        else ++other;
    }
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("{\"attack\":\"signup\",\"seconds\":%.1f,\"accounts\":%d,\"accounts_per_s\":%.1f,\"refused\":%d,"
                "\"other\":%d}\n",
                secs, made, made / secs, refused, other);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "trickle" && argc == 7)
        return Trickle(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::min(std::atoi(argv[6]), 120));
    if (mode == "signup" && argc == 4) return Signup(std::atoi(argv[2]), std::min(std::atoi(argv[3]), 120));
    std::fprintf(stderr, "usage: swish-server-flood trickle PORT PID SOCKETS ADDRESSES SECONDS | signup PORT SECONDS\n");
    return 2;
}
