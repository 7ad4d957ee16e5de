/*
 * Simulates an advert SDK: whether an advert loads, how long it shows and whether it rewards come
 * from a configured UnitBehaviour. A load or show takes the behaviour for its ad unit, notes a
 * record and posts a delayed task to one shared worker, which later creates the advert, raises its
 * events or grants the reward. g_mutex guards the settings, records and session number, while
 * adverts and banners guard their flags with their own mutex_; callbacks run with neither held.
 * hook() has to run before work is posted, so that the end of a runtime stops the worker and the
 * next one starts with fresh state.
 */
#include "engine/sdk/Ads.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"
#include "engine/sdk/AdsWorker.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::ads {
namespace {

// Error codes as the SDK reports them.
constexpr int kInvalidRequest = 1;
constexpr int kNoFill = 3;
constexpr int kAlreadyShown = 100;

struct State {
    // True once ads.json has been tried, even if it was absent or refused, or once configure() has
    // supplied the settings.
    bool config_ready = false;
    Config config;
    bool initialized = false;
    RequestConfiguration request_configuration;
    bool consent = false;
    // Filled when a load is requested, so loads that end in an error are listed too.
    std::vector<testing::Record> loads;
    // Full-screen adverts are listed when show_now() accepts them, banners when a load fills.
    std::vector<testing::Record> shows;
    int live_banners = 0;
};

// Counts runtimes, so that a banner of an earlier one never changes this one's records.
unsigned long long g_session = 1;

// Not recursive: record() and behaviour_of() lock it themselves, so calling them with it held
// would deadlock.
std::mutex g_mutex;
State g_state;

detail::Worker& worker() {
    static detail::Worker w;
    return w;
}

// Ends the SDK's work with the runtime that started it, so no callback outlives the game objects.
struct AdsSession : RuntimeService {
    ~AdsSession() override { shutdown(); }
};

// Everything is per runtime: a new one stops the worker first, then forgets what the SDK held.
void hook() {
    // The handlers are registered once per process and serve every later runtime.
    static std::once_flag once;
    std::call_once(once, [] {
        statics::on_reset([] {
            // Stopping comes before the lock because worker tasks take g_mutex themselves, and a
            // late one could otherwise write into the fresh state.
            shutdown();
            std::lock_guard lock(g_mutex);
            g_state = State{};
            // Banners stamped with the old number no longer match, so forget() leaves the new
            // count alone.
            ++g_session;
        });
        worker().set_on_start([] {
            // The service is requested only so that the runtime owns an AdsSession, whose
            // destructor then stops the worker.
            if (Runtime* rt = Runtime::current_or_null()) rt->service<AdsSession>();
        });
    });
}

// Returns an empty text on success. Members not named keep the value `out` came with, and an error
// can leave `out` half changed, so callers throw it away on failure.
std::string read_behaviour(const nlohmann::json& j, UnitBehaviour& out) {
    if (!j.is_object()) return "expected an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "fill" || key == "reward") {
            if (!v.is_boolean()) return "\"" + key + "\": expected true or false";
            (key == "fill" ? out.fill : out.reward) = v.get<bool>();
        } else if (key == "load_delay" || key == "show_seconds") {
            if (!v.is_number() || v.get<double>() < 0) return "\"" + key + "\": expected seconds (0 or more)";
            (key == "load_delay" ? out.load_delay : out.show_seconds) = v.get<double>();
        } else if (key == "error") {
            if (!v.is_string()) return "\"error\": expected a text";
            out.error = v.get<std::string>();
        } else {
            return "unknown member \"" + key + "\"";
        }
    }
    return {};
}

