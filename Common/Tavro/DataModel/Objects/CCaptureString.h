#pragma once

#include "Tavro/DataModel/Objects/CConstCaptureString.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// A described text that can be set and captured. SetValue fires only when the text really
// changes; derived classes react to each such change by overriding StoreValue.
//
// Not locked: every event fires synchronously on the caller's thread.
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<const char*, IConstStringInfo>
{
public:
    // Empty description, empty text, free.
    CCaptureString();
    ~CCaptureString() override;

    // When the text differs from the stored one (null compares as ""), StoreValue with it,
    // then the value-changed event; an equal text does nothing. The text may be the one
    // stored.
    void SetValue(const char* text) override;

    // Only the edges fire: begin when free, end when captured.
    void BeginCapture() override;
    void EndCapture() override;

protected:
    // Stores the text (null stores "") without firing. Called by SetValue for every
    // effective change, before the value-changed event; an override calls this one first.
    virtual void StoreValue(const char* text);
};

} // namespace Tavro::DataModel::Objects
