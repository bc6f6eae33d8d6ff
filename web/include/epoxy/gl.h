#pragma once
// The browser build draws with WebGL 2, which is OpenGL ES 3.0: the renderer
// includes <epoxy/gl.h> on the desktop and gets the ES 3.0 header here. It
// only calls what ES 3.0 has.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
