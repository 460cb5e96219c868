#pragma once

namespace Tavro::Serialization {

// Base64 of the raw-data values of the XML data object: the standard alphabet
// ("A-Z a-z 0-9 + /"), "=" padding, no line breaks. Any thread.

// A new[] NUL-terminated text of 4 characters per started group of 3 bytes; the caller frees
// it with delete[]. Zero bytes (or a null block) give the empty text.
char* Base64Encode(const void* bytes, int size);

// Decodes text into a new char[] block that the caller frees with
// delete[] static_cast<char*>(block); size receives its byte count.
// - null text, or a length that is not a multiple of 4: null, size untouched;
// - the empty text: an empty block (not null) and size 0;
// - each group of 4 characters gives 3 bytes, one less when its fourth character is "=",
//   one less again when its third is "=" too; "=" counts in every group, not only the last;
// - lenient: a character outside the alphabet decodes as 63 (all six bits set), a "=" that
//   does not end the group decodes as 0.
void* Base64Decode(const char* text, int& size);

} // namespace Tavro::Serialization
