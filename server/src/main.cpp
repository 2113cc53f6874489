// swish-server: the game's own HTTP server.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "GameServer.h"
#include "HttpFrontEnd.h"
#include "PgStore.h"
#include "ServerOptions.h"
#include "SqliteStore.h"
#include "WorkerSupervisor.h"

using namespace swish::server;

namespace {

// Serves until SIGTERM or SIGINT. A worker (readyFd >= 0) writes `id` to
// readyFd once it listens instead of the lines on stdout.
int Serve(const ServerOptions& options, const sigset_t& stopSignals, int readyFd, unsigned char id) {
    try {
        std::unique_ptr<Store> store;
        if (!options.database.empty()) {
            store = std::make_unique<PgStore>(options.database, static_cast<std::size_t>(options.threads));
            std::filesystem::create_directories(options.dataDir);  // for the access log
        } else {
            store = std::make_unique<SqliteStore>(options.dataDir, static_cast<std::size_t>(options.threads),
                                                  options.fullSync);
        }
        GameServer server(*store, options);
        if (server.Bind() < 0) {
            std::fprintf(stderr, "swish-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
            return 1;
        }
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
        if (readyFd >= 0) {
            ssize_t written = ::write(readyFd, &id, 1);
            (void)written;  // a supervisor that is gone stops this worker anyway
        } else {
            std::printf("swish-server listening on %s\n", server.Url().c_str());
            std::fflush(stdout);
        }
        server.Listen();
        // Listen also ends when the socket fails; wake the waiting thread then.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        if (readyFd < 0) {
            std::printf("swish-server stopped\n");
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swish-server: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    bool help = false;
    if (!options.Parse(argc, argv, error, help)) {
        std::fprintf(stderr, "swish-server: %s\n%s", error.c_str(), ServerOptions::Usage());
        return 2;
    }
    if (help) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }

    // SIGTERM and SIGINT are taken by one thread that stops the server;
    // every other thread (started after this) has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A write past the file-size limit fails with EFBIG, like one on a full
    // disk: the store answers it as an error instead of the process dying.
    signal(SIGXFSZ, SIG_IGN);
    // Room for connections: the soft descriptor limit (often 1024) up to the hard one.
    rlimit nofile{};
    if (getrlimit(RLIMIT_NOFILE, &nofile) == 0 && nofile.rlim_cur < nofile.rlim_max) {
        nofile.rlim_cur = std::min<rlim_t>(nofile.rlim_max, 1 << 16);
        setrlimit(RLIMIT_NOFILE, &nofile);
    }

    if (options.workers == 0) return Serve(options, stopSignals, -1, 0);

    // Several processes on one port: a socket holds it (a free one for
    // port 0) so that the workers, each with a listening socket of its own,
    // bind the same one, and no other program takes it while one restarts.
    int holder = -1;
    const int port = HttpFrontEnd::Reserve(options.host, options.port, holder);
    if (port < 0) {
        std::fprintf(stderr, "swish-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    options.port = port;
    WorkerSupervisor supervisor(options.workers, [&](int index, int readyFd) {
        ::close(holder);
        ServerOptions mine = options;
        // One log file a worker: each rotates its own.
        if (mine.accessLog != "-") mine.accessLog += ".w" + std::to_string(index);
        return Serve(mine, stopSignals, readyFd, static_cast<unsigned char>(index));
    });
    bool served = false;
    const int status = supervisor.Run([&] {
        served = true;
        std::printf("swish-server listening on %s\n", GameServer::Url(options, port).c_str());
        std::fflush(stdout);
    });
    ::close(holder);
    if (served) {
        std::printf("swish-server stopped\n");
        std::fflush(stdout);
    }
    return status;
}
