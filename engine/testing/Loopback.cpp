/*
 * Gives tests two loopback endpoints: an HTTP server that answers and a port that refuses. The
 * system picks both port numbers, so url() is useful only once start() or the constructor has
 * bound one.
 */
#include "engine/testing/Loopback.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::testing {

void LoopbackServer::start() {
    server.set_keep_alive_max_count(1);  // no idle connection for stop() to wait out
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

void LoopbackServer::stop() {
    // Never started or already stopped, so the destructor may follow an explicit stop().
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
}

ClosedPort::ClosedPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("cannot make a socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0, left by the zeroed addr, asks for a free port; getsockname reads back which one.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    port_ = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
    if (socket_ >= 0) ::close(socket_);
}

}  // namespace engine::testing
