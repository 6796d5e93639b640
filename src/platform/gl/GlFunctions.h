/*
 * Declares the renderer's OpenGL ES calls as function pointers generated from one macro list. The
 * prototypes switch has to be 0 before the GL header is included: the header then supplies its
 * types, constants and pointer types without declaring functions under the same names. The list is
 * expanded once here into extern pointers inside platform::gl, so code in that namespace writes
 * glClear(...) as usual and the call goes through the pointer. No such call may be made before
 * LoadGlFunctions has returned true.
 */
#pragma once

// The OpenGL ES 3.0 entry points the renderer uses, as pointers loaded at run time from
// whichever context provider is in use (SDL for the window, EGL for offscreen frames). Nothing
// links against libGLESv2, so a program that only sometimes draws (the simulator) still starts
// on a machine without GL libraries.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace platform::gl {

// Each row pairs the GL header's pointer type with the exact function name, and X is a macro
// chosen by whoever expands the list, so the same rows can produce declarations or other
// per-function code. To use another GL function, add a row here. Its type and name must belong
// together, since calling through a pointer of the wrong signature is undefined behaviour. Rows
// carry no separators; X brings its own punctuation. Apart from the last, each row must end in a
// backslash, and a line comment inside the list would swallow the rows after it.
#define BR_GL_FUNCTIONS(X)                                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf)                                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLCOPYBUFFERSUBDATAPROC, glCopyBufferSubData)                           \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLGETERRORPROC, glGetError)                                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                         \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, glViewport)

// Turns one row into one declaration: X(PFNGLCLEARPROC, glClear) becomes "extern PFNGLCLEARPROC
// glClear;". The semicolon belongs to the macro because the rows have none. Without extern, every
// source file including this header would define its own pointers of the same names and the
// program would not link, so the definitions have to live in exactly one source file.
#define BR_GL_DECLARE(type, name) extern type name;
// The expansion needs no semicolon of its own. The helper macro is undefined straight afterwards
// so that its name does not reach the including files, while BR_GL_FUNCTIONS stays defined and can
// be expanded again with a different X. Because this happens inside the namespace, the variables
// are platform::gl::glClear and so on, distinct from global functions that a GL library may export
// under the same names.
BR_GL_FUNCTIONS(BR_GL_DECLARE)
#undef BR_GL_DECLARE

// Looks up a GL function by name in the current context's provider; null when absent.
using GlProcLookup = void* (*)(const char* name);

// Fills every pointer above through `lookup`. Returns false, naming the first missing function
// in `missing`, when the provider lacks one; the pointers then must not be used.
bool LoadGlFunctions(GlProcLookup lookup, const char** missing);

}  // namespace platform::gl
