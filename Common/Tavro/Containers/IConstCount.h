#pragma once

// Containers::IConstCount lives in Core's folder (Tavro/Core/IConstCount.h), below both the containers and
// Core's tables that implement it.
#include "Tavro/Core/IConstCount.h"
