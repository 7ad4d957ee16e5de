#include "game/services/AppOpen.hpp"

#include "engine/core/Registry.hpp"

namespace {
// The one wall-clock read of the advert code: the spacing of app-open adverts is in calendar time.
std::chrono::system_clock::time_point utc_now() {
    return std::chrono::system_clock::now();
}
}  // namespace

void AppOpen::start() {
    setTime1ForAds();
}

void AppOpen::ShowAd() {
    ShowAndLoadNext([](engine::ads::AppOpenAd& ad) { ad.show(); });
}

void AppOpen::OnAppStateChanged(engine::ads::AppState state) {
    engine::log::info(std::string("App State is ") + engine::ads::to_string(state));
    if (state == engine::ads::AppState::Foreground) ShowAd();
}

void AppOpen::setTime1ForAds() {
    Time1ForAds = utc_now();
}

bool AppOpen::isDealayCompleteForAds() {
    auto now = utc_now();
    if (now - Time1ForAds.get() > std::chrono::seconds(30)) {
        Time1ForAds = now;
        return true;
    }
    return false;
}

ENGINE_COMPONENT(AppOpen)
