#pragma once

namespace Tavro::Serialization {

class IDeSerialize;

// Read access to one typed value. Every getter succeeds only for the kind that was stored:
// there is no conversion. A failed getter leaves its output untouched.
class IConstDataHolder
{
public:
    virtual bool GetBool(bool& out) const = 0;
    virtual bool GetInt(int& out) const = 0;
    virtual bool GetFloat(float& out) const = 0;
    virtual bool GetDouble(double& out) const = 0;
    // out: a new char[] copy with its NUL (caller frees with delete[]), or null for a stored
    // null string.
    virtual bool GetString(char*& out) const = 0;
    // out: a new char[size] copy (caller frees with delete[]), or null and size 0.
    virtual bool GetData(void*& out, int& size) const = 0;
    // Lets the object read itself from the stored object value; returns its result.
    virtual bool GetObject(IDeSerialize& object) const = 0;

    virtual ~IConstDataHolder() {}
};

} // namespace Tavro::Serialization