// Returns an empty text or the first problem, prefixed with its place, such as "units.<id>: ". The
// first error rejects the whole file.
std::string read_config(const nlohmann::json& j, Config& out) {
    if (!j.is_object()) return "expected an object";
    // Defaults first: unit entries build on them wherever they appear in the file.
    if (j.contains("defaults"))
        if (auto e = read_behaviour(j["defaults"], out.defaults); !e.empty()) return "defaults: " + e;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "defaults") continue;
        if (key == "init_delay") {
            if (!v.is_number() || v.get<double>() < 0) return "\"init_delay\": expected seconds (0 or more)";
            out.init_delay = v.get<double>();
        } else if (key == "adapters") {
            if (!v.is_object()) return "\"adapters\": expected an object of adapter states";
            // The file's list replaces the built-in adapters instead of adding to them.
            out.adapters.clear();
            for (auto a = v.begin(); a != v.end(); ++a) {
                if (!a.value().is_number_integer())
                    return "adapters." + a.key() + ": expected a state number";
                out.adapters[a.key()] = a.value().get<int>();
            }
        } else if (key == "units") {
            if (!v.is_object()) return "\"units\": expected an object keyed by ad unit id";
            for (auto u = v.begin(); u != v.end(); ++u) {
                // Starts from a copy of the defaults: with a default "fill" of false, a unit that
                // only sets "reward" to true gets both values.
                UnitBehaviour b = out.defaults;
                if (auto e = read_behaviour(u.value(), b); !e.empty()) return "units." + u.key() + ": " + e;
                out.units[u.key()] = b;
            }
        } else {
            return "unknown member \"" + key + "\"";
        }
    }
    return {};
}

// Reads ads.json into the state; the caller holds the lock.
bool read_config_file_locked() {
    // Set before reading, so that a missing or bad file is not read and warned about again on
    // every call.
    g_state.config_ready = true;
    std::string file = config_file();
    auto text = read_file(file);
    if (!text) return true;  // no file: the built-in behaviour
    // Parsed into a local, so a file that fails halfway leaves g_state.config untouched.
    Config config;
    std::string error;
    try {
        error = read_config(nlohmann::json::parse(*text), config);
    } catch (const nlohmann::json::exception&) {
        error = "not valid JSON";
    }
    if (!error.empty()) {
        log::warning("ads: " + file + ": " + error + "; using the built-in advert behaviour");
        return false;
    }
    g_state.config = std::move(config);
    return true;
}

// Lazy first read; call it with g_mutex held, before reading or editing g_state.config.
void ensure_config_locked() {
    if (!g_state.config_ready) read_config_file_locked();
}

// `list` picks the history to extend, &State::loads or &State::shows. Takes g_mutex itself.
void record(std::vector<testing::Record> State::*list, Format format, const std::string& id) {
    std::lock_guard lock(g_mutex);
    (g_state.*list).push_back({format, id});
}

// Shared path of the full-screen load() methods. The outcome is settled now, from the behaviour at
// the time of the call, and only its delivery waits for load_delay; a later set_unit() does not
// change a load already under way. `make` runs on success only, so a failed load never builds an
// advert and on_done gets null with the error.
template <class Ad, class Make>
void load_full_screen(Format format, const std::string& ad_unit_id, LoadCallback<Ad> on_done, Make make) {
    hook();
    UnitBehaviour b = behaviour_of(ad_unit_id);
    record(&State::loads, format, ad_unit_id);
    std::optional<AdError> error;
    // Tested before the fill setting, so an empty id reports an invalid request even where the
    // defaults would fill it.
    if (ad_unit_id.empty()) {
        error = AdError{kInvalidRequest, "Invalid ad unit id."};
    } else if (!b.fill) {
        error = AdError{kNoFill, b.error};
    }
    worker().post(b.load_delay, [on_done = std::move(on_done), make = std::move(make), b, error] {
        if (!on_done) return;
        if (error) {
            on_done(nullptr, error);
        } else {
            on_done(make(b), std::nullopt);
        }
    });
}

}  // namespace

const char* to_string(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::RewardedInterstitial:
            return "rewarded interstitial";
        case Format::AppOpen:
            return "app open";
        case Format::Banner:
            return "banner";
    }
    // Reached only by a value outside the enumeration.
    return "advert";
}

const char* to_string(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* to_string(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top left";
        case AdPosition::TopRight:
            return "top right";
        case AdPosition::BottomLeft:
            return "bottom left";
        case AdPosition::BottomRight:
            return "bottom right";
        case AdPosition::Center:
            return "center";
    }
    return "top";
}

void AdSize::describe(Fields& f) {
    f("width", width);
    f("height", height);
    f("type", type);
    f("orientation", orientation);
}

// ---- behaviour

std::string config_file() {
    return (paths::persistent_data() / "ads.json").string();
}

