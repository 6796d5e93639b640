// The single compiled copy of stb_image_write (Debian's libstb-dev ships it as a header that
// holds its own implementation).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
