/*
 * Builds GL programs, fills buffers and uploads textures for the render passes. Program building
 * runs both compiles and then the link, and frees the GL objects it made when a stage fails.
 * TextureCache pairs each GL id with a weak reference, so it can tell when the engine texture has
 * gone without keeping it alive; a bare id from upload_texture belongs to the caller.
 */
#include "engine/render/Gl.hpp"

#include "engine/media/Texture.hpp"

#include <algorithm>
#include <vector>

namespace engine::render {
namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing NUL and is 0 when there is no log, so at least one
    // byte is kept. Returning through c_str() cuts the string at that NUL.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.c_str();
}

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + info_log(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<Shader> Shader::create(const std::string& name, const std::string& vertex_source,
                                       const std::string& fragment_source, std::string* error) {
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, why);
    // Skipping the second compile leaves the vertex shader's log in why, and one test below covers
    // both failures.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_source, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = name + ": " + why;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion; it lives on until the program goes, so both
    // can be let go before the link result is known.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = name + ": link: " + info_log(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> s(new Shader());
    s->program_ = program;
    return s;
}

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

GLint Shader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint at = glGetUniformLocation(program_, name);
    // A missing uniform is remembered as -1 too, so it is not asked for again.
    uniforms_.emplace(name, at);
    return at;
}

Buffer::Buffer(GLenum target) : target_(target) {
    glGenBuffers(1, &id_);
}

Buffer::~Buffer() {
    glDeleteBuffers(1, &id_);
}

void Buffer::upload(const void* data, std::size_t bytes, GLenum usage) {
    bind();
    // A non-static upload that fits keeps the store and overwrites its start: after 1000 bytes, a
    // 600-byte stream upload leaves capacity_ at 1000 and sets size_ to 600. Static data gets a
    // store of its exact size, so capacity_ may also shrink.
    if (bytes > capacity_ || usage == GL_STATIC_DRAW) {
        glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
        capacity_ = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    size_ = bytes;
}

GLuint upload_texture(int width, int height, const unsigned char* rgba, bool mipmaps) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(height));
    // Row y comes from row height - 1 - y: with 3 rows, 0, 1, 2 are filled from 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::copy(rgba + row * static_cast<std::size_t>(height - 1 - y), rgba + row * static_cast<std::size_t>(height - y),
                  flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return tex;
}

TextureCache::~TextureCache() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.second);
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& t) {
    // An address can be reused by a new texture after the old one died, so a hit counts only while
    // its weak reference lives; a stale entry is deleted and uploaded afresh.
    auto it = textures_.find(t.get());
    if (it != textures_.end() && !it->second.first.expired()) return it->second.second;
    if (it != textures_.end()) {
        glDeleteTextures(1, &it->second.second);
        textures_.erase(it);
    }
    // Not stored, so a texture that is empty now is tried again at the next call.
    if (t->width() <= 0 || t->height() <= 0 || t->pixels().empty()) return 0;
    GLuint id = upload_texture(t->width(), t->height(), t->pixels().data(), mipmaps_);
    textures_.emplace(t.get(), std::make_pair(std::weak_ptr<Texture>(t), id));
    return id;
}

GLuint TextureCache::find(const Texture* t) const {
    auto it = textures_.find(t);
    return it == textures_.end() ? 0 : it->second.second;
}

void TextureCache::forget_gone() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
