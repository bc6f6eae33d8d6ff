// The desktop links Debian's libstb for the OGG decoder; the browser build
// compiles the decoder from the same header.
#include <stb_vorbis.h>
