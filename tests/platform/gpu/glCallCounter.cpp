// Linked into the test program, these definitions come before the GL library's
// for the device's calls; each counts itself and passes the call on.
#define GL_GLEXT_PROTOTYPES
#include "glCallCounter.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

namespace glcount {

// A function-local static, built on first use, so it exists even when a GL call is counted during
// static initialisation.
std::map<std::string, int>& calls()
{
    static std::map<std::string, int> counts;
    return counts;
}

// Built on first use like calls(). Each entry keeps the caller's pixel pointer, not a copy of the
// pixels.
std::vector<Upload>& uploads()
{
    static std::vector<Upload> made;
    return made;
}

} // namespace glcount

// Defines an exported C function with a GL function's name and signature. It adds one to that
// name's count, then forwards to the next definition of the symbol in library search order, which
// dlsym(RTLD_NEXT) finds once, on the first call. params is the parenthesised parameter list and
// args the matching argument list.
#define COUNTED(name, params, args)                                                                                    \
    extern "C" void name params                                                                                        \
    {                                                                                                                  \
        ++glcount::calls()[#name];                                                                                     \
        static const auto real = reinterpret_cast<void(*) params>(dlsym(RTLD_NEXT, #name));                            \
        real args;                                                                                                     \
    }

// One wrapper per line. Calls not listed here go straight to the library and are not counted.
COUNTED(glEnable, (GLenum cap), (cap))
COUNTED(glDisable, (GLenum cap), (cap))
COUNTED(glBlendFunc, (GLenum s, GLenum d), (s, d))
COUNTED(glBlendEquation, (GLenum mode), (mode))
COUNTED(glAlphaFunc, (GLenum func, GLclampf ref), (func, ref))
COUNTED(glDepthFunc, (GLenum func), (func))
COUNTED(glDepthMask, (GLboolean flag), (flag))
COUNTED(glCullFace, (GLenum mode), (mode))
COUNTED(glFrontFace, (GLenum mode), (mode))
COUNTED(glPolygonMode, (GLenum face, GLenum mode), (face, mode))
COUNTED(glMatrixMode, (GLenum mode), (mode))
COUNTED(glLoadMatrixf, (const GLfloat* m), (m))
COUNTED(glMaterialfv, (GLenum face, GLenum name, const GLfloat* v), (face, name, v))
COUNTED(glLightfv, (GLenum light, GLenum name, const GLfloat* v), (light, name, v))
COUNTED(glActiveTexture, (GLenum unit), (unit))
COUNTED(glClientActiveTexture, (GLenum unit), (unit))
COUNTED(glBindTexture, (GLenum target, GLuint name), (target, name))
COUNTED(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
COUNTED(glTexEnvi, (GLenum target, GLenum name, GLint value), (target, name, value))
COUNTED(glTexEnvfv, (GLenum target, GLenum name, const GLfloat* v), (target, name, v))
COUNTED(glEnableClientState, (GLenum array), (array))
COUNTED(glDisableClientState, (GLenum array), (array))
COUNTED(glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
COUNTED(glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
COUNTED(glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
COUNTED(glUseProgram, (GLuint program), (program))
COUNTED(glUniform4fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v))

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels)
{
    // The upload is recorded before it is forwarded; whole is true and the offsets are zero
    // because glTexImage2D fills the whole level.
    glcount::uploads().push_back({true, 0, 0, width, height, pixels});
    static const auto real =
        reinterpret_cast<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(
            dlsym(RTLD_NEXT, "glTexImage2D"));
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

extern "C" void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels)
{
    // Sub-image uploads keep their x and y offsets, with whole false.
    glcount::uploads().push_back({false, x, y, width, height, pixels});
    static const auto real =
        reinterpret_cast<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(
            dlsym(RTLD_NEXT, "glTexSubImage2D"));
    real(target, level, x, y, width, height, format, type, pixels);
}
