#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/sdk/Ads.hpp"
#include "engine/core/MainThreadHandover.hpp"

// What every advert unit holds: the SDK's advert of its format, the list of advert unit identifiers
// it tries in order, the index in use, and whether a load (or, for a banner, a request) is under way.
template <class Ad>
class AdUnit : public engine::Behaviour {
public:
    std::shared_ptr<Ad> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;

    void describe(engine::Fields& f) override {
        f("AdUnitID", AdUnitID);
        f("AdCount", AdCount);
        f("AdLoading", AdLoading);
    }

protected:
    // The identifier at AdCount; logs and returns nothing when the list does not reach it.
    const std::string* CurrentAdUnitID() const {
        if (AdCount >= 0 && AdCount < static_cast<int>(AdUnitID.size())) return &AdUnitID[AdCount];
        engine::log::warning(std::string(this->type_name()) + " on " + this->game_object()->name() +
                             ": no advert unit identifier at index " + std::to_string(AdCount));
        return nullptr;
    }
    bool HasNextAdUnitID() const { return AdCount < static_cast<int>(AdUnitID.size()) - 1; }
};

// Interstitial, rewarded, rewarded interstitial and app-open units: load one advert at a time, moving
// down the identifier list on errors; when the list is exhausted, wait for the next show request.
template <class Ad>
class FullScreenAdUnit : public AdUnit<Ad> {
public:
    bool IsAdAvailable() const { return this->AdView != nullptr; }

    void LoadAd() {
        this->AdView = nullptr;
        this->AdLoading = true;
        OnLoadStarting();
        const std::string* id = this->CurrentAdUnitID();
        if (!id) {
            this->AdLoading = false;
            this->AdCount = 0;
            return;
        }
        unsigned long long load = ++load_;
        RequestAd(*id, engine::on_main_thread(this, [load](FullScreenAdUnit& unit, std::shared_ptr<Ad> ad,
                                                   std::optional<engine::ads::AdError> error) {
            unit.LoadCompleted(load, std::move(ad), std::move(error));
        }));
    }

protected:
    void RequestAd(const std::string& id, engine::ads::LoadCallback<Ad> done) {
        if constexpr (std::is_same_v<Ad, engine::ads::AppOpenAd>) {
            // The game is played in landscape only.
            Ad::load(id, engine::ads::ScreenOrientation::LandscapeLeft, engine::ads::AdRequest{},
                     std::move(done));
        } else {
            Ad::load(id, engine::ads::AdRequest{}, std::move(done));
        }
    }
    virtual void OnLoadStarting() {}
    virtual void OnAdLoaded() {}
    virtual void OnAdFailedToLoad(const engine::ads::AdError&) {}

    // Shows the loaded advert, if any; then, unless a load is still under way, starts loading the next
    // one from the first identifier. Returns whether an advert was shown.
    template <class Show>
    bool ShowAndLoadNext(Show&& show) {
        bool shown = false;
        if (this->AdView) {
            this->AdLoading = false;
            show(*this->AdView);
            shown = true;
        }
        if (!this->AdLoading) {
            this->AdCount = 0;
            LoadAd();
        }
        return shown;
    }

private:
    void LoadCompleted(unsigned long long load, std::shared_ptr<Ad> ad,
                       std::optional<engine::ads::AdError> error) {
        if (load != load_) return;  // a load that a later one replaced
        if (ad && !error) {
            this->AdView = std::move(ad);
            OnAdLoaded();
            return;
        }
        OnAdFailedToLoad(error.value_or(engine::ads::AdError{}));
        if (this->HasNextAdUnitID()) {
            ++this->AdCount;
            LoadAd();
        } else {
            this->AdLoading = false;
            this->AdCount = 0;
        }
    }

    unsigned long long load_ = 0;
};
