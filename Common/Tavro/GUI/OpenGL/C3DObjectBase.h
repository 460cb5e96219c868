#pragma once

#include <memory>
#include <vector>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/OpenGL/I3DObject.h"

namespace Tavro::GUI::OpenGL {

// Everything of a 3-D object but its own geometry, which a derived class draws in
// DrawContent. Built visible, opaque (1), at (0, 0, 0), without children.
//
// Redraw requests travel up the tree: every child's redraw event runs its parent's
// RequestRedraw, which fires the parent's own event only while the parent is visible, so a
// hidden object stops the requests of its subtree. Derived objects call RequestRedraw whenever
// the data they show changes.
//
// Draw pushes the model-view matrix, translates by the position, draws the content and then
// each visible child in the order they were added (depth first, each inside the translations
// of all its ancestors), and pops the matrix. It expects GL_MODELVIEW to be the current matrix
// mode (as the view leaves it).
//
// Ownership: the children, deleted with the object after their redraw events are let go of.
// Threads: the GUI thread; no lock.
class C3DObjectBase : public virtual I3DObject
{
public:
    C3DObjectBase();
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;
    // Detaches from each child's redraw event, then deletes that child; fires nothing.
    ~C3DObjectBase() override;

    // ---- state

    // On a change stores the flag and fires the redraw event, for a hide as well as a show.
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    // On a change stores the opacity and, when the object is visible, fires the redraw event.
    // NaN is never a change.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    // Stores the three values without comparing and always fires the redraw event, also while
    // the object is hidden (a visible parent passes it on). A null array changes nothing.
    void SetPosition(const float xyz[3]) override;

    // ---- drawing

    void Draw() override;

    // ---- children

    // Listens to the child's redraw event, appends the child (drawn after the earlier ones) and
    // always fires the redraw event, also while the object is hidden. A null child adds
    // nothing and fires nothing.
    void AddChild(I3DObject* child) override;

    // ---- notifications

    Core::IEventProvider& GetRedrawEvent() override;
    // Fires the redraw event when the object is visible; nothing otherwise.
    void RequestRedraw();

protected:
    // Draws the object's own geometry in its local coordinates (the position already applied),
    // with the view's context current. Reads GetOpacity() for its colours.
    virtual void DrawContent() = 0;

private:
    Core::TCommand<C3DObjectBase> m_requestRedraw;
    float m_opacity = 1.0f;
    bool m_visible = true;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    Core::CEventProvider m_redrawEvent;
    std::vector<std::unique_ptr<I3DObject>> m_children;
};

} // namespace Tavro::GUI::OpenGL
