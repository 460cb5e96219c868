/*
 * Implements the state, drawing and redraw propagation shared by all 3-D objects. Setters store a
 * value and fire the redraw event. AddChild hooks this object's m_requestRedraw command onto each
 * child's event, and Draw wraps the content and the visible children in one pushed matrix.
 */
#include "Tavro/GUI/OpenGL/C3DObjectBase.h"

#include <cmath>

#include "Platform/OpenGL/OpenGL.h"

namespace Tavro::GUI::OpenGL {

// Binds this object's RequestRedraw into a command that can be registered as a listener on each
// child's redraw event.
C3DObjectBase::C3DObjectBase() : m_requestRedraw(this, &C3DObjectBase::RequestRedraw)
{
}

C3DObjectBase::~C3DObjectBase()
{
    // Let go of each child's event before deleting the child, so nothing the child fires on
    // its way out reaches this half-destroyed parent.
    for (std::unique_ptr<I3DObject>& child : m_children)
    {
        child->GetRedrawEvent().DetachListener(&m_requestRedraw);
        child.reset();
    }
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_visible)
    {
        return;
    }
    m_visible = visible;
    m_redrawEvent.Notify();
}

bool C3DObjectBase::IsVisible() const
{
    return m_visible;
}

void C3DObjectBase::SetOpacity(float opacity)
{
    // NaN never equals itself, so without the isnan test every NaN would count as a change.
    if (std::isnan(opacity) || opacity == m_opacity)
    {
        return;
    }
    m_opacity = opacity;
    // Goes through RequestRedraw rather than Notify, so changing a hidden object's opacity fires
    // nothing, unlike SetVisible and SetPosition.
    RequestRedraw();
}

float C3DObjectBase::GetOpacity() const
{
    return m_opacity;
}

void C3DObjectBase::SetPosition(const float xyz[3])
{
    if (xyz == nullptr)
    {
        return;
    }
    m_x = xyz[0];
    m_y = xyz[1];
    m_z = xyz[2];
    m_redrawEvent.Notify();
}

void C3DObjectBase::Draw()
{
    // The push and pop keep this object's translation out of its siblings' drawing while passing
    // it on to its own children.
    glPushMatrix();
    glTranslatef(m_x, m_y, m_z);
    DrawContent();
    for (const std::unique_ptr<I3DObject>& child : m_children)
    {
        if (child->IsVisible())
        {
            child->Draw();
        }
    }
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child)
{
    if (child == nullptr)
    {
        return;
    }
    child->GetRedrawEvent().AddListener(&m_requestRedraw);
    // The raw pointer is wrapped in a unique_ptr, so from here on the parent owns and deletes the
    // child.
    m_children.emplace_back(child);
    m_redrawEvent.Notify();
}

Core::IEventProvider& C3DObjectBase::GetRedrawEvent()
{
    return m_redrawEvent;
}

void C3DObjectBase::RequestRedraw()
{
    if (m_visible)
    {
        m_redrawEvent.Notify();
    }
}

} // namespace Tavro::GUI::OpenGL
