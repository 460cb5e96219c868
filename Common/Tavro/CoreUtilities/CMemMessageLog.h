#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CExpGrowthStrategy.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"

#include <cstdint>

namespace Tavro::CoreUtilities {

// Keeps the messages of one task in memory, in logging order, so that the caller can count
// the errors afterwards, show a report and clear the log. Levels are compared unsigned with
// the threshold, so a negative level passed through a signed type is a huge level.
// One thread at a time.
class CMemMessageLog : public Tavro::Core::IMessageLog
{
public:
    // One logged message.
    struct CEntry
    {
        int32_t kind = 0;
        Tavro::Core::CCharString text;
        uint32_t level = 0;
    };

    // Empty. The default threshold, all ones, keeps every message.
    explicit CMemMessageLog(uint32_t threshold = 0xFFFFFFFFu) : m_threshold(threshold) {}
    ~CMemMessageLog() override = default;

    CMemMessageLog(const CMemMessageLog&) = delete;
    CMemMessageLog& operator=(const CMemMessageLog&) = delete;

    // Appends {kind, copy of text, level} when level <= threshold; otherwise nothing.
    // May allocate.
    void Log(int32_t kind, const char* text, uint32_t level) override;

    // Removes every entry.
    virtual void Clear();
    // Removes every entry of that kind; the others keep their order.
    virtual void RemoveKind(int32_t kind);
    // The number of entries whose level <= threshold.
    virtual int32_t Count() const;
    // The number of entries of that kind whose level <= threshold.
    virtual int32_t CountKind(int32_t kind) const;

    // ------------------------------------------------------------------------------------
    // Reading the entries for a report, in logging order: 0 <= index < GetEntryCount().
    int32_t GetEntryCount() const { return m_entries.GetCount(); }
    const CEntry& GetEntry(int32_t index) const { return m_entries.GetAt(index); }
    uint32_t GetThreshold() const { return m_threshold; }

private:
    uint32_t m_threshold;
    Tavro::Core::TDynamicVector<CEntry, Tavro::Core::CExpGrowthStrategy, Tavro::Core::TEqualOperatorCopier<CEntry>>
        m_entries;
};

} // namespace Tavro::CoreUtilities
