#pragma once

namespace Tavro::Serialization {

class ISerialize;

// The writing face of a stream of named values.
//
// Contract kept by every implementation:
// - Every write first removes an existing value of the same name: the last write wins and
//   a name holds one value.
// - WriteString and WriteData copy what they are given; the caller keeps its buffers.
//   A null text is a valid string value (it reads back as null); data may be null when
//   size is 0.
// - WriteObject returns what object.Serialize returns for the sub-stream made under the
//   name.
class IWriteDataStream
{
public:
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    virtual bool WriteInt(const char* name, const int& value) = 0;
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    virtual bool WriteString(const char* name, const char* text) = 0;
    virtual bool WriteData(const char* name, const void* bytes, int size) = 0;
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;

    virtual ~IWriteDataStream() {}
};

} // namespace Tavro::Serialization
