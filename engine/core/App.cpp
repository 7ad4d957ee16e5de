/*
 * Offers program-wide controls as free functions. Quit and pause requests go to the current
 * Runtime, while the opened URLs, identity and headless flag are kept in this file's own statics.
 */
#include "engine/core/App.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

namespace engine::app {
namespace {
std::vector<std::string>& urls() {
    static std::vector<std::string> u;
    return u;
}
bool g_headless = true;
// Neutral until a program says who it is, so nothing of one game leaks into another's files.
Identity g_identity{"app.unnamed", "unnamed-app", "0.0.0"};
// Must stay below g_identity, whose identifier it reads during static initialisation.
const settings::Identifier identifier_setting("app.identifier", g_identity.identifier,
                                              "the program's package identifier (a reverse-domain name); "
                                              "used in file names and store addresses");
[[maybe_unused]] const bool reset_registered = [] {
    // A statics reset empties the URL list; this callback leaves the identity and headless flag as
    // they are.
    statics::on_reset([] { urls().clear(); });
    return true;
}();
}  // namespace

void quit() { Runtime::current().request_quit(); }
bool quit_requested() { return Runtime::current().quit_requested(); }
void pause(bool paused) { Runtime::current().set_paused(paused); }
bool paused() { return Runtime::current().paused(); }

void open_url(const std::string& url) {
    // The URL is only recorded and logged, and callers can read the list through opened_urls().
    urls().push_back(url);
    log::info("Open URL: " + url);
}

const std::vector<std::string>& opened_urls() { return urls(); }

void set_identity(const Identity& identity) {
    g_identity = identity;
    // Keeps the setting's default in step, because identifier() reads the setting while version()
    // reads the stored identity.
    settings::set_default(identifier_setting.key(), identity.identifier);
}
const Identity& identity() { return g_identity; }

std::string identifier() { return identifier_setting.get(); }
std::string version() { return g_identity.version; }
bool headless() { return g_headless; }
void set_headless(bool headless) { g_headless = headless; }

}  // namespace engine::app
