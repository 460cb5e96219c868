// Core Text stand-in: the whole library.
#pragma once

#include "Platform/CoreText/CTExtension.h"
#include "Platform/CoreText/CTFont.h"
#include "Platform/CoreText/CTLine.h"
#include "Platform/CoreText/CTStringAttributes.h"
