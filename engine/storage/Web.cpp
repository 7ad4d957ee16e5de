#include "engine/storage/Web.hpp"

#include <condition_variable>

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine::web {

// The only code that may finish a request; it runs on the main thread.
struct RequestAccess {
    static std::shared_ptr<Request> make(std::string url, Callback on_done) {
        return std::shared_ptr<Request>(new Request(std::move(url), std::move(on_done)));
    }
    static void complete(Request& request, Response response) {
        request.response_ = std::move(response);
        request.done_ = true;
        Callback on_done = std::move(request.on_done_);
        request.on_done_ = nullptr;  // drop the callback's captures once it has run
        if (on_done) on_done(request.response_);
    }
};

Request::Request(std::string url, Callback on_done) : on_done_(std::move(on_done)) {
    response_.url = std::move(url);
}

namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr long long kDefaultMaxResponseBytes = 16LL * 1024 * 1024;
constexpr const char* kAllowed = "only http, https and file URLs are allowed";

struct Job {
    std::shared_ptr<Request> request;  // the worker only carries it back, never reads it
    std::string method;
    std::string url;
    std::string body;
    std::string content_type;
    double timeout_seconds = kDefaultTimeoutSeconds;
    long long max_bytes = kDefaultMaxResponseBytes;
};

// Requests started and not yet handed to the main thread.
std::mutex g_outstanding_mutex;
std::condition_variable g_outstanding_changed;
long long g_outstanding = 0;

void outstanding_add(long long n) {
    {
        std::lock_guard lock(g_outstanding_mutex);
        g_outstanding += n;
    }
    g_outstanding_changed.notify_all();
}

// Hands the outcome to the main thread; the request changes only there.
void deliver(Job& job, Response response) {
    response.url = job.url;
    struct Done {
        ~Done() { outstanding_add(-1); }
    } done;
    main_thread::post(
        [request = std::move(job.request), method = job.method, response = std::move(response)]() mutable {
            if (!response.ok)
                log::warning("web: " + method + " " + response.url + " failed: " + response.error);
            RequestAccess::complete(*request, std::move(response));
        });
}

void deliver_error(Job& job, std::string error) {
    Response response;
    response.error = std::move(error);
    deliver(job, std::move(response));
}

std::string format_seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Host and port of a URL as curl sees it, the default port filled in.
struct HostPort {
    std::string host;
    std::string port;
};

HostPort host_port(const char* url) {
    HostPort out;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) out.host = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK) out.port = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    return out;
}

// One transfer on the worker thread.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string reason;  // reason phrase of the last status line ("Not Found")
    bool too_large = false;
    char error_buffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    std::string failure_text(CURLcode result) const {
        if (too_large || result == CURLE_FILESIZE_EXCEEDED)
            return "response larger than the limit of " + std::to_string(job.max_bytes) +
                   " bytes (web.max_response_bytes)";
        if (result == CURLE_OPERATION_TIMEDOUT)
            return "timed out after " + format_seconds(job.timeout_seconds) + " s (web.timeout_seconds)";
        const char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        const char* url = effective ? effective : job.url.c_str();
        long redirects = 0;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
        if (result == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0)
            return "redirect to " + std::string(url) + " refused (redirects may lead to http and https only)";
        if (result == CURLE_COULDNT_CONNECT) {
            HostPort where = host_port(url);
            return "could not connect to host " + where.host + ":" + where.port;
        }
        if (result == CURLE_COULDNT_RESOLVE_HOST) return "could not resolve host " + host_port(url).host;
        return error_buffer[0] ? error_buffer : curl_easy_strerror(result);
    }
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (static_cast<long long>(t->body.size() + n) > t->job.max_bytes) {
        t->too_large = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t->body.append(data, n);
    return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 404 Not Found\r\n": the phrase follows the second space (HTTP/2 may send none).
        t->reason.clear();
        auto code = line.find(' ');
        auto phrase = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (phrase != std::string_view::npos) {
            line.remove_prefix(phrase + 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            t->reason = line;
        }
    }
    return n;
}

// One thread drives every transfer through a curl multi handle, so a slow host never holds up the
// others, and shutdown can drop everything at once without waiting for time-outs.
class Worker {
public:
    Worker() {
        static std::once_flag global_init;
        std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        for (auto& job : stop()) deliver_error(job, "abandoned: web requests were shut down");
    }

