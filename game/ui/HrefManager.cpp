/*
 * Listens for link clicks on the text beside it and opens the matching address. Listening begins
 * in start, ends on disable and resumes on a later enable.
 */
#include "game/ui/HrefManager.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(HrefManager)

void HyperLinkDetails::describe(engine::Fields& f) {
    f("hyperlinkName", hyperlinkName);
    f("hyperlinkURL", hyperlinkURL);
}

void HrefManager::describe(engine::Fields& f) {
    f("hyperLinkDetails", hyperLinkDetails);
}

void HrefManager::start() {
    listen();
}

void HrefManager::on_enable() {
    // Shown again after being hidden: the links work again (the first showing waits for start).
    if (started()) listen();
}

void HrefManager::on_disable() {
    if (text_ && listener_ != 0) text_->on_link_click.remove_listener(listener_);
    // Cleared even when the text is gone; otherwise listen would return early at the next showing.
    listener_ = 0;
}

void HrefManager::listen() {
    // A nonzero token means a listener is already attached; a second one would open the page twice
    // per click.
    if (listener_ != 0) return;
    text_ = get_component<engine::ui::LinkText>();
    if (!text_) return;
    listener_ = text_->on_link_click.add_listener([self = engine::Ref<HrefManager>(this)](std::string name) {
        if (self) self->OnHrefClick(name);
    });
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
    engine::log::info("Click on the " + hrefName);
    // Names are compared exactly, case included, and the first match wins.
    for (const auto& link : hyperLinkDetails)
        if (link.hyperlinkName == hrefName) {
            engine::app::open_url(link.hyperlinkURL);
            return;
        }
}
