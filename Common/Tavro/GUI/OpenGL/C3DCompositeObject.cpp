/*
 * Empty DrawContent: drawing a composite only positions it and draws its children.
 */
#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"

namespace Tavro::GUI::OpenGL {

void C3DCompositeObject::DrawContent()
{
}

} // namespace Tavro::GUI::OpenGL
