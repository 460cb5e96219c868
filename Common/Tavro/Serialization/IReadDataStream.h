#pragma once

namespace Tavro::Serialization {

class IDeSerialize;

// The reading face of a stream of named values. A name is unique within one stream level;
// nested objects are read from a sub-stream of their own.
//
// Contract kept by every implementation (an implementation documents where it differs):
// - A name that does not exist: false, output untouched.
// - ReadString hands out a NUL-terminated copy made with new char[]; the caller frees it
//   with delete[]. A stored null string reads as true with out = null.
// - ReadData hands out a byte block made with new char[size]; the caller frees it with
//   delete[] static_cast<char*>(out). An empty block reads as true, out = null, size = 0.
// - ReadObject returns what object.DeSerialize returns for the sub-stream stored under
//   the name.
// - A value is read back with the operation of the kind it was written with; what a read
//   of another kind does is the implementation's (the memory object fails, the XML object
//   parses the stored text).
// Names are never null. Reads do not change the stream.
class IReadDataStream
{
public:
    virtual bool ReadBool(const char* name, bool& out) const = 0;
    virtual bool ReadInt(const char* name, int& out) const = 0;
    virtual bool ReadFloat(const char* name, float& out) const = 0;
    virtual bool ReadDouble(const char* name, double& out) const = 0;
    virtual bool ReadString(const char* name, char*& out) const = 0;
    virtual bool ReadData(const char* name, void*& out, int& size) const = 0;
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;

    virtual ~IReadDataStream() {}
};

} // namespace Tavro::Serialization
