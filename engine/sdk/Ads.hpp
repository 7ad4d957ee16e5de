#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/sdk/AdsEvent.hpp"

// Stand-in of the mobile ads SDK: initialisation with adapter states, the mediation consent flag, test
// devices, interstitial, rewarded, rewarded interstitial and app-open adverts, and banners.
//
// Threads. Every callback and every event of this SDK (load completions, rewards, closed screens,
// banner loads) runs on the SDK's own worker thread, as on a phone, never on the main thread. Code that
// reacts to them must hand what it learns over to the main thread (a flag it reads each frame, or
// engine::main_thread::post). The calls themselves may come from any thread.
//
// Behaviour. What the network would decide is set by ads.json in the persistent data folder, read the
// first time the SDK is used in a runtime, and by tests through configure/set_unit/set_defaults:
//
//   { "init_delay": 0.5,                                  seconds until initialize() completes
//     "adapters": { "StandInNetwork": 1 },                adapter name -> state (0 not ready, 1 ready)
//     "defaults": { "fill": true,                         loads succeed
//                   "load_delay": 1.0,                    seconds from a load to its callback
//                   "show_seconds": 5.0,                  how long a shown advert stays on screen
//                   "reward": true,                       a rewarded advert is watched to the end
//                   "error": "No fill." },                message of a failed load
//     "units": { "<ad unit id>": { ...as defaults... } } } per identifier; missing members come from
//                                                         the file's defaults
//
// Delays are real time. A file that cannot be read is logged and the built-in behaviour is used.
// Headless, a shown advert logs "ads: showing <format> <ad unit id>" and closes after its time; a banner
// that comes on screen logs "ads: banner <ad unit id> on screen".
namespace engine::ads {

enum class Format { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2, AppOpen = 3, Banner = 4 };
// "interstitial", "rewarded", "rewarded interstitial", "app open", "banner"
const char* to_string(Format format);

// ---- behaviour of the simulated network

struct UnitBehaviour {
    bool fill = true;
    double load_delay = 1.0;
    double show_seconds = 5.0;
    bool reward = true;
    std::string error = "No fill.";
};

struct Config {
    double init_delay = 0.5;
    std::map<std::string, int> adapters{{"StandInNetwork", 1}};
    UnitBehaviour defaults;
    std::map<std::string, UnitBehaviour> units;
};

// Replaces the whole behaviour (ads.json is then no longer read in this runtime).
void configure(Config config);
Config configuration();
// Behaviour of one identifier, or of every identifier not listed.
void set_unit(const std::string& ad_unit_id, UnitBehaviour behaviour);
void set_defaults(UnitBehaviour behaviour);
UnitBehaviour behaviour_of(const std::string& ad_unit_id);
// Reads ads.json now (configure() otherwise); false, with a logged warning, if it is there but unusable.
bool load_config_file();
// Where the SDK reads its behaviour from.
std::string config_file();

// ---- initialisation and global settings

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapter_status_map;
};

// Starts the SDK; on_complete runs on the worker thread after the configured delay, once per call.
void initialize(std::function<void(const InitializationStatus&)> on_complete);
bool initialized();

struct RequestConfiguration {
    std::vector<std::string> test_device_ids;
};
void set_request_configuration(RequestConfiguration configuration);
RequestConfiguration request_configuration();

// The mediation adapter's consent flag (false until set).
namespace mediation {
void set_has_user_consent(bool consent);
bool has_user_consent();
}  // namespace mediation

// ---- requests, errors, rewards

// A plain request: no targeting.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

// The application coming to the foreground or going to the background (app-open adverts).
enum class AppState { Background = 0, Foreground = 1 };
const char* to_string(AppState state);  // "Background", "Foreground"

// ---- full-screen adverts

// A loaded full-screen advert. It can be shown once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    Format format() const { return format_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    // Loaded, not shown yet, not destroyed.
    bool can_show() const;
    void destroy();

    // Raised on the worker thread when the advert's screen closes.
    AdsEvent<> on_ad_full_screen_content_closed;
    // Raised on the worker thread when a show was refused (already shown, destroyed).
    AdsEvent<AdError> on_ad_full_screen_content_failed;

protected:
    FullScreenAd(Format format, std::string ad_unit_id, UnitBehaviour behaviour);
    void show_now(std::function<void(Reward)> on_user_earned_reward);

