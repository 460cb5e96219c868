#pragma once

#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

namespace Tavro::DataModel::Objects {

// A string capture object whose text is a ";"-separated list of labels. Whenever its text
// really changes it rebuilds the enumeration formatter of one parameter description, so
// the parameter shows the labels of the current text starting at its minimum. The skin
// model makes one for each enumeration parameter.
//
// The target borrows the builder's formatter: the builder must outlive the target's use of
// it. Main thread.
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    // The target is not owned. Nothing is given to it before the first text.
    explicit CParamTextEnumValueBuilderString(CParamInfo& target);
    ~CParamTextEnumValueBuilderString() override;

protected:
    // Stores the text, rebuilds the labels with the first value read from the target's
    // minimum (rounded half up, truncated toward zero; the most negative int when out of
    // range) and hands the formatter to the target, not owned, which fires the target's
    // changed event.
    void StoreValue(const char* text) override;

private:
    CEnumToText m_enumToText;
    CParamInfo* m_target;
};

} // namespace Tavro::DataModel::Objects
