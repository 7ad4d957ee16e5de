/*
 * Runs real HTTP requests against a server on the loopback interface and checks what the web
 * module reports: status, body, error text, log line and the thread on which results arrive.
 * Results come through the main-thread queue, so tests drain it with finish, a Sim step or a
 * direct call to see a request end; quitting the Sim ends requests by itself. A gate inside the
 * server holds chosen responses back, so time-outs, shutdown and quitting meet a request that is
 * still waiting. Settings, the queue and the log capture are global, so the fixture resets them
 * around each test.
 */
#include "engine/storage/Web.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/Loopback.hpp"
#include "engine/testing/Sim.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace web = engine::web;

namespace {

// Lets a handler hold its response until the test opens it, so time-outs and in-flight
// requests happen on cue rather than by sleeping.
class Gate {
public:
    // Counts the caller in before waiting, so wait_entered can tell that a handler has arrived.
    // The wait lets go of the mutex, which is what allows open to take it, and returns at once if
    // the gate is already open.
    void pass() {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // True as soon as a handler has come in, even if that was before the call; false if none came
    // within 20 seconds.
    bool wait_entered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return entered_ > 0; });
    }

private:
    std::mutex mutex_;
    // One condition serves both directions, handlers waiting to leave and the test waiting for an
    // arrival, so a change must notify all waiters and not just one.
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

// The test's loopback server, with a page that answers and one that hangs until its gate opens.
class Loopback : public engine::testing::LoopbackServer {
public:
    Loopback() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, robocity", "text/plain");
        });
        // Blocks a server thread until the gate opens; the captured this means the object must
        // outlive its handlers.
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            gate.pass();
            res.set_content("late", "text/plain");
        });
    }
    ~Loopback() {
        gate.open();  // a hanging handler must finish before the server can stop
        // Stopping here, not in the base destructor, matters: the gate is a member of this class
        // and is destroyed before the base part, while a handler could still be using it.
        stop();
    }

    Gate gate;
};

// Delivers main-thread work until the request is done, as the runtime does between frames.
// The bound only keeps a broken build from hanging.
bool finish(const web::Request& request) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.is_done() && std::chrono::steady_clock::now() < give_up) {
        // Completion and callbacks are delivered in here, on the calling thread; this is the step
        // that lets is_done turn true.
        engine::main_thread::drain();
        std::this_thread::yield();
    }
    return request.is_done();
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::settings::clear();
        engine::main_thread::clear();
        engine::log::start_capture();
        engine::log::clear_captured();
    }
    void TearDown() override {
        // By now the test's own server is gone, since locals of the test body are destroyed first.
        // Requests are shut down before the queue is cleared, so that deliveries they still post
        // do not leak into the next test.
        web::shutdown();
        engine::main_thread::clear();
        engine::settings::clear();
        engine::log::stop_capture();
    }
};

TEST_F(WebTest, GetDeliversStatusAndBodyToTheCallbackOnTheMainThread) {
    Loopback http;
    http.start();

    web::Response seen;
    std::thread::id callback_thread;
    // The callback writes plain locals without a lock; that works because it runs inside finish,
    // on this thread, as the last check confirms.
    auto request = web::get(http.url("/hello"), [&](const web::Response& r) {
        seen = r;
        callback_thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(finish(*request));

    EXPECT_TRUE(request->ok());
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "hello, robocity");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(seen.body, "hello, robocity");
    EXPECT_EQ(seen.url, http.url("/hello"));
    EXPECT_EQ(callback_thread, std::this_thread::get_id());
}

struct Fetcher : engine::Behaviour {
    std::string seen;
    long long resumed_frame = -1;

    // The URL is taken by value so the coroutine keeps its own copy while suspended; a reference
    // to the caller's temporary would dangle.
    engine::Routine Fetch(std::string url) {
        auto request = engine::web::get(url);
        co_await request;
        seen = request->body();
        resumed_frame = engine::time::frame_count();
    }
};

TEST_F(WebTest, RoutineAwaitsARequestAndResumesInALaterFrame) {
    Loopback http;
    http.start();
    engine::testing::Sim sim;
    auto* fetcher = sim.add<Fetcher>();
    long long begun = engine::time::frame_count();
    fetcher->start_routine(fetcher->Fetch(http.url("/hello")));

    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The answer comes in real time, so the number of frames it takes is not fixed; the loop steps
    // until the routine has resumed or 20 seconds are up.
    while (fetcher->resumed_frame < 0 && std::chrono::steady_clock::now() < give_up) {
        sim.step();
        std::this_thread::yield();
    }

    EXPECT_EQ(fetcher->seen, "hello, robocity");
    EXPECT_GT(fetcher->resumed_frame, begun);
}

TEST_F(WebTest, HttpErrorStatusFailsButKeepsStatusAndBody) {
    Loopback http;
    http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    http.start();

    auto request = web::get(http.url("/missing"));
    ASSERT_TRUE(finish(*request));

    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), "HTTP error 404 Not Found");
    EXPECT_EQ(request->body(), "no such page");
    EXPECT_TRUE(
        engine::log::contains("web: GET " + http.url("/missing") + " failed: HTTP error 404 Not Found"));
}

