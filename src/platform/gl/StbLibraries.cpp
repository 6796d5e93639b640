// The single compiled copy of the stb libraries we use (Debian's libstb-dev ships them as
// headers that hold their own implementation).
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
