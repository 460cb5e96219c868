/*
 * Walks the widgets of a view's subviews by index. First, Next, Last and Previous only move
 * m_index and then call GetChild, which reads the subview list afresh inside its own autorelease
 * pool, so no native array is kept between calls. An index outside 0..count-1, or a widget without
 * a view, yields null, and IsEnd then reports the end.
 */
#include "Tavro/GUI/OSX/CWidgetIterator.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/OSXCasts.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

namespace {

// The subviews of a view (an autoreleased array: the caller holds a pool); nil for nil.
id Subviews(id view)
{
    return view != nullptr ? Send<id>(view, sel_registerName("subviews")) : nil;
}

int SubviewCount(id subviews)
{
    return subviews != nullptr ? static_cast<int>(Send<NSUInteger>(subviews, sel_registerName("count"))) : 0;
}

} // namespace

bool CWidgetIterator::IsEnd() const
{
    return m_current == nullptr;
}

void CWidgetIterator::Reset()
{
    m_current = nullptr;
}

void CWidgetIterator::First()
{
    m_index = 0;
    m_current = GetChild(m_index);
}

void CWidgetIterator::Next()
{
    ++m_index;
    m_current = GetChild(m_index);
}

const IWidget& CWidgetIterator::GetCurrent() const
{
    return *m_current;
}

IWidget& CWidgetIterator::GetCurrent()
{
    return *m_current;
}

void CWidgetIterator::Last()
{
    CScopedAutoreleasePool pool;
    id view = static_cast<id>(OSXGUIUtils::AsView(m_widget->GetNativeHandle()));
    // With three subviews the index becomes 2. With none, or without a view, it becomes -1, so
    // GetChild returns null and the iterator is at its end.
    m_index = view != nullptr ? SubviewCount(Subviews(view)) - 1 : -1;
    m_current = GetChild(m_index);
}

void CWidgetIterator::Previous()
{
    --m_index;
    m_current = GetChild(m_index);
}

IWidget* CWidgetIterator::GetChild(int index) const
{
    CScopedAutoreleasePool pool;
    id view = static_cast<id>(OSXGUIUtils::AsView(m_widget->GetNativeHandle()));
    // A negative index, such as Previous from child 0 or Last on an empty view, returns here
    // before any native message is sent.
    if (view == nullptr || index < 0)
        return nullptr;
    id subviews = Subviews(view);
    if (index >= SubviewCount(subviews))
        return nullptr;
    return GetWidgetForView(
        Send<id, NSUInteger>(subviews, sel_registerName("objectAtIndex:"), static_cast<NSUInteger>(index)));
}

} // namespace Tavro::GUI