// Marks the settings as ready, so a later lazy read of ads.json cannot replace them.
void configure(Config config) {
    hook();
    std::lock_guard lock(g_mutex);
    g_state.config = std::move(config);
    g_state.config_ready = true;
}

Config configuration() {
    hook();
    std::lock_guard lock(g_mutex);
    ensure_config_locked();
    return g_state.config;
}

void set_unit(const std::string& ad_unit_id, UnitBehaviour behaviour) {
    hook();
    std::lock_guard lock(g_mutex);
    // The file is read before the edit; otherwise the first lazy read afterwards would overwrite
    // it.
    ensure_config_locked();
    // Replaces the unit's whole entry; nothing is merged from the defaults.
    g_state.config.units[ad_unit_id] = std::move(behaviour);
}

// Reaches only units without an entry of their own, as units from the file already hold a merged
// copy of the earlier defaults.
void set_defaults(UnitBehaviour behaviour) {
    hook();
    std::lock_guard lock(g_mutex);
    ensure_config_locked();
    g_state.config.defaults = std::move(behaviour);
}

// Returns a copy, so callers can use it after the lock is released. A unit's own entry wins
// outright over the defaults.
UnitBehaviour behaviour_of(const std::string& ad_unit_id) {
    hook();
    std::lock_guard lock(g_mutex);
    ensure_config_locked();
    auto it = g_state.config.units.find(ad_unit_id);
    return it != g_state.config.units.end() ? it->second : g_state.config.defaults;
}

// Reads the file again even if the settings are ready. False means that the file was there but
// refused; a missing file counts as success.
bool load_config_file() {
    hook();
    std::lock_guard lock(g_mutex);
    return read_config_file_locked();
}

// ---- initialisation and global settings

void initialize(std::function<void(const InitializationStatus&)> on_complete) {
    hook();
    log::info("ads: initialising the SDK");
    InitializationStatus status;
    double delay = 0;
    {
        std::lock_guard lock(g_mutex);
        ensure_config_locked();
        delay = g_state.config.init_delay;
        // State 1 is described as "Ready" and 0 as "Not ready"; another number, say 2, is still
        // cast but described as "Unknown".
        for (const auto& [name, state] : g_state.config.adapters)
            status.adapter_status_map[name] = {static_cast<AdapterState>(state), state == 1   ? "Ready"
                                                                                 : state == 0 ? "Not ready"
                                                                                              : "Unknown"};
    }
    worker().post(delay, [on_complete = std::move(on_complete), status = std::move(status)] {
        {
            std::lock_guard lock(g_mutex);
            g_state.initialized = true;
        }
        if (on_complete) on_complete(status);
    });
}

// Stays false until the worker has run the task posted by initialize(), and turns false again on a
// reset.
bool initialized() {
    std::lock_guard lock(g_mutex);
    return g_state.initialized;
}

void set_request_configuration(RequestConfiguration configuration) {
    hook();
    std::lock_guard lock(g_mutex);
    g_state.request_configuration = std::move(configuration);
}

RequestConfiguration request_configuration() {
    std::lock_guard lock(g_mutex);
    return g_state.request_configuration;
}

namespace mediation {
void set_has_user_consent(bool consent) {
    hook();
    std::lock_guard lock(g_mutex);
    g_state.consent = consent;
}
bool has_user_consent() {
    std::lock_guard lock(g_mutex);
    return g_state.consent;
}
}  // namespace mediation

// ---- full-screen adverts

FullScreenAd::FullScreenAd(Format format, std::string ad_unit_id, UnitBehaviour behaviour)
    : format_(format), ad_unit_id_(std::move(ad_unit_id)), behaviour_(std::move(behaviour)) {}

bool FullScreenAd::can_show() const {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
}

// Blocks later shows only; one already posted still delivers its reward and closed event.
void FullScreenAd::destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

