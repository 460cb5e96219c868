#pragma once

// The toolkit's thin layer over the windowing framework, free functions taking native objects
// as opaque pointers, by topic: OSXCasts.h, OSXGeometry.h, OSXCursors.h, OSXMessageBoxes.h,
// OSXColorsAndText.h, OSXApplication.h, OSXWindows.h and OSXViews.h. The toolkit includes the
// topics it uses; this header gathers them all for code that reaches into every part of it
// (the toolkit's tests).

#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/OSXCursors.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"
#include "Tavro/GUI/OSX/OSXMessageBoxes.h"
#include "Tavro/GUI/OSX/OSXViews.h"
#include "Tavro/GUI/OSX/OSXWindows.h"
