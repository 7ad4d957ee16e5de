/*
 * Builds a hidden SDL window and its OpenGL context in create(), which returns null with SDL's
 * reason when a step fails.
 */
#include "engine/testing/GlContext.hpp"

#include <SDL.h>

namespace engine::testing {

std::unique_ptr<GlContext> GlContext::create(int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these when it creates the window and the context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<GlContext> c(new GlContext());
    c->window_ = SDL_CreateWindow("Robocity test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c->window_) c->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(c->window_));
    // A failed window lands here too, since context_ is then still null; c's destructor frees
    // whatever was made.
    if (!c->context_) {
        if (error) *error = std::string("no GL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    // Swaps do not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    return c;
}

GlContext::~GlContext() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // SDL video stays up until the program ends: unloading the GL driver would leave its own
    // allocations unreachable in the leak report.
}

void GlContext::swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine::testing
