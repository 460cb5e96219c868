// Core Graphics stand-in: the whole library.
#pragma once

#include "Platform/CoreGraphics/CGBitmapContext.h"
#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGLayer.h"
