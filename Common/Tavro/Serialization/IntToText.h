#pragma once

namespace Tavro::Core {
class CCharString;
}

namespace Tavro::Serialization {

// The decimal text of value, as every indexed value name is built ("Item3", "param12"):
// plain digits, '-' for negatives, no grouping, in the classic "C" locale whatever the
// process locale is. out is replaced; on a formatting failure it is left unchanged.
// Any thread.
void IntToText(const int& value, Tavro::Core::CCharString& out);

// The same routine under the name the plug-in core and the skin code use.
void ToString(int value, Tavro::Core::CCharString& out);

} // namespace Tavro::Serialization

namespace Tavro::Serialization {

// prefix followed by the decimal text of index ("item" and 3 give "item3"), as the list
// serializers name their elements. Reuses out's buffer, so a loop that keeps one string
// allocates only when a name grows. A null prefix counts as empty.
void MakeIndexedName(const char* prefix, int index, Tavro::Core::CCharString& out);

} // namespace Tavro::Serialization
