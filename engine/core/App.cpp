#include "engine/core/App.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

#ifndef ROBOCITY_VERSION
#define ROBOCITY_VERSION "0.1.0"
#endif

namespace engine::app {
namespace {
std::vector<std::string>& urls() {
    static std::vector<std::string> u;
    return u;
}
bool g_headless = true;
[[maybe_unused]] const bool reset_registered = [] {
    statics::on_reset([] { urls().clear(); });
    return true;
}();
}  // namespace

void quit() { Runtime::current().request_quit(); }
bool quit_requested() { return Runtime::current().quit_requested(); }
void pause(bool paused) { Runtime::current().set_paused(paused); }
bool paused() { return Runtime::current().paused(); }

void open_url(const std::string& url) {
    urls().push_back(url);
    log::info("Open URL: " + url);
}

const std::vector<std::string>& opened_urls() { return urls(); }

std::string identifier() { return settings::get_string("app.identifier", "com.robocity.game"); }
std::string version() { return ROBOCITY_VERSION; }
bool headless() { return g_headless; }
void set_headless(bool headless) { g_headless = headless; }

}  // namespace engine::app
