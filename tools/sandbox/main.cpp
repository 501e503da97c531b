// zarpel-sandbox: stands in for the maker's web services on 127.0.0.1.
#include "data_service.h"
#include "dua_service.h"
#include "relay_service.h"
#include "sandbox_options.h"

#include <QStringList>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

QStringList arguments(int argc, char** argv) {
    QStringList args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// Blocks the stop signals in every thread; one thread waits for them and stops the server.
std::thread stopOnSignals(httplib::Server& server) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Threads inherit the mask of the one that creates them, so this must run before the server
    // starts its workers. A signal left unblocked there would end the process instead of reaching
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return std::thread([&server, set] {
        int sig = 0;
        sigwait(&set, &sig);
        server.stop();
    });
}

// Port 0 lets the system pick a free port. The result is the port in use, or negative on failure.
int bindLoopback(httplib::Server& server, int port) {
    if (port == 0) return server.bind_to_any_port("127.0.0.1");
    return server.bind_to_port("127.0.0.1", port) ? port : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = arguments(argc, argv);
    if (args.contains("--version")) {
        std::printf("zarpel-sandbox %s\n", ZARPEL_VERSION);
        return 0;
    }
    if (args.contains("--help") || args.contains("-h")) {
        std::printf("%s", qPrintable(sandbox::usage()));
        return 0;
    }
    QString error;
    const auto options = sandbox::parse_options(args, error);
    if (!options) {
        std::fprintf(stderr, "zarpel-sandbox: %s\n%s", qPrintable(error), qPrintable(sandbox::usage()));
        return 2;
    }
    httplib::Server server;
    sandbox::add_relay_service(server, *options);
    sandbox::add_dua_service(server, *options);
    sandbox::add_data_service(server, *options);

    std::thread signalWaiter = stopOnSignals(server);
    signalWaiter.detach();
    const int port = bindLoopback(server, options->port);
    if (port < 0) {
        std::fprintf(stderr, "zarpel-sandbox: cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    std::printf("zarpel-sandbox listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
