// Scalar types and the general status codes shared by every platform stand-in.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef float Float32;
typedef double Float64;

// A one-byte truth value: 0 false, anything else true.
typedef unsigned char Boolean;

typedef UInt8 Byte;
typedef unsigned long ByteCount;

// Four characters packed big-end first: 'aufx' == 0x61756678.
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;

// Status of an operation: 0 success, negative a failure.
typedef SInt32 OSStatus;
typedef SInt16 OSErr;

typedef char* Ptr;
typedef Ptr* Handle;

// Status codes are typed constants rather than enumerators, so that codes of different
// groups mix freely in comparisons and conditional expressions.
static const OSStatus noErr = 0;
static const OSStatus unimpErr = -4;     // not implemented
static const OSStatus fnfErr = -43;      // file not found
static const OSStatus paramErr = -50;    // bad argument
static const OSStatus memFullErr = -108; // out of memory
