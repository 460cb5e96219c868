/*
 * Connects a root 3-D object to the OpenGL widget. The root's redraw event invalidates the view,
 * and DrawScene draws the root inside the widget's camera transform.
 */
#include "Tavro/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/GUI/OpenGL/I3DObject.h"

namespace Tavro::GUI::OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* object)
    : m_object(object),
      m_redrawCommand(this, &CGUI3DObjectViewer::OnObjectRedraw)
{
    if (m_object != nullptr)
        m_object->GetRedrawEvent().AddListener(&m_redrawCommand);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    if (m_object != nullptr)
    {
        // Detaching before the delete keeps the dying tree's notifications from reaching this
        // viewer.
        m_object->GetRedrawEvent().DetachListener(&m_redrawCommand);
        delete m_object;
        m_object = nullptr;
    }
}

void CGUI3DObjectViewer::DrawScene()
{
    if (m_object != nullptr && m_object->IsVisible())
        m_object->Draw();
}

void CGUI3DObjectViewer::OnObjectRedraw()
{
    // Only marks the view for the next display pass; nothing is drawn here.
    Invalidate();
}

} // namespace Tavro::GUI::OpenGL
