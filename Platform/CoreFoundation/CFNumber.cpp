/*
 * Implements the two boolean singletons and number objects. A number remembers the type it was
 * created with and stores either an SInt64 (integer types) or a double (float types), read from
 * caller memory as that C type. GetValue converts back to any requested type, clamping or rounding
 * and returning false when something was lost. Equality and hashing work across the two kinds, so
 * 3 and 3.0 compare equal and hash alike, which matters for dictionary keys compared with CFEqual
 * and CFHash.
 */
#include "Platform/CoreFoundation/CFNumber.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

class BooleanObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kBooleanTypeID;

    explicit BooleanObject(bool value) : Object(kTypeID, true), m_value(value) {}

    // True hashes as 1 and false as 0, matching an integer number of the same value.
    CFHashCode Hash() const override { return m_value ? 1 : 0; }
    bool Value() const { return m_value; }

private:
    const bool m_value;
};

// Never destroyed, so that the constants stay usable from any static destructor.
const CFRuntime::Object* TrueObject()
{
    static const BooleanObject* object = new BooleanObject(true);
    return object;
}

const CFRuntime::Object* FalseObject()
{
    static const BooleanObject* object = new BooleanObject(false);
    return object;
}

// Integer types store their value as a 64-bit signed integer, float types as a double.
enum class Kind
{
    kInvalid,
    kInteger,
    kFloat
};

Kind KindOf(CFNumberType type)
{
    switch (type)
    {
    case kCFNumberSInt8Type:
    case kCFNumberSInt16Type:
    case kCFNumberSInt32Type:
    case kCFNumberSInt64Type:
    case kCFNumberCharType:
    case kCFNumberShortType:
    case kCFNumberIntType:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
        return Kind::kInteger;
    case kCFNumberFloat32Type:
    case kCFNumberFloat64Type:
    case kCFNumberFloatType:
    case kCFNumberDoubleType:
    case kCFNumberCGFloatType:
        return Kind::kFloat;
    default:
        return Kind::kInvalid;
    }
}

bool IsSinglePrecision(CFNumberType type)
{
    return type == kCFNumberFloat32Type || type == kCFNumberFloatType;
}

