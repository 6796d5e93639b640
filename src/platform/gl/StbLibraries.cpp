// The single compiled copy of stb_truetype (Debian's libstb-dev ships it as a header that holds
// its own implementation).
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
