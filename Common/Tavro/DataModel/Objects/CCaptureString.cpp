/*
 * Implements the settable captured text. SetValue compares the new text with the stored one and,
 * only on a change, stores it through the overridable StoreValue before notifying.
 */
#include "Tavro/DataModel/Objects/CCaptureString.h"

namespace Tavro::DataModel::Objects {

CCaptureString::CCaptureString() = default;

CCaptureString::~CCaptureString() = default;

void CCaptureString::SetValue(const char* text)
{
    if (GetText().Equals(text))
        return;
    StoreValue(text);
    NotifyValueChanged();
}

void CCaptureString::StoreValue(const char* text)
{
    GetText().Assign(text);
}

void CCaptureString::BeginCapture()
{
    BeginCaptureEdge();
}

void CCaptureString::EndCapture()
{
    EndCaptureEdge();
}

} // namespace Tavro::DataModel::Objects
