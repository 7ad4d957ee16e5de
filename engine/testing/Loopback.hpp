#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace engine::testing {

// A web server on 127.0.0.1 for the length of a test; add handlers to `server` before start().
class LoopbackServer {
public:
    httplib::Server server;

    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds an ephemeral port and serves on a thread of its own.
    void start();
    void stop();
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::thread thread_;
    int port_ = 0;
};

// A port on 127.0.0.1 that refuses connections at once: bound, never listening, so no one else
// takes it while the test runs.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace engine::testing
