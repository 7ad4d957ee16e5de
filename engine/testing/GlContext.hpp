#pragma once

#include <memory>
#include <string>

namespace engine::testing {

// A hidden window with a current OpenGL 3.3 core context, for tests and benchmarks that draw.
// Null with the reason when there is no display (tests then skip).
class GlContext {
public:
    static std::unique_ptr<GlContext> create(int width, int height, std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    void swap();

private:
    GlContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::testing