private:
    const Format format_;
    const std::string ad_unit_id_;
    const UnitBehaviour behaviour_;
    mutable std::mutex mutex_;
    bool shown_ = false;
    bool destroyed_ = false;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class InterstitialAd final : public FullScreenAd {
public:
    // The callback gets the advert, or no advert and the error.
    static void load(const std::string& ad_unit_id, const AdRequest& request,
                     LoadCallback<InterstitialAd> on_done);
    void show();

    InterstitialAd(std::string ad_unit_id, UnitBehaviour behaviour);
};

class RewardedAd final : public FullScreenAd {
public:
    static void load(const std::string& ad_unit_id, const AdRequest& request,
                     LoadCallback<RewardedAd> on_done);
    // on_user_earned_reward runs on the worker thread when the advert was watched to the end (before
    // the closed event).
    void show(std::function<void(Reward)> on_user_earned_reward);

    RewardedAd(std::string ad_unit_id, UnitBehaviour behaviour);
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    static void load(const std::string& ad_unit_id, const AdRequest& request,
                     LoadCallback<RewardedInterstitialAd> on_done);
    void show(std::function<void(Reward)> on_user_earned_reward);

    RewardedInterstitialAd(std::string ad_unit_id, UnitBehaviour behaviour);
};

class AppOpenAd final : public FullScreenAd {
public:
    static void load(const std::string& ad_unit_id, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> on_done);
    void show();
    ScreenOrientation orientation() const { return orientation_; }

    AppOpenAd(std::string ad_unit_id, ScreenOrientation orientation, UnitBehaviour behaviour);

private:
    ScreenOrientation orientation_;
};

// ---- banners

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
const char* to_string(AdPosition position);

// A banner's size in density-independent pixels. Smart and adaptive banners take the screen's width
// (full_width) and a height the SDK picks.
struct AdSize {
    enum class Type { Standard = 0, SmartBanner = 1, AnchoredAdaptive = 2 };
    enum class Orientation { Current = 0, Portrait = 1, Landscape = 2 };
    static constexpr int full_width = -1;

    int width = 320;
    int height = 50;
    Type type = Type::Standard;
    Orientation orientation = Orientation::Current;

    static AdSize banner() { return {320, 50}; }
    static AdSize medium_rectangle() { return {300, 250}; }
    static AdSize iab_banner() { return {468, 60}; }
    static AdSize leaderboard() { return {728, 90}; }
    static AdSize smart_banner() { return {full_width, 0, Type::SmartBanner}; }
    static AdSize landscape_anchored_adaptive_banner(int width) {
        return {width, 0, Type::AnchoredAdaptive, Orientation::Landscape};
    }

    bool operator==(const AdSize&) const = default;
    void describe(Fields& f);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(std::string ad_unit_id, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    // A banner nobody holds any more is gone from the screen too.
    ~BannerView();

    // Loads (or reloads) the banner; when it loads it comes on screen at its position.
    void load(const AdRequest& request);
    // Takes the banner off screen for good; a load still under way is dropped. Safe to repeat.
    void destroy();

    const std::string& ad_unit_id() const { return ad_unit_id_; }
    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const;
    bool destroyed() const;

    // Raised on the worker thread.
    AdsEvent<> on_banner_ad_loaded;
    AdsEvent<AdError> on_banner_ad_load_failed;

private:
    BannerView(std::string ad_unit_id, AdSize size, AdPosition position);
    void finish_load(unsigned long long generation, const UnitBehaviour& behaviour);
    void forget();  // no longer counted as live

    const std::string ad_unit_id_;
    const AdSize size_;
    const AdPosition position_;
    unsigned long long session_ = 0;  // banners of an earlier runtime are not counted
    mutable std::mutex mutex_;
    unsigned long long generation_ = 0;  // the latest load; an older one that ends is ignored
    bool visible_ = false;
    bool destroyed_ = false;
};

// Stops the worker: callbacks not yet run are dropped, one that is running is waited for. Nothing of
// this SDK calls back after it returns (until the SDK is used again). A new runtime, and the end of the
// runtime that started the worker, call it. Calling it from an SDK callback is refused.
void shutdown();

// ---- what reached the SDK (tests)
namespace testing {

struct Record {
    Format format;
    std::string ad_unit_id;
};
// Every load asked for, in order.
std::vector<Record> loads();
// Every advert that went on screen: full-screen shows and banners that came on screen.
std::vector<Record> shows();
// Banners created and not destroyed.
int live_banners();
// Waits (at most max_seconds) until no callback is due now and none is running; false on time-out.
bool wait_until_idle(double max_seconds = 10.0);
// Waits (at most max_seconds) until done() holds, checking it after every callback.
bool wait_for(const std::function<bool()>& done, double max_seconds = 10.0);

}  // namespace testing

}  // namespace engine::ads
