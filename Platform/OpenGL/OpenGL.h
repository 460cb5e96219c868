#pragma once

// What code drawing with OpenGL includes: the pixel format and context classes (NSOpenGL.h)
// and Mesa's GL 1.x and GLU declarations.

#include "Platform/OpenGL/NSOpenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>
