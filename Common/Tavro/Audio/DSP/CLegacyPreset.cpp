/*
 * Builds and frees a built-in preset whose name and text are heap copies the preset owns and
 * releases in its destructor.
 */
#include "Tavro/Audio/DSP/CLegacyPreset.h"

#include <cstring>

namespace Tavro::Audio::DSP {

namespace {

// Copies a C string with its terminator into a new[] array the caller must delete[]; null in gives
// null out.
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

CLegacyPreset::CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name,
                             const char* text)
    : m_kind(kind),
      m_name(CopyText(name)),
      m_text(CopyText(text)),
      m_values(values)
{
}

CLegacyPreset::CLegacyPreset(const CLegacyPreset& other)
    : ILegacyPreset(),
      m_kind(other.m_kind),
      m_name(CopyText(other.m_name)),
      m_text(CopyText(other.m_text)),
      m_values(other.GetValues())
{
}

// delete[] on null does nothing, so a preset without name or text needs no test.
CLegacyPreset::~CLegacyPreset()
{
    delete[] m_name;
    delete[] m_text;
}

} // namespace Tavro::Audio::DSP