// Needs an advert owned by a shared_ptr, as the load() methods create it, because
// shared_from_this() keeps it alive until the posted task has run.
void FullScreenAd::show_now(std::function<void(Reward)> on_user_earned_reward) {
    hook();
    bool refused = false;
    {
        // Test and set happen under one lock, so of two simultaneous calls only one can show the
        // advert.
        std::lock_guard lock(mutex_);
        refused = shown_ || destroyed_;
        shown_ = true;
    }
    auto self = shared_from_this();
    if (refused) {
        log::warning(std::string("ads: ") + to_string(format_) + " " + ad_unit_id_ +
                     " was already shown or destroyed; a loaded advert shows once");
        // Posted instead of raised here, so that handlers run from the worker as they do for the
        // other events, not inside the caller's show().
        worker().post(0, [self] {
            self->on_ad_full_screen_content_failed.raise(
                AdError{kAlreadyShown, "The ad has already been shown."});
        });
        return;
    }
    record(&State::shows, format_, ad_unit_id_);
    log::info(std::string("ads: showing ") + to_string(format_) + " " + ad_unit_id_);
    // Worked out before the capture below moves the callback away and leaves it unspecified.
    bool earns = behaviour_.reward && on_user_earned_reward;
    worker().post(behaviour_.show_seconds, [self, earns, on_reward = std::move(on_user_earned_reward)] {
        // The reward comes before the closed event, so a closed handler can rely on it having been
        // granted.
        if (earns) on_reward(Reward{});
        self->on_ad_full_screen_content_closed.raise();
    });
}

InterstitialAd::InterstitialAd(std::string ad_unit_id, UnitBehaviour behaviour)
    : FullScreenAd(Format::Interstitial, std::move(ad_unit_id), std::move(behaviour)) {}

void InterstitialAd::load(const std::string& ad_unit_id, const AdRequest&,
                          LoadCallback<InterstitialAd> on_done) {
    load_full_screen<InterstitialAd>(
        Format::Interstitial, ad_unit_id, std::move(on_done),
        [ad_unit_id](const UnitBehaviour& b) { return std::make_shared<InterstitialAd>(ad_unit_id, b); });
}

void InterstitialAd::show() {
    // With no reward callback, nothing is earned whatever the behaviour's reward setting says.
    show_now({});
}

RewardedAd::RewardedAd(std::string ad_unit_id, UnitBehaviour behaviour)
    : FullScreenAd(Format::Rewarded, std::move(ad_unit_id), std::move(behaviour)) {}

void RewardedAd::load(const std::string& ad_unit_id, const AdRequest&, LoadCallback<RewardedAd> on_done) {
    load_full_screen<RewardedAd>(
        Format::Rewarded, ad_unit_id, std::move(on_done),
        [ad_unit_id](const UnitBehaviour& b) { return std::make_shared<RewardedAd>(ad_unit_id, b); });
}

void RewardedAd::show(std::function<void(Reward)> on_user_earned_reward) {
    show_now(std::move(on_user_earned_reward));
}

RewardedInterstitialAd::RewardedInterstitialAd(std::string ad_unit_id, UnitBehaviour behaviour)
    : FullScreenAd(Format::RewardedInterstitial, std::move(ad_unit_id), std::move(behaviour)) {}

void RewardedInterstitialAd::load(const std::string& ad_unit_id, const AdRequest&,
                                  LoadCallback<RewardedInterstitialAd> on_done) {
    load_full_screen<RewardedInterstitialAd>(
        Format::RewardedInterstitial, ad_unit_id, std::move(on_done), [ad_unit_id](const UnitBehaviour& b) {
            return std::make_shared<RewardedInterstitialAd>(ad_unit_id, b);
        });
}

void RewardedInterstitialAd::show(std::function<void(Reward)> on_user_earned_reward) {
    show_now(std::move(on_user_earned_reward));
}

AppOpenAd::AppOpenAd(std::string ad_unit_id, ScreenOrientation orientation, UnitBehaviour behaviour)
    : FullScreenAd(Format::AppOpen, std::move(ad_unit_id), std::move(behaviour)), orientation_(orientation) {}

void AppOpenAd::load(const std::string& ad_unit_id, ScreenOrientation orientation, const AdRequest&,
                     LoadCallback<AppOpenAd> on_done) {
    load_full_screen<AppOpenAd>(Format::AppOpen, ad_unit_id, std::move(on_done),
                                [ad_unit_id, orientation](const UnitBehaviour& b) {
                                    return std::make_shared<AppOpenAd>(ad_unit_id, orientation, b);
                                });
}

