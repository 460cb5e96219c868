/*
 * Forwards text edits and gesture brackets from a text control to the writable string it holds.
 * The control's own capture flag is the guard, so each begin and end reaches the string once.
 */
#include "Tavro/DataModel/Controls/CStringControl.h"

namespace Tavro::DataModel::Controls {

CStringControl::CStringControl(IStringObject& string) : CBaseStringViewer(string), m_string(&string)
{
    SetString(string);
}

CStringControl::~CStringControl() = default;

// ---- editing

void CStringControl::SetValue(const char* text)
{
    m_string->SetValue(text);
}

void CStringControl::BeginCapture()
{
    Core::CCapture& own = GetOwnCapture();
    if (own.IsCaptured())
        return;
    // The control's own capture begins before the string's, and EndCapture mirrors this, so the
    // string's capture always lies inside the control's.
    own.BeginCapture();
    m_string->BeginCapture();
}

void CStringControl::EndCapture()
{
    Core::CCapture& own = GetOwnCapture();
    if (!own.IsCaptured())
        return;
    own.EndCapture();
    m_string->EndCapture();
}

// ---- binding

void CStringControl::Connect(IStringObject* string)
{
    if (string == nullptr)
        return;
    m_string = string;
    SetString(*string);
}

} // namespace Tavro::DataModel::Controls
