#pragma once

#include "Tavro/GUI/OpenGL/C3DObjectBase.h"

namespace Tavro::GUI::OpenGL {

// A 3-D object that draws nothing of its own and only holds children: the root of a 3-D view,
// to which each object of the view is added. Threads: the GUI thread.
class C3DCompositeObject : public C3DObjectBase
{
public:
    C3DCompositeObject() = default;
    ~C3DCompositeObject() override = default;

protected:
    void DrawContent() override;
};

} // namespace Tavro::GUI::OpenGL
