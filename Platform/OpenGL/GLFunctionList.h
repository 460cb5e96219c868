#pragma once

// The GL 1.x entry points the stand-in exports (OpenGL.h declares them through Mesa's GL/gl.h),
// as X(return type, name, (parameters), (arguments)): those that the drawing code, the tests'
// GL recorder and the GLU functions (linked into the stand-in) call. Each forwards to Mesa's
// function once Mesa is loaded (MesaLibrary.h); a function that code starts to call goes on
// this list, or the link fails.

#define PLATFORM_OPENGL_GL_FUNCTIONS(X)                                                                                \
    X(void, glBegin, (GLenum mode), (mode))                                                                            \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                         \
    X(void, glClear, (GLbitfield mask), (mask))                                                                        \
    X(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha))    \
    X(void, glClearDepth, (GLclampd depth), (depth))                                                                   \
    X(void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue))                                 \
    X(void, glColor3fv, (const GLfloat* v), (v))                                                                       \
    X(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))           \
    X(void, glDepthFunc, (GLenum func), (func))                                                                        \
    X(void, glDisable, (GLenum cap), (cap))                                                                            \
    X(void, glEnable, (GLenum cap), (cap))                                                                             \
    X(void, glEnd, (), ())                                                                                             \
    X(void, glEvalCoord1f, (GLfloat u), (u))                                                                           \
    X(void, glEvalCoord2f, (GLfloat u, GLfloat v), (u, v))                                                             \
    X(void, glEvalMesh1, (GLenum mode, GLint i1, GLint i2), (mode, i1, i2))                                            \
    X(void, glEvalMesh2, (GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2), (mode, i1, i2, j1, j2))                \
    X(void, glEvalPoint1, (GLint i), (i))                                                                              \
    X(void, glEvalPoint2, (GLint i, GLint j), (i, j))                                                                  \
    X(void, glFeedbackBuffer, (GLsizei size, GLenum type, GLfloat * buffer), (size, type, buffer))                     \
    X(void, glFinish, (), ())                                                                                          \
    X(void, glGetDoublev, (GLenum pname, GLdouble * params), (pname, params))                                          \
    X(void, glGetFloatv, (GLenum pname, GLfloat * params), (pname, params))                                            \
    X(void, glGetIntegerv, (GLenum pname, GLint * params), (pname, params))                                            \
    X(const GLubyte*, glGetString, (GLenum name), (name))                                                              \
    X(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint * params),                      \
      (target, level, pname, params))                                                                                  \
    X(void, glHint, (GLenum target, GLenum mode), (target, mode))                                                      \
    X(void, glLoadIdentity, (), ())                                                                                    \
    X(void, glMap1f, (GLenum target, GLfloat u1, GLfloat u2, GLint stride, GLint order, const GLfloat* points),        \
      (target, u1, u2, stride, order, points))                                                                         \
    X(void, glMap2f,                                                                                                   \
      (GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder, GLfloat v1, GLfloat v2, GLint vstride,      \
       GLint vorder, const GLfloat* points),                                                                           \
      (target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points))                                              \
    X(void, glMapGrid1f, (GLint un, GLfloat u1, GLfloat u2), (un, u1, u2))                                             \
    X(void, glMapGrid2d, (GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2),                     \
      (un, u1, u2, vn, v1, v2))                                                                                        \
    X(void, glMapGrid2f, (GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2),                         \
      (un, u1, u2, vn, v1, v2))                                                                                        \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                                       \
    X(void, glMultMatrixd, (const GLdouble* m), (m))                                                                   \
    X(void, glMultMatrixf, (const GLfloat* m), (m))                                                                    \
    X(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz))                                            \
    X(void, glNormal3fv, (const GLfloat* v), (v))                                                                      \
    X(void, glOrtho,                                                                                                   \
      (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val),             \
      (left, right, bottom, top, near_val, far_val))                                                                   \
    X(void, glPassThrough, (GLfloat token), (token))                                                                   \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))                                                \
    X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))                                                   \
    X(void, glPopAttrib, (), ())                                                                                       \
    X(void, glPopMatrix, (), ())                                                                                       \
    X(void, glPushAttrib, (GLbitfield mask), (mask))                                                                   \
    X(void, glPushMatrix, (), ())                                                                                      \
    X(void, glReadPixels,                                                                                              \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid * pixels),                  \
      (x, y, width, height, format, type, pixels))                                                                     \
    X(GLint, glRenderMode, (GLenum mode), (mode))                                                                      \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))                             \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                    \
    X(void, glShadeModel, (GLenum mode), (mode))                                                                       \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))                                                              \
    X(void, glTexImage1D,                                                                                              \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLint border, GLenum format, GLenum type,      \
       const GLvoid* pixels),                                                                                          \
      (target, level, internalFormat, width, border, format, type, pixels))                                            \
    X(void, glTexImage2D,                                                                                              \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,   \
       GLenum type, const GLvoid* pixels),                                                                             \
      (target, level, internalFormat, width, height, border, format, type, pixels))                                    \
    X(void, glTexImage3D,                                                                                              \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLsizei depth, GLint border,   \
       GLenum format, GLenum type, const GLvoid* pixels),                                                              \
      (target, level, internalFormat, width, height, depth, border, format, type, pixels))                             \
    X(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                             \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                                                \
    X(void, glVertex2fv, (const GLfloat* v), (v))                                                                      \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                  \
    X(void, glVertex3fv, (const GLfloat* v), (v))                                                                      \
    X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
