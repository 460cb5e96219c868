// Pins the fonts of text tests to the DejaVu faces, so that measurements and pictures never
// depend on the machine's font set. Header-only; a test that uses it links PlatformCoreText.
#pragma once

#include "Platform/CoreText/CTExtension.h"

#include <gtest/gtest.h>

namespace Tavro::Test {

// Where Debian's fonts-dejavu-core and fonts-dejavu-extra put the faces.
inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// Call at the start of every test that measures or draws text (pins once per process).
inline ::testing::AssertionResult PinFonts()
{
    static const bool pinned = CTFontManagerUseOnlyFontsInFolder(kDejaVuFolder);
    if (pinned)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no fonts in " << kDejaVuFolder
                                         << " (install fonts-dejavu-core and fonts-dejavu-extra)";
}

} // namespace Tavro::Test