TEST_F(WebTest, ClosedPortFailsWithTheHostAndPort) {
    engine::testing::ClosedPort closed;
    std::string port = std::to_string(closed.port());

    auto request = web::get(closed.url("/hello"));
    ASSERT_TRUE(finish(*request));

    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status(), 0);
    EXPECT_EQ(request->error(), "could not connect to host 127.0.0.1:" + port);
}

TEST_F(WebTest, ResponseSizeLimit) {
    struct Case {
        size_t size;
        bool chunked;  // no Content-Length: the limit must hold while the body streams in
        bool ok;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 fail, whether the length is announced or
    // the body comes in chunks.
    const Case cases[] = {{1000, false, true}, {1001, false, false}, {1000, true, true}, {1001, true, false}};

    Loopback http;
    http.server.Get(R"(/bytes/(\d+)/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
        // The content provider runs after this handler has returned, so the body is shared and the
        // provider's own copy of the pointer keeps it alive.
        auto body = std::make_shared<std::string>(std::stoul(req.matches[1]), 'x');
        if (req.matches[2] == "chunked") {
            res.set_chunked_content_provider("application/octet-stream",
                                             [body](size_t, httplib::DataSink& sink) {
                                                 sink.write(body->data(), body->size());
                                                 sink.done();
                                                 return true;
                                             });
        } else {
            res.set_content(*body, "application/octet-stream");
        }
    });
    http.start();
    engine::settings::set("web.max_response_bytes", "1000");

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.chunked ? " chunked" : " with length"));
        auto request =
            web::get(http.url("/bytes/" + std::to_string(c.size) + (c.chunked ? "/chunked" : "/plain")));
        ASSERT_TRUE(finish(*request));
        EXPECT_EQ(request->ok(), c.ok) << request->error();
        if (c.ok) {
            EXPECT_EQ(request->body().size(), c.size);
        } else {
            EXPECT_EQ(request->error(),
                      "response larger than the limit of 1000 bytes (web.max_response_bytes)");
            EXPECT_EQ(request->body(), "");
        }
    }
}

TEST_F(WebTest, SlowServerTimesOut) {
    Loopback http;
    http.start();
    engine::settings::set("web.timeout_seconds", "1");

    // The gate stays shut, so the one-second limit is what has to end this request; finish would
    // wait for 20.
    auto request = web::get(http.url("/hang"));
    ASSERT_TRUE(finish(*request));

    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), "timed out after 1 s (web.timeout_seconds)");
}

TEST_F(WebTest, SlowRequestDoesNotHoldUpOthers) {
    Loopback http;
    http.start();
    // Far longer than the 20 seconds finish waits, so the slow request cannot end by timing out
    // and spoil the last check.
    engine::settings::set("web.timeout_seconds", "1000");

    auto slow = web::get(http.url("/hang"));
    // The slow request must have reached its handler first; otherwise the fast one might be over
    // before the two ever overlapped.
    ASSERT_TRUE(http.gate.wait_entered());
    auto fast = web::get(http.url("/hello"));
    ASSERT_TRUE(finish(*fast));

    EXPECT_TRUE(fast->ok());
    EXPECT_FALSE(slow->is_done());
}

TEST_F(WebTest, ShutdownAbandonsRequestsInFlightAndTheNextRequestStartsAfresh) {
    Loopback http;
    http.start();
    engine::settings::set("web.timeout_seconds", "1000");

    auto slow = web::get(http.url("/hang"));
    ASSERT_TRUE(http.gate.wait_entered());
    web::shutdown();
    web::shutdown();
    ASSERT_TRUE(finish(*slow));
    EXPECT_FALSE(slow->ok());
    EXPECT_EQ(slow->error(), "abandoned: web requests were shut down");

    // No call is needed to start the module again after a shutdown.
    auto again = web::get(http.url("/hello"));
    ASSERT_TRUE(finish(*again));
    EXPECT_TRUE(again->ok());
}

TEST_F(WebTest, PostSendsBodyAndContentType) {
    Loopback http;
    http.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    http.start();

    auto request = web::post(http.url("/echo"), "level=3&coins=250", "application/x-www-form-urlencoded");
    ASSERT_TRUE(finish(*request));

    EXPECT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->body(), "application/x-www-form-urlencoded|level=3&coins=250");
}

