#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

// Small owners of OpenGL objects shared by the render passes (3D views, canvases). All of them need
// the GL context current when they are made, used and destroyed.
namespace engine {
class Texture;
}

namespace engine::render {

// A linked vertex + fragment program; uniforms are looked up once and remembered.
class Shader {
public:
    // The compiler's or linker's log goes to error, prefixed with `name`.
    static std::unique_ptr<Shader> create(const std::string& name, const std::string& vertex_source,
                                          const std::string& fragment_source, std::string* error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    // -1 when the program has no such uniform (GL ignores writes to -1).
    GLint uniform(const char* name);

private:
    Shader() = default;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// A buffer object (vertices, indices, instance data).
class Buffer {
public:
    explicit Buffer(GLenum target = GL_ARRAY_BUFFER);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void bind() const { glBindBuffer(target_, id_); }
    // Replaces the content; grows the store only when it must.
    void upload(const void* data, std::size_t bytes, GLenum usage = GL_STATIC_DRAW);
    GLuint id() const { return id_; }
    std::size_t size() const { return size_; }

private:
    GLenum target_;
    GLuint id_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class VertexArray {
public:
    VertexArray() { glGenVertexArrays(1, &id_); }
    ~VertexArray() { glDeleteVertexArrays(1, &id_); }
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;
    void bind() const { glBindVertexArray(id_); }

private:
    GLuint id_ = 0;
};

// Vertex input `at`: `count` floats at `offset` bytes into each `stride`-byte record of the bound
// array buffer.
inline void float_attribute(GLuint at, int count, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

// An RGBA8 texture from pixels in rows from the top (the engine's Texture layout); flipped for GL.
GLuint upload_texture(int width, int height, const unsigned char* rgba_top_down, bool mipmaps);

// The GL textures of engine textures, uploaded on first use and let go when the engine texture is.
// A texture's pixels are not watched after it was uploaded.
class TextureCache {
public:
    explicit TextureCache(bool mipmaps) : mipmaps_(mipmaps) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for an empty texture.
    GLuint get(const std::shared_ptr<Texture>& t);
    // The texture uploaded for t, or 0 when there is none yet.
    GLuint find(const Texture* t) const;
    // Deletes the GL textures whose engine textures are gone.
    void forget_gone();

private:
    bool mipmaps_;
    std::unordered_map<const Texture*, std::pair<std::weak_ptr<Texture>, GLuint>> textures_;
};

}  // namespace engine::render