template <class T>
T Read(const void* p)
{
    // Copying through memcpy accepts an unaligned pointer and avoids reading the bytes through a
    // mismatched type.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <class T>
void Write(void* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

// Each case reads exactly the size of that C type. Only integer types reach here, so the default
// serves kCFNumberSInt64Type.
SInt64 ReadInteger(CFNumberType type, const void* p)
{
    switch (type)
    {
    case kCFNumberSInt8Type:
        return Read<SInt8>(p);
    case kCFNumberCharType:
        return Read<signed char>(p);
    case kCFNumberSInt16Type:
        return Read<SInt16>(p);
    case kCFNumberShortType:
        return Read<short>(p);
    case kCFNumberSInt32Type:
        return Read<SInt32>(p);
    case kCFNumberIntType:
        return Read<int>(p);
    case kCFNumberLongType:
        return Read<long>(p);
    case kCFNumberCFIndexType:
        return Read<CFIndex>(p);
    case kCFNumberNSIntegerType:
        return Read<long>(p);
    case kCFNumberLongLongType:
        return Read<long long>(p);
    default:
        return Read<SInt64>(p);
    }
}

// Writes v as an integer of the type; false when it did not fit (the nearest limit is written).
template <class T>
bool WriteClamped(void* p, SInt64 v)
{
    const SInt64 lo = std::numeric_limits<T>::min();
    const SInt64 hi = std::numeric_limits<T>::max();
    // For example, WriteClamped<SInt8>(p, 300) writes 127 and returns false.
    const SInt64 clamped = v < lo ? lo : (v > hi ? hi : v);
    Write<T>(p, static_cast<T>(clamped));
    return clamped == v;
}

bool WriteInteger(CFNumberType type, void* p, SInt64 v)
{
    switch (type)
    {
    case kCFNumberSInt8Type:
        return WriteClamped<SInt8>(p, v);
    case kCFNumberCharType:
        return WriteClamped<signed char>(p, v);
    case kCFNumberSInt16Type:
        return WriteClamped<SInt16>(p, v);
    case kCFNumberShortType:
        return WriteClamped<short>(p, v);
    case kCFNumberSInt32Type:
        return WriteClamped<SInt32>(p, v);
    case kCFNumberIntType:
        return WriteClamped<int>(p, v);
    case kCFNumberLongType:
        return WriteClamped<long>(p, v);
    case kCFNumberCFIndexType:
        return WriteClamped<CFIndex>(p, v);
    case kCFNumberNSIntegerType:
        return WriteClamped<long>(p, v);
    case kCFNumberLongLongType:
        return WriteClamped<long long>(p, v);
    default:
        return WriteClamped<SInt64>(p, v);
    }
}

// The integer nearest to d toward zero, saturated; exact tells whether nothing was lost.
SInt64 DoubleToInteger(double d, bool& exact)
{
    if (std::isnan(d))
    {
        exact = false;
        return 0;
    }
    // 9223372036854775808.0 is 2^63, the first double above SInt64's maximum. The range checks
    // come before the cast because converting an out-of-range double to an integer is undefined
    // behaviour. For example, 1e19 gives the maximum with exact false, 3.7 gives 3 with exact
    // false, and -2.0 gives -2 with exact true.
    if (d >= 9223372036854775808.0)
    {
        exact = false;
        return std::numeric_limits<SInt64>::max();
    }
    if (d < -9223372036854775808.0)
    {
        exact = false;
        return std::numeric_limits<SInt64>::min();
    }
    const SInt64 v = static_cast<SInt64>(d);
    exact = static_cast<double>(v) == d;
    return v;
}

class NumberObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kNumberTypeID;

    NumberObject(CFNumberType type, SInt64 integer, double real)
        : Object(kTypeID, false),
          m_type(type),
          m_isFloat(KindOf(type) == Kind::kFloat),
          m_integer(integer),
          m_real(real)
    {
    }

    bool Equals(const Object& other) const override
    {
        const NumberObject& o = static_cast<const NumberObject&>(other);
        if (!m_isFloat && !o.m_isFloat)
            return m_integer == o.m_integer;
        if (m_isFloat && o.m_isFloat)
            return m_real == o.m_real || (std::isnan(m_real) && std::isnan(o.m_real));
        // In mixed comparisons the double must be integral and in range: 3.0 equals 3, while 3.5
        // and 3 differ because the conversion is inexact.
        const NumberObject& f = m_isFloat ? *this : o;
        const NumberObject& i = m_isFloat ? o : *this;
        bool exact = false;
        const SInt64 v = DoubleToInteger(f.m_real, exact);
        return exact && v == i.m_integer;
    }

    CFHashCode Hash() const override
    {
        // Equal numbers of either kind hash alike: integral values hash as integers.
        SInt64 v = m_integer;
        if (m_isFloat)
        {
            bool exact = false;
            v = DoubleToInteger(m_real, exact);
            // Fractional or out-of-range values hash their bit pattern instead.
            if (!exact)
                return CFRuntime::HashBytes(&m_real, sizeof m_real);
        }
        return static_cast<CFHashCode>(v);
    }

    CFNumberType Type() const { return m_type; }
    bool IsFloat() const { return m_isFloat; }

    bool GetValue(CFNumberType type, void* p) const
    {
        const Kind kind = KindOf(type);
        if (kind == Kind::kInteger)
        {
            if (!m_isFloat)
                return WriteInteger(type, p, m_integer);
            bool exact = false;
            const SInt64 v = DoubleToInteger(m_real, exact);
            // For example, 2.5 read as an int writes 2 and returns false.
            return WriteInteger(type, p, v) && exact;
        }
        const double d = m_isFloat ? m_real : static_cast<double>(m_integer);
        // A 64-bit integer beyond 2^53 may not survive the trip through a double.
        bool exact = true;
        if (!m_isFloat)
            exact = d < 9223372036854775808.0 && static_cast<SInt64>(d) == m_integer;
        if (IsSinglePrecision(type))
        {
            const float f = static_cast<float>(d);
            Write<float>(p, f);
            // For example, 0.1 as a double does not survive the trip to float, so the result is
            // false. A NaN still counts as kept.
            return exact && (static_cast<double>(f) == d || std::isnan(d));
        }
        Write<double>(p, d);
        return exact;
    }

private:
    const CFNumberType m_type;
    const bool m_isFloat;
    const SInt64 m_integer;
    const double m_real;
};

} // namespace

using CFRuntime::As;
using CFRuntime::Ref;

extern "C" {

// Each constant points at a singleton that is created the first time its accessor runs.
const CFBooleanRef kCFBooleanTrue = Ref<CFBooleanRef>(TrueObject());
const CFBooleanRef kCFBooleanFalse = Ref<CFBooleanRef>(FalseObject());

CFTypeID CFBooleanGetTypeID(void)
{
    return BooleanObject::kTypeID;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    const BooleanObject* object = As<BooleanObject>(boolean);
    return object && object->Value();
}

CFTypeID CFNumberGetTypeID(void)
{
    return NumberObject::kTypeID;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr)
{
    const Kind kind = KindOf(theType);
    if (kind == Kind::kInvalid || !valuePtr)
        return nullptr;
    SInt64 integer = 0;
    double real = 0.0;
    if (kind == Kind::kInteger)
        integer = ReadInteger(theType, valuePtr);
    else
        real = IsSinglePrecision(theType) ? static_cast<double>(Read<float>(valuePtr)) : Read<double>(valuePtr);
    // The nothrow form gives a null pointer on allocation failure, so no exception crosses the C
    // interface.
    return Ref<CFNumberRef>(new (std::nothrow) NumberObject(theType, integer, real));
}

CFNumberType CFNumberGetType(CFNumberRef number)
{
    const NumberObject* object = As<NumberObject>(number);
    // 0 is not a valid number type, since the enumerators start at 1.
    return object ? object->Type() : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    const NumberObject* object = As<NumberObject>(number);
    return object && object->IsFloat();
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr)
{
    const NumberObject* object = As<NumberObject>(number);
    if (!object || !valuePtr || KindOf(theType) == Kind::kInvalid)
        return false;
    return object->GetValue(theType, valuePtr);
}

} // extern "C"
