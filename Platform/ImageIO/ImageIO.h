// ImageIO stand-in: the whole library.
#pragma once

#include "Platform/ImageIO/CGImageSource.h"
