#pragma once

#include <chrono>

#include "engine/core/Statics.hpp"
#include "game/services/AdUnit.hpp"

// The advert shown when the application comes back to the foreground.
class AppOpen : public FullScreenAdUnit<engine::ads::AppOpenAd> {
public:
    // When the spacing between app-open adverts last started (UTC).
    static inline engine::Static<std::chrono::system_clock::time_point> Time1ForAds;

    void ShowAd();
    void OnAppStateChanged(engine::ads::AppState state);
    void setTime1ForAds();
    // More than 30 s since the stamp; a new stamp is then taken.
    bool isDealayCompleteForAds();

    void start() override;
};
