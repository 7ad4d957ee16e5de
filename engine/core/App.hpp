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
// The package identifier (setting "app.identifier", default com.robocity.game).
std::string identifier();
std::string version();
// True when the program runs without a window.
bool headless();
void set_headless(bool headless);

}  // namespace engine::app
