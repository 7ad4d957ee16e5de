#pragma once

#include <string>
#include <vector>

// The application as the game sees it.
namespace engine::app {

// Asks the program to end after this frame; quitting then calls every behaviour's
// on_application_quit and saves the preference store.
void quit();
bool quit_requested();
// Pauses or resumes the application (on_application_pause on every behaviour).
void pause(bool paused);
bool paused();
// Records the address; the windowed program hands http and https addresses to the desktop.
void open_url(const std::string& url);
const std::vector<std::string>& opened_urls();
// Who the program is. The program gives its identity once at start, before it reads settings; the
// engine knows no game of its own.
struct Identity {
    std::string identifier;  // default of the setting "app.identifier" (reverse-domain package name)
    std::string name;        // short name: the data folder under $XDG_DATA_HOME, the web client's name
    std::string version;
};
void set_identity(const Identity& identity);
const Identity& identity();

// The package identifier: the setting "app.identifier", by default the program's.
std::string identifier();
std::string version();
// True when the program runs without a window.
bool headless();
void set_headless(bool headless);

}  // namespace engine::app
