#pragma once

#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/ILegacyPreset.h"

namespace Tavro::Audio::DSP {

// A built-in preset: kind, name, text and values, all private copies. Immutable after
// construction. Built on the main thread (allocates); read from any thread.
class CLegacyPreset : public ILegacyPreset
{
public:
    // values: copied value by value; name and text: copied when given, null stays null.
    CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name, const char* text);
    // Kind, a copy of the other's values, copies of name and text.
    CLegacyPreset(const CLegacyPreset& other);
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;

    int GetKind() const override { return m_kind; }
    const char* GetName() const override { return m_name; }
    const char* GetText() const override { return m_text; }
    const Containers::TIConstValueVector<float>& GetValues() const override { return m_values; }

    // Frees name and text and destroys the values.
    ~CLegacyPreset() override;

private:
    int32_t m_kind;
    char* m_name;
    char* m_text;
    CParamsValues m_values;
};

} // namespace Tavro::Audio::DSP
