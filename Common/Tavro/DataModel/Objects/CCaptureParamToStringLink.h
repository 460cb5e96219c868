#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CParamDataToText.h"
#include "Tavro/DataModel/TBaseCaptureObjectLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// Shows a parameter as text in a string object: the destination takes the source's value
// formatted by the link's own formatter, a CParamDataToText over a copy of the source's
// description ("%.1f", no SI prefixes, "{text_value} {unit}" to begin with).
//
// A change of the formatter's settings, or a new source (whose description the formatter
// then copies), rewrites the text at once, even while the link is disabled or paused, as
// long as both ends are set (not when modify-only).
//
// Behaviour, threads and ownership of the ends as for TBaseCaptureObjectLink. May allocate
// on every write (the text is built, handed over and freed).
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                TICaptureObject<const char*, IConstStringInfo>>
{
public:
    // Either end may be null. The formatter starts with the source's description (the
    // blank one without a source); a new link is disabled and writes nothing.
    CCaptureParamToStringLink(TIConstCaptureObject<float, IConstParamInfo>* source,
                              TICaptureObject<const char*, IConstStringInfo>* destination);
    ~CCaptureParamToStringLink() override;

    // ---- formatting

    // The formatter, for the creator to set its number format, template, SI prefixes and
    // significant digits (each real change rewrites the text). Its description follows the
    // source; setting one directly lasts until the next SetSource.
    CParamDataToText& GetValueToText() { return m_formatter; }
    const CParamDataToText& GetValueToText() const { return m_formatter; }

protected:
    // With both ends: the destination takes the source's value as text.
    void Update() override;
    // The formatter takes a copy of the new source's description, or the blank one; its
    // changed event then rewrites the text.
    void OnSourceChanged() override;

private:
    // Unless modify-only, Update.
    void OnFormatChanged();

    CParamDataToText m_formatter;
    Core::TCommand<CCaptureParamToStringLink> m_formatListener;
};

} // namespace Tavro::DataModel::Objects
