#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/OpenGL/COpenGLWidget.h"

namespace Tavro::GUI::OpenGL {

class I3DObject;

// An OpenGL view of a tree of 3-D objects: it owns the root object, draws it as its scene
// through the camera of COpenGLWidget (when the root is visible) and invalidates the view
// whenever the root fires its redraw event, so that any object of the tree asking to be drawn
// again reaches the next display pass.
//
// Ownership: the root object (and through it the whole tree), deleted with the viewer after
// the viewer stopped listening to it. A null root is allowed: the viewer then shows an empty
// scene.
// Threads: the GUI thread; no lock.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    // Takes the object (owned) and listens to its redraw event.
    explicit CGUI3DObjectViewer(I3DObject* object);
    // Stops listening, deletes the object, then the widget's destruction.
    ~CGUI3DObjectViewer() override;

protected:
    // The object's Draw when it is visible.
    void DrawScene() override;

private:
    void OnObjectRedraw();

    I3DObject* m_object;
    Core::TCommand<CGUI3DObjectViewer> m_redrawCommand;
};

} // namespace Tavro::GUI::OpenGL
