#pragma once

// Containers::ICount lives in Core's folder (Tavro/Core/ICount.h), below both the containers and
// Core's tables that implement it.
#include "Tavro/Core/ICount.h"
