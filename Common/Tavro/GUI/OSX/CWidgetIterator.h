#pragma once

#include "Tavro/Containers/TIIterator.h"
#include "Tavro/GUI/IWidget.h"

namespace Tavro::GUI {

// The widgets of a native widget's subviews, back to front (the native order). Child i is
// the widget of the subview at i (GetWidgetForView: the owning widget, else an adapter that
// belongs to the toolkit); past either end, or while the widget has no view, there is none
// and the iterator is at its end.
//
// Forward: First, then while not IsEnd use GetCurrent and call Next. Backward: Last, then
// Previous. Reset leaves it at its end until the next First or Last.
//
// The widget is not owned and must outlive the iterator; its subviews must not change while
// the iterator is used. Threads: the widget's thread.
class CWidgetIterator : public virtual Containers::TIIterator<IWidget>
{
public:
    explicit CWidgetIterator(IWidget& widget) : m_widget(&widget) {}
    ~CWidgetIterator() override = default;

    CWidgetIterator(const CWidgetIterator&) = delete;
    CWidgetIterator& operator=(const CWidgetIterator&) = delete;

    // ---- TIIterator

    // No current child.
    bool IsEnd() const override;
    // Forgets the current child.
    void Reset() override;
    // Child 0.
    void First() override;
    // The child after the current index.
    void Next() override;
    // The current child; only while not IsEnd.
    const IWidget& GetCurrent() const override;
    IWidget& GetCurrent() override;

    // ---- backward

    // The last child (none without a view).
    void Last();
    // The child before the current index.
    void Previous();

private:
    // Child i, or null.
    IWidget* GetChild(int index) const;

    IWidget* m_widget;
    IWidget* m_current = nullptr;
    int m_index = -1;
};

} // namespace Tavro::GUI
