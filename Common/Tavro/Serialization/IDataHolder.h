#pragma once

#include "Tavro/Serialization/IConstDataHolder.h"

namespace Tavro::Serialization {

class ISerialize;

// Write access to one typed value: every setter replaces the value and its kind.
class IDataHolder : public virtual IConstDataHolder
{
public:
    ~IDataHolder() override {}

    virtual bool SetBool(const bool& value) = 0;
    virtual bool SetInt(const int& value) = 0;
    virtual bool SetFloat(const float& value) = 0;
    virtual bool SetDouble(const double& value) = 0;
    // The text is copied with its NUL; null stores a string value without bytes.
    virtual bool SetString(const char* text) = 0;
    // The bytes are copied; bytes may be null when size is 0.
    virtual bool SetData(const void* bytes, int size) = 0;
    // The object writes itself into a new memory object that the holder keeps.
    virtual bool SetObject(const ISerialize& object) = 0;
};

} // namespace Tavro::Serialization