void AppOpenAd::show() {
    show_now({});
}

// ---- banners

BannerView::BannerView(std::string ad_unit_id, AdSize size, AdPosition position)
    : ad_unit_id_(std::move(ad_unit_id)), size_(size), position_(position) {}

// Counting the banner and stamping its session happen under one lock, so a reset cannot fall
// between them and upset the count.
std::shared_ptr<BannerView> BannerView::create(std::string ad_unit_id, AdSize size, AdPosition position) {
    hook();
    std::shared_ptr<BannerView> view(new BannerView(std::move(ad_unit_id), size, position));
    std::lock_guard lock(g_mutex);
    ++g_state.live_banners;
    view->session_ = g_session;
    return view;
}

// Can be called repeatedly to refresh a banner; each call makes the earlier ones stale. A
// destroyed banner only logs a warning: no record is made and no event follows.
void BannerView::load(const AdRequest&) {
    hook();
    unsigned long long generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) {
            log::warning("ads: banner " + ad_unit_id_ + " was destroyed and cannot load");
            return;
        }
        // Of two loads in a row, the first task finds its number one behind in finish_load() and
        // returns, so only the second raises an event, though both are recorded.
        generation = ++generation_;
    }
    UnitBehaviour b = behaviour_of(ad_unit_id_);
    if (ad_unit_id_.empty()) {
        // An empty id must fail even where the defaults would fill it; finish_load() then picks
        // the invalid-request code.
        b.fill = false;
        b.error = "Invalid ad unit id.";
    }
    record(&State::loads, Format::Banner, ad_unit_id_);
    worker().post(b.load_delay,
                  [self = shared_from_this(), generation, b] { self->finish_load(generation, b); });
}

// Runs on the worker after the delay. A failed refresh leaves visible_ as it was, so a banner
// already on screen stays there. Events are raised after the lock is released, so a handler can
// call destroy() or visible() on the same banner.
void BannerView::finish_load(unsigned long long generation, const UnitBehaviour& behaviour) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || generation != generation_) return;
        if (behaviour.fill) visible_ = true;
    }
    if (behaviour.fill) {
        record(&State::shows, Format::Banner, ad_unit_id_);
        log::info("ads: banner " + ad_unit_id_ + " on screen");
        on_banner_ad_loaded.raise();
    } else {
        on_banner_ad_load_failed.raise(
            AdError{ad_unit_id_.empty() ? kInvalidRequest : kNoFill, behaviour.error});
    }
}

// A second call returns early, so the live count drops only once. A load still pending sees
// destroyed_ and raises nothing.
void BannerView::destroy() {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
    }
    forget();
}

void BannerView::forget() {
    std::lock_guard lock(g_mutex);
    // A banner stamped 1 that goes after a reset to session 2 leaves the count at 0 instead of
    // taking it to -1.
    if (session_ == g_session) --g_state.live_banners;
}

BannerView::~BannerView() {
    // Pending loads hold a shared_ptr, so no task can still be using the banner here and the flag
    // is read without the lock. Banners destroyed earlier have already been taken off the count.
    if (!destroyed_) forget();
}

bool BannerView::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

// ---- shutdown and records

void shutdown() {
    // The worker refuses a stop requested from one of its own callbacks; that is logged and work
    // goes on.
    if (!worker().shutdown()) log::error("ads: shutdown() was called from an ads callback and is ignored");
}

namespace testing {

// Returns a copy, so a test can walk the list while the worker goes on adding banner shows and
// other calls add loads.
std::vector<Record> loads() {
    std::lock_guard lock(g_mutex);
    return g_state.loads;
}

std::vector<Record> shows() {
    std::lock_guard lock(g_mutex);
    return g_state.shows;
}

int live_banners() {
    std::lock_guard lock(g_mutex);
    return g_state.live_banners;
}

// Waits without holding g_mutex, because the tasks being waited for need it to finish.
bool wait_until_idle(double max_seconds) {
    return worker().wait_until_idle(max_seconds);
}

bool wait_for(const std::function<bool()>& done, double max_seconds) {
    return worker().wait_for(done, max_seconds);
}

}  // namespace testing

}  // namespace engine::ads
