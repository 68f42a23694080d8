// The one translation unit that compiles stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/ui/StbTrueTypeImpl.h"
