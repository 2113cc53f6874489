#pragma once
// The one way the shared renderers reach GL: GLEW's OpenGL 3.3 core on the
// desktop, OpenGL ES 3.0 (WebGL2) in the browser. Both speak the subset
// the renderers use.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