TEST_F(WebTest, FileUrlReadsBytes) {
    auto path =
        std::filesystem::temp_directory_path() / ("robocity-web-" + std::to_string(::getpid()) + ".bin");
    // The length is given because the data holds a zero byte; without it the string would end
    // after the first four bytes.
    const std::string bytes("PK\x03\x04\0zip\xff", 9);
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    auto present = web::get("file://" + path.string());
    auto missing = web::get("file://" + path.string() + ".missing");
    bool done = finish(*present) && finish(*missing);
    // The file is removed before the first assertion, so a failed one leaves nothing behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(done);

    EXPECT_TRUE(present->ok()) << present->error();
    EXPECT_EQ(present->body(), bytes);
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->error(), "Couldn't open file " + path.string() + ".missing");
}

TEST_F(WebTest, OtherSchemesAreRefusedThroughTheMainThread) {
    const struct {
        const char* url;
        const char* error;
    } cases[] = {
        {"ftp://127.0.0.1/file.zip",
         "unsupported URL scheme \"ftp\" (only http, https and file URLs are allowed)"},
        {"GOPHER://127.0.0.1/",
         "unsupported URL scheme \"gopher\" (only http, https and file URLs are allowed)"},
        {"/tmp/StaticData.plist",
         "not a URL: \"/tmp/StaticData.plist\" (only http, https and file URLs are allowed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = web::get(c.url);
        EXPECT_FALSE(request->is_done());  // even a refusal arrives between frames
        // One drain is enough: nothing goes over the network, and the refusal is already queued
        // when get returns.
        engine::main_thread::drain();
        ASSERT_TRUE(request->is_done());
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST_F(WebTest, RedirectsFollowHttpButNeverIntoLocalFiles) {
    Loopback http;
    http.server.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    http.server.Get("/sneaky", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    http.start();

    auto moved = web::get(http.url("/moved"));
    auto sneaky = web::get(http.url("/sneaky"));
    ASSERT_TRUE(finish(*moved) && finish(*sneaky));

    EXPECT_EQ(moved->body(), "hello, robocity");
    EXPECT_FALSE(sneaky->ok());
    // An empty body shows that nothing of the local file came through as a response.
    EXPECT_EQ(sneaky->body(), "");
    EXPECT_EQ(sneaky->error(),
              "redirect to file:///etc/hostname refused (redirects may lead to http and https only)");
}

TEST_F(WebTest, UnusableSettingsFallBackToDefaultsWithAWarning) {
    Loopback http;
    http.start();
    // "soon" is no number and 0 lies below the minimum of 1, so the defaults apply: 10 seconds and
    // 16777216 bytes, which is 16 x 1024 x 1024.
    engine::settings::set("web.timeout_seconds", "soon");
    engine::settings::set("web.max_response_bytes", "0");

    auto request = web::get(http.url("/hello"));
    ASSERT_TRUE(finish(*request));

    EXPECT_TRUE(request->ok());
    EXPECT_TRUE(engine::log::contains(
        "Setting web.timeout_seconds = \"soon\" does not fit (number: above 0, up to 1000000); using 10"));
    EXPECT_TRUE(engine::log::contains(
        "Setting web.max_response_bytes = \"0\" does not fit (integer: 1 or more); using 16777216"));
}

}  // namespace

TEST_F(WebTest, QuitCancelsRequestsInFlightAtOnceAndRefusesLaterOnes) {
    Loopback http;
    http.start();
    engine::testing::Sim sim;
    engine::settings::set("web.timeout_seconds", "1000");

    std::vector<std::string> reported;
    auto hanging = web::get(http.url("/hang"), [&](const web::Response& r) { reported.push_back(r.error); });
    ASSERT_TRUE(http.gate.wait_entered());
    sim.quit();  // returns with the server still holding its answer
    // No drain comes between quit and this check: quit itself has to finish the request and run
    // its callback.
    EXPECT_TRUE(hanging->is_done());
    EXPECT_FALSE(hanging->ok());
    EXPECT_EQ(hanging->error(), "cancelled: the application is quitting");
    EXPECT_EQ(reported, std::vector<std::string>{"cancelled: the application is quitting"});
    EXPECT_TRUE(sim.logged("web: GET " + http.url("/hang") + " failed: cancelled: the application is quitting"));

    // After quitting, a new request is refused even though the server is still up, unlike after
    // web::shutdown, where the next one works.
    auto late = web::get(http.url("/hello"));
    sim.step();
    EXPECT_TRUE(late->is_done());
    EXPECT_EQ(late->error(), "cancelled: the application is quitting");
    EXPECT_EQ(reported.size(), 1u);
}
