// pretendplay-services: the services sandbox on 127.0.0.1.
//   pretendplay-services --port N [--config FILE] [--port-file FILE]
// --port 0 takes a free port; the address is printed on the first line of
// standard output (and the port written to --port-file).
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "host/core/DurableFile.h"
#include "sandbox/Sandbox.h"

namespace {
// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// The loop at the end of main does the actual shutdown.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
const char* kUsage = "usage: pretendplay-services --port N [--config FILE] [--port-file FILE]\n";
const char* kHelp =
    "The services sandbox: remote settings, ad servers, analytics collectors and the\n"
    "promotion on 127.0.0.1, with a page of what the game sent (newest first).\n"
    "  --port N          the port on 127.0.0.1 (0: a free one; the address is printed first)\n"
    "  --config FILE     settings of the sandbox (JSON)\n"
    "  --port-file FILE  also write the port to FILE\n"
    "  --help            print this help\n";
}  // namespace

// Exit status 0 means help or a stop by signal, 1 that the port could not be opened or the port
// file not written, and 2 a bad command line or config.
int main(int argc, char** argv) {
    // -1 marks a missing --port, since 0 is a valid request for a free port.
    int port = -1;
    std::string config, portFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << kHelp;
            return 0;
        }
        if ((a == "--port" || a == "--config" || a == "--port-file") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--port") {
                char* end = nullptr;
                long n = std::strtol(v.c_str(), &end, 10);
                // A character left after the number is refused, so "80x" fails as 70000 does.
                if (!end || *end || n < 0 || n > 65535) {
                    std::cerr << "pretendplay-services: --port needs a number from 0 to 65535\n" << kUsage;
                    return 2;
                }
                port = int(n);
            } else if (a == "--config")
                config = v;
            else
                portFile = v;
        } else {
            std::cerr << "pretendplay-services: unknown option '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    if (port < 0) {
        std::cerr << kUsage;
        return 2;
    }
    nlohmann::json settings = nlohmann::json::object();
    if (!config.empty()) {
        std::ifstream in(config);
        // Parses without exceptions and allows comments in the file. A file that cannot be opened
        // reads as empty input, which is discarded and ends in the same message.
        settings = nlohmann::json::parse(in, nullptr, false, true);
        if (!in || settings.is_discarded() || !settings.is_object()) {
            std::cerr << "pretendplay-services: " << config << " is not a JSON object\n";
            return 2;
        }
    }
    sandbox::Sandbox box(settings);
    // With --port 0 the real port is known only after start, so the code below asks the box for it
    // instead of using the local variable.
    if (box.start(port) < 0) {
        std::cerr << "pretendplay-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Whoever waits for the port file reads it whole or not at all.
    if (std::string error;
        !portFile.empty() && !host::writeFileDurably(portFile, std::to_string(box.port()) + "\n", error)) {
        std::cerr << "pretendplay-services: " << error << "\n";
        box.stop();
        return 1;
    }
    // std::endl flushes, so a program reading through a pipe gets the address before this process
    // goes to sleep in pause.
    std::cout << "pretendplay-services: " << box.base() << "/" << std::endl;
    while (!g_stop) pause();
    box.stop();
    return 0;
}
