#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <cstdint>
#include <string>

namespace Tavro::Audio::DSP {

// The descriptions of a mono filter's outputs, doubled for a stereo pair: entries first ..
// last of the mono vector appear twice, once with " (L)" and once with " (R)" appended to
// their names, in the order
//   M[0 .. first-1], M[first .. last] + " (L)", M[first .. last] + " (R)", M[last+1 .. N-1].
// With first 0 and last -1 (the whole vector) that is every left entry, then every right
// entry: the order in which the stereo wrapper muxes the two filters' values.
//
// Info is the concrete description (CParamInfo, CCurveInfo): constructible from IInfo, with
// SetName and CopyFrom(const IInfo&). Vector is the face the collection implements
// (TIVector<IInfo>). After construction it is an ordinary read-only collection that owns
// copies of the descriptions. Main thread; construction allocates.
template <class Info, class IInfo, class Vector>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<Info, IInfo, Vector>
{
public:
    // last = -1 means the mono vector's last entry. Indices outside the vector are brought
    // into it (first to 0 .. N, last to first - 1 .. N - 1; last = first - 1 doubles
    // nothing), so no element outside the mono vector is ever read.
    TMonoToStereoInfo(const Containers::TIConstVector<IInfo>& mono, int32_t first, int32_t last)
    {
        const int32_t count = mono.GetCount();
        if (last == -1)
            last = count - 1;
        first = first < 0 ? 0 : (first > count ? count : first);
        last = last < first - 1 ? first - 1 : (last > count - 1 ? count - 1 : last);
        m_firstIndex = first;
        m_lastIndex = last;

        const int32_t doubled = last - first + 1;
        auto& vector = this->GetVector();
        vector.SetCount(count + doubled, true);

        int32_t target = 0;
        for (int32_t k = 0; k < first; ++k)
            vector.GetAt(target++).CopyFrom(mono.GetAt(k));
        for (int32_t k = first; k <= last; ++k)
            CopySuffixed(mono.GetAt(k), " (L)", vector.GetAt(target++));
        for (int32_t k = first; k <= last; ++k)
            CopySuffixed(mono.GetAt(k), " (R)", vector.GetAt(target++));
        for (int32_t k = last + 1; k < count; ++k)
            vector.GetAt(target++).CopyFrom(mono.GetAt(k));
    }

    TMonoToStereoInfo(const TMonoToStereoInfo&) = delete;
    TMonoToStereoInfo& operator=(const TMonoToStereoInfo&) = delete;

    ~TMonoToStereoInfo() override {}

    // The doubled range, after bringing the indices into the mono vector.
    int32_t GetFirstIndex() const { return m_firstIndex; }
    int32_t GetLastIndex() const { return m_lastIndex; }

private:
    // A full copy of `source` whose name is followed by `suffix` (a nameless source gives the
    // bare suffix). The description is renamed on a temporary so that `destination` is
    // written once.
    static void CopySuffixed(const IInfo& source, const char* suffix, Info& destination)
    {
        Info renamed(source);
        const char* name = source.GetName();
        std::string text = name != nullptr ? name : "";
        text += suffix;
        renamed.SetName(text.c_str());
        destination.CopyFrom(renamed);
    }

    int32_t m_firstIndex = 0;
    int32_t m_lastIndex = -1;
};

} // namespace Tavro::Audio::DSP
