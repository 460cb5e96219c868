#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::GUI::OpenGL {

// An object of a 3-D view: visibility, opacity, a position in its parent, its drawing in
// immediate-mode OpenGL, owned children and a redraw event. The objects of a view form a tree
// whose root the view owns; the view draws the tree as its scene and redraws whenever the root
// fires its redraw event.
//
// Threads: the GUI thread; no lock. Draw runs only while the view's GL context is current.
class I3DObject
{
public:
    // Shows or hides the object together with its subtree.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;

    // The opacity of the object's own drawing, 1 = opaque.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;

    // The translation of the object and its children, in the coordinates of its parent:
    // xyz holds x, y and z.
    virtual void SetPosition(const float xyz[3]) = 0;

    // Draws the object and its visible children with the current GL matrices, leaving the
    // matrices as it found them. The object's own visibility is the caller's to test.
    virtual void Draw() = 0;

    // Adds a child, which this object owns from then on and deletes with itself. A child is
    // added once, to one parent.
    virtual void AddChild(I3DObject* child) = 0;

    // Fired when the object needs to be drawn again. The provider lives as long as the object.
    virtual Core::IEventProvider& GetRedrawEvent() = 0;

    // Deletes the children too.
    virtual ~I3DObject() = default;
};

} // namespace Tavro::GUI::OpenGL
