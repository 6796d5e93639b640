/*
 * Expands one function list twice, to define each pointer as null and to fill it by name, so
 * definitions and loading cannot drift apart.
 */
#include "platform/gl/GlFunctions.h"

namespace platform::gl {

#define BR_GL_DEFINE(type, name) type name = nullptr;
BR_GL_FUNCTIONS(BR_GL_DEFINE)
#undef BR_GL_DEFINE

bool LoadGlFunctions(GlProcLookup lookup, const char** missing) {
#define BR_GL_LOAD(type, name)                    \
    name = reinterpret_cast<type>(lookup(#name)); \
    if (!name) {                                  \
        if (missing) {                            \
            *missing = #name;                     \
        }                                         \
        return false;                             \
    }
    // The first failed lookup returns at once, leaving the pointers before it set.
    BR_GL_FUNCTIONS(BR_GL_LOAD)
#undef BR_GL_LOAD
    return true;
}

}  // namespace platform::gl