    // Ends every transfer at once and hands back the requests that had not finished. Nothing waits
    // for a host: transfers are dropped, a name lookup under way is left to end on its own.
    std::vector<Job> stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return {};
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        return std::move(abandoned_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        std::vector<Job> batch;
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    batch.swap(incoming_);
                    break;
                }
                batch.swap(incoming_);
            }
            for (auto& job : batch) begin(std::move(job));
            batch.clear();

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg == CURLMSG_DONE) end(msg->easy_handle, msg->data.result);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        abandoned_ = std::move(batch);
        for (auto& [easy, transfer] : live_) {
            // Without this, removing a transfer that is still looking up its host waits for the lookup.
            curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
            curl_multi_remove_handle(multi_, easy);
            abandoned_.push_back(std::move(transfer->job));
        }
        live_.clear();
    }

    void begin(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            deliver_error(t->job, "could not start a transfer (out of memory)");
            return;
        }
        CURL* e = t->easy;
        const Job& j = t->job;
        const std::string agent = app::identity().name + "/" + app::version();
        curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A remote server must not be able to point us at a local file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(j.timeout_seconds * 1000.0)));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.max_bytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error_buffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        if (j.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, j.body.data());
            t->headers = curl_slist_append(t->headers, ("Content-Type: " + j.content_type).c_str());
            t->headers = curl_slist_append(t->headers, "Expect:");  // no one-second wait for "100 Continue"
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            deliver_error(t->job, "could not start a transfer");
            return;
        }
        live_.emplace(e, std::move(t));
    }

    void end(CURL* easy, CURLcode result) {
        auto it = live_.find(easy);
        if (it == live_.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        live_.erase(it);
        curl_multi_remove_handle(multi_, easy);

        Response response;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        response.status = static_cast<int>(code);
        if (result != CURLE_OK) {
            response.error = t->failure_text(result);
        } else {
            response.body = std::move(t->body);
            if (code >= 400)
                response.error =
                    "HTTP error " + std::to_string(code) + (t->reason.empty() ? "" : " " + t->reason);
            else
                response.ok = true;
        }
        deliver(t->job, std::move(response));
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<Job> incoming_;                        // guarded by mutex_
    bool stopping_ = false;                            // guarded by mutex_
    std::vector<Job> abandoned_;                       // worker thread, then stop() after the join
    std::map<CURL*, std::unique_ptr<Transfer>> live_;  // worker thread only
    std::thread thread_;
};

// Created on first use, after the main-thread queue exists, so at exit it goes first and can still
// hand its abandoned requests over.
struct WorkerSlot {
    std::mutex mutex;
    std::unique_ptr<Worker> worker;
};

WorkerSlot& slot() {
    static WorkerSlot s;
    return s;
}

const settings::Number timeout_setting("web.timeout_seconds", kDefaultTimeoutSeconds,
                                       {.lo = 0, .hi = 1e6, .lo_open = true},
                                       "seconds a web request may take before it fails");
const settings::Integer max_bytes_setting("web.max_response_bytes", kDefaultMaxResponseBytes, 1,
                                          std::numeric_limits<long long>::max(),
                                          "largest web answer accepted, in bytes");

// Lower-case scheme before "://", or empty when the text does not start like a URL.
std::string scheme_of(const std::string& url) {
    auto end = url.find("://");
    if (end == std::string::npos || end == 0) return {};
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

constexpr const char* kQuitting = "cancelled: the application is quitting";

// Set once the application quits, until the next runtime: requests made then fail at once, so
// nothing is left in flight for the exit to wait on.
std::atomic<bool> g_closed{false};
Runtime* g_watched = nullptr;  // the runtime whose quit cancels the requests; main thread only

// Quitting never waits for the network: every request in flight is cancelled, and its completion
// (callback included) runs here and now, on the main thread, since no frame follows.
void cancel_for_quit() {
    g_closed = true;
    std::unique_ptr<Worker> worker;
    {
        WorkerSlot& s = slot();
        std::lock_guard lock(s.mutex);
        worker = std::move(s.worker);
    }
    if (!worker) return;
    for (Job& job : worker->stop()) {
        Response response;
        response.url = job.url;
        response.error = kQuitting;
        log::warning("web: " + job.method + " " + job.url + " failed: " + response.error);
        RequestAccess::complete(*job.request, std::move(response));
        outstanding_add(-1);
    }
}

void watch_quit() {
    Runtime* rt = Runtime::current_or_null();
    if (!rt || rt == g_watched) return;
    g_watched = rt;
    rt->hooks.quit.subscribe([] { cancel_for_quit(); });
}

std::shared_ptr<Request> start(Job job, Callback on_done) {
    outstanding_add(1);
    job.request = RequestAccess::make(job.url, std::move(on_done));
    std::shared_ptr<Request> request = job.request;
    job.timeout_seconds = timeout_setting.get();
    job.max_bytes = max_bytes_setting.get();

    std::string scheme = scheme_of(job.url);
    if (g_closed) {
        deliver_error(job, kQuitting);
    } else if (scheme.empty()) {
        deliver_error(job, "not a URL: \"" + job.url + "\" (" + kAllowed + ")");
    } else if (scheme != "http" && scheme != "https" && scheme != "file") {
        deliver_error(job, "unsupported URL scheme \"" + scheme + "\" (" + kAllowed + ")");
    } else {
        // A new runtime must not receive the old one's completions: stop the worker when one starts
        // (it then clears the main-thread queue, abandoned requests included).
        static std::once_flag hooked;
        std::call_once(hooked, [] {
            statics::on_reset([] {
                shutdown();
                g_closed = false;
                g_watched = nullptr;
            });
        });
        watch_quit();
        WorkerSlot& s = slot();
        std::lock_guard lock(s.mutex);
        if (!s.worker) s.worker = std::make_unique<Worker>();
        s.worker->submit(std::move(job));
    }
    return request;
}

}  // namespace

std::shared_ptr<Request> get(const std::string& url, Callback on_done) {
    Job job;
    job.method = "GET";
    job.url = url;
    return start(std::move(job), std::move(on_done));
}

std::shared_ptr<Request> post(const std::string& url, std::string body, std::string content_type,
                              Callback on_done) {
    Job job;
    job.method = "POST";
    job.url = url;
    job.body = std::move(body);
    job.content_type = std::move(content_type);
    return start(std::move(job), std::move(on_done));
}

bool wait_for_deliveries(double max_seconds) {
    std::unique_lock lock(g_outstanding_mutex);
    return g_outstanding_changed.wait_for(lock, std::chrono::duration<double>(max_seconds),
                                          [] { return g_outstanding <= 0; });
}

void shutdown() {
    std::unique_ptr<Worker> worker;
    {
        WorkerSlot& s = slot();
        std::lock_guard lock(s.mutex);
        worker = std::move(s.worker);
    }
    worker.reset();  // joins outside the lock
}

}  // namespace engine::web
