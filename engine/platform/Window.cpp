/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into engine input, pause and
 * quit calls. Window::create builds the window in steps and undoes them on failure; after that the
 * program calls pump_events regularly, which drains the event queue and routes focus, close and
 * key events to the private helpers. The flags for focus, minimising, pausing and closing live
 * between calls, so each helper acts on the combined state and not on a single event. Much depends
 * on whether a Runtime exists: without one, events only update the window's own state.
 */
#include "engine/platform/Window.hpp"

#include <map>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/input/Input.hpp"

namespace engine::platform {
namespace {

// One mask for starting and stopping. SDL counts starts per subsystem, so every SDL_QuitSubSystem
// must name the same set as the init it balances.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

const settings::Flag vsync_setting("window.vsync", true,
                                   "the window shows each frame at the screen's refresh (off: as soon as drawn)");
const settings::Flag pause_setting("window.pause_on_focus_loss", true,
                                   "losing the focus or minimising the window pauses the game");

// The input layer names controller parts in SDL's order, so SDL's numbers map straight across.
static_assert(static_cast<int>(input::PadButton::A) == SDL_CONTROLLER_BUTTON_A);
// Only the ends of each range are checked here. pump_events casts SDL's numbers unchanged, so the
// entries in between must keep SDL's order too.
static_assert(static_cast<int>(input::PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(input::PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(static_cast<int>(input::PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// Scancodes name a key's place on the keyboard, not the letter printed on it, so bindings keep
// their position on other layouts. The three ranges need Key to list its letters, digits 1 to 9
// and function keys consecutively: SDL_SCANCODE_D is 3 past A and becomes Key::A + 3.
input::Key key_of(SDL_Scancode s) {
    using input::Key;
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9, outside this run, so the switch below handles it.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_GRAVE: return Key::Grave;
        default: return Key::Unknown;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while the engine has right as 1 and middle as 2, so a
// plain subtraction would swap them. Other buttons give -1, which pump_events passes on.
int pointer_button_of(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Each success adds one start to SDL's count, which the caller has to balance or keep on purpose.
// The hints come first because SDL reads the signal one while starting up.
bool init_sdl(std::string* error) {
    // The program handles its own interrupt signal; SDL should not turn it into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Keeps a fullscreen window on screen when the focus goes elsewhere.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        if (error) *error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Keyed by instance id, the number that button, axis and removal events carry. The handles are
    // raw, so whoever erases an entry closes it first.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    bool minimized = false;
};

bool display_available() {
    if (!init_sdl(nullptr)) return false;
    // SDL falls back to drivers that show nothing; they count only when asked for by name
    // (SDL_VIDEODRIVER=offscreen renders without a display, as tests may want).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool shows_nothing = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    // With the driver "offscreen", the result is false if SDL_VIDEODRIVER is unset and true if it
    // is "offscreen" as well.
    bool any = SDL_GetNumVideoDisplays() > 0 && (!shows_nothing || (asked && driver == asked));
    SDL_QuitSubSystem(kSubsystems);
    return any;
}

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
    if (!init_sdl(error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Impl has no destructor of its own, so each early return after this point must go through
    // here to release what exists so far. The SDL error is read before the cleanup calls, which
    // could replace it.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        if (impl->context) SDL_GL_DeleteContext(impl->context);
        if (impl->window) SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    };
    // These attributes must be set before SDL_CreateWindow, because the window's pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) return fail("Cannot open a window");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail("Cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) return fail("Cannot use the OpenGL context");
    // epoxy reports the version as major times 10 plus minor, so 3.1 is 31 and is refused. It
    // needs a current context, hence its place after SDL_GL_MakeCurrent. Setting the SDL error
    // lets fail add the version to its message.
    if (epoxy_gl_version() < 33) {
        SDL_SetError("the driver offers OpenGL %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return fail("OpenGL 3.3 is needed");
    }
    // Vsync where the driver allows it; adaptive first, so a late frame tears instead of waiting.
    const bool vsync = options.vsync && vsync_setting.get();
    // The swap interval belongs to the current context. A nonzero result for -1 means adaptive
    // vsync is not supported, and plain vsync is tried instead.
    if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!vsync) SDL_GL_SetSwapInterval(0);
    log::info(std::string("Window open: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
    // The window was already created in this mode, so the flag is set directly without another
    // switch.
    window->fullscreen_ = options.fullscreen;
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Uses the window and context unchecked: create hands over an Impl only once both exist. The
// context goes before the window it was made for.
Window::~Window() {
    for (auto& [id, c] : impl_->controllers) SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    // SDL's video stays up for the rest of the process: shutting it down closes the display, which
    // unloads the OpenGL driver while blocks it made are still held, and the leak checker then reports
    // them from a library it can no longer name. The system closes the connection at exit.
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

std::pair<int, int> Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

// fullscreen_ changes only when SDL succeeds, so after a failure the next F11 tries the same
// switch again instead of the opposite one.
void Window::set_fullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("Cannot change to ") + (fullscreen ? "fullscreen" : "a window") + ": " + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::set_focus(bool focused) {
    focused_ = focused;
    // Keys let go while another window has the focus are not reported here, so anything still held
    // would seem pressed until its next release.
    if (!focused && Runtime::current_or_null()) input::release_all();
    update_pause();
}

// Pauses if the window is unfocused or minimised, and resumes only when neither holds: restoring a
// window that still lacks the focus leaves the game paused. app::pause is called on changes only,
// so losing the focus and then being minimised pauses once. Without a runtime paused_ is left
// alone, as nothing was told to the application.
void Window::update_pause() {
    if (!Runtime::current_or_null()) return;
    bool paused = pause_setting.get() && (!focused_ || impl_->minimized);
    if (paused == paused_) return;
    paused_ = paused;
    app::pause(paused);
}

void Window::close() {
    // Closing the window is the player quitting: the program ends the run the normal way.
    closed_ = true;
    // SDL sends both a close event and a quit event when its last window is closed, so this can
    // run twice for one click.
    if (Runtime::current_or_null()) app::quit();
}

bool Window::pump_events() {
    // Input belongs to a runtime; without one (before the game starts) it has nowhere to go.
    const bool feeding = Runtime::current_or_null() != nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Window, quit and controller events still matter without a runtime, and key presses do
        // for F11. Everything else is dropped here, which is why the pointer, wheel, text,
        // controller button and axis cases below feed input without checking again.
        if (!feeding && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT && e.type != SDL_KEYDOWN &&
            e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED)
            continue;
        switch (e.type) {
            case SDL_QUIT: close(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: close(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: set_focus(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: set_focus(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        impl_->minimized = true;
                        update_pause();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        impl_->minimized = false;
                        update_pause();
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key repeats its press; without this, holding F11 would flip the window
                // back and forth.
                if (e.key.repeat) break;
                bool pressed = e.type == SDL_KEYDOWN;
                if (pressed && e.key.keysym.scancode == SDL_SCANCODE_F11) set_fullscreen(!fullscreen_);
                if (feeding) input::feed_key(key_of(e.key.keysym.scancode), pressed);
                break;
            }
            case SDL_MOUSEMOTION: {
                // Window coordinates to the picture's pixels (they differ on high-density screens).
                int ww = 0, wh = 0;
                SDL_GetWindowSize(impl_->window, &ww, &wh);
                auto [dw, dh] = drawable_size();
                // A 1280 wide window with a 2560 pixel picture gives a factor of 2, so x = 100
                // becomes 200. A zero window size falls back to 1 to avoid dividing by zero.
                float sx = ww > 0 ? float(dw) / float(ww) : 1.0f, sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
                input::feed_pointer_move(float(e.motion.x) * sx, float(e.motion.y) * sy);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                input::feed_pointer_button(pointer_button_of(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                // A flipped wheel event has its sign reversed by the system's scrolling
                // preference; the -1 turns it back, so the same wheel movement gives the same sign
                // everywhere.
                input::feed_wheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
                break;
            case SDL_TEXTINPUT: input::feed_text(e.text.text); break;
            case SDL_CONTROLLERDEVICEADDED:
                // For this event, which is a device index; for removal it is an instance id. The
                // id therefore has to be looked up from the opened controller. Opening a
                // controller again only raises SDL's reference count, so closing the duplicate
                // leaves the stored handle usable.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    if (impl_->controllers.count(id)) {
                        SDL_GameControllerClose(c);  // already open (reported again); keep one handle
                        break;
                    }
                    impl_->controllers[id] = c;
                    if (feeding) input::feed_controller_added(id);
                    log::info(std::string("Controller connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Controllers that were never opened here are not in the map, and their removal is
                // ignored.
                if (auto it = impl_->controllers.find(e.cdevice.which); it != impl_->controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->controllers.erase(it);
                    if (feeding) input::feed_controller_removed(e.cdevice.which);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // SDL has further buttons after the directional pad; numbers at or past Count have
                // no PadButton and are dropped.
                if (e.cbutton.button < static_cast<int>(input::PadButton::Count))
                    input::feed_controller_button(e.cbutton.which, static_cast<input::PadButton>(e.cbutton.button),
                                                  e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Axis values are 16-bit: 32767 becomes 1.0, and -32768 lands just below -1.
                // Triggers run from 0 up to 1.
                if (e.caxis.axis < static_cast<int>(input::PadAxis::Count))
                    input::feed_controller_axis(e.caxis.which, static_cast<input::PadAxis>(e.caxis.axis),
                                                float(e.caxis.value) / 32767.0f);
                break;
            default: break;
        }
    }
    // closed_ is not reset, so once the window is closed every later call returns false too. The
    // rest of the queue is still handled in the call that saw the close.
    return !closed_;
}

}  // namespace engine::platform
