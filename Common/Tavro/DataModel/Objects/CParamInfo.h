#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/DataModel/Objects/IParamInfo.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

namespace Tavro::DataModel::Objects {

// The parameter description: the audio filter describes each parameter with one, every
// parameter capture object embeds one, and every axis of a curve or surface is one.
//
// It keeps its texts as plain copies made with array new: a text that was never given
// (null) reads as null, unlike CObjectInfo. Most descriptions are built with "" instead.
//
// The formatter is never null. A description built without one makes its own, owned, from
// the type code given at construction ("%.0f" for 0, 1 and 3, "%.2f" for any other code,
// template "{value}"); a later SetType does not replace it.
//
// Copyable and assignable (both through CopyFrom), so it can be an element of the
// framework's dynamic collections. Default construction gives the blank description used
// throughout the system: type 2, texts "", no formatter (so the default one), range 0 to 0,
// default 0.
//
// One thread at a time; the changed event runs its listeners synchronously on the thread of
// the setter.
class CParamInfo : public virtual IParamInfo
{
public:
    // Texts may be null (they stay null). A null formatter makes the default one, owned
    // whatever the flag says.
    explicit CParamInfo(int type = 2, const char* name = "", const char* unit = "", const char* comment = "",
                        IParamValueToText* formatter = nullptr, bool owned = true, float minValue = 0.0f,
                        float maxValue = 0.0f, float defaultValue = 0.0f);
    // Type, range, default and texts copied; the formatter is an owned clone of the
    // source's.
    explicit CParamInfo(const IConstParamInfo& source);
    CParamInfo(const CParamInfo& source);
    // CopyFrom of the other: fires once.
    CParamInfo& operator=(const CParamInfo& source);
    // Releases the texts, the formatter when owned, and the event.
    ~CParamInfo() override;

    // ---- description

    const char* GetName() const override { return m_name; }
    const char* GetComment() const override { return m_comment; }
    Core::IEventProvider& GetChangedEvent() const override;

    int GetType() const override { return m_type; }
    const char* GetUnit() const override { return m_unit; }
    const IParamValueToText& GetValueToText() const override { return *m_formatter.Get(); }
    float GetMinValue() const override { return m_minValue; }
    float GetDefaultValue() const override { return m_defaultValue; }
    float GetMaxValue() const override { return m_maxValue; }

    // ---- changes

    // Stores and fires only when the code differs.
    void SetType(int type) override;
    // Store a copy (null stores null) and fire on every call. The text may be the one
    // stored (SetName(GetName()) is safe).
    void SetName(const char* name) override;
    void SetUnit(const char* unit) override;
    void SetComment(const char* comment) override;
    // Store and fire only when the value compares unequal to the stored one: an equal value
    // does nothing, and so does NaN as the argument or as the stored value.
    void SetMinValue(float value) override;
    void SetDefaultValue(float value) override;
    void SetMaxValue(float value) override;
    // Destroys an owned old formatter (unless it is the one given), stores the new pointer and
    // flag and fires, without comparing. A null formatter is refused (nothing changes,
    // nothing fires): the description must always have one.
    void SetValueToText(IParamValueToText* formatter, bool owned) override;
    // Comment, default, maximum, minimum, name, type, unit, then an owned clone of the
    // source's formatter; then one firing, also when nothing changed. Copying from itself
    // changes nothing and still fires once.
    void CopyFrom(const IConstParamInfo& source) override;

private:
    int m_type;
    char* m_name;
    char* m_unit;
    char* m_comment;
    float m_minValue;
    float m_maxValue;
    float m_defaultValue;
    Core::TOwnership<IParamValueToText> m_formatter;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Tavro::DataModel::Objects
