#pragma once

#include <functional>
#include <memory>
#include <string>

// Web requests: the transfer runs on a worker thread, the result reaches the game on the main thread,
// between frames (through engine::main_thread), so game code never sees a half-finished request.
// Only http, https and file URLs are allowed; anything else fails at once.
//
// Settings, read when a request starts:
//   web.timeout_seconds      whole-transfer time-out, default 10
//   web.max_response_bytes   largest body accepted, default 16 MiB
namespace engine::web {

struct Response {
    std::string url;
    bool ok = false;    // the transfer finished and the status (if any) is below 400
    int status = 0;     // HTTP status; 0 when no HTTP response arrived (file URLs, failures)
    std::string body;   // raw bytes; kept for HTTP errors, empty after other failures
    std::string error;  // empty when ok
};

using Callback = std::function<void(const Response&)>;

// Handed out by get()/post(). Belongs to the main thread: read it there only. It stays "not done"
// until the main thread has processed the completion, so polling once per frame sees one state.
class Request {
public:
    bool is_done() const { return done_; }
    bool ok() const { return response_.ok; }
    int status() const { return response_.status; }
    const std::string& body() const { return response_.body; }
    const std::string& error() const { return response_.error; }
    const std::string& url() const { return response_.url; }
    const Response& response() const { return response_; }

    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    friend struct RequestAccess;
    Request(std::string url, Callback on_done);

    Response response_;
    bool done_ = false;
    Callback on_done_;
};

// Starts a GET. The callback, if any, runs on the main thread once the request is done.
std::shared_ptr<Request> get(const std::string& url, Callback on_done = {});
// Starts a POST of body with the given Content-Type.
std::shared_ptr<Request> post(const std::string& url, std::string body,
                              std::string content_type = "application/octet-stream", Callback on_done = {});

// Quitting the application (Runtime::quit) cancels every request in flight at once, without waiting
// for any host: each completes there and then with the error "cancelled: the application is
// quitting", its callback included. Requests made after the quit fail the same way.
//
// Stops the worker: transfers in flight are abandoned and complete with an error (still delivered
// through the main thread). Safe to call more than once; the next request starts a new worker.
// A new Runtime calls it, so it never receives the completions of requests made before it.
void shutdown();

// Blocks until every request started so far has been handed to the main thread (its completion then
// runs in the next frame), or the bound passes; false if it passed. For tests and tools that must wait
// for real network traffic without guessing how long it takes.
bool wait_for_deliveries(double max_seconds);

}  // namespace engine::web
