// The builder fixture with what the element tests of the parameter, text, image, tooltip and
// pad elements share: the widget an element built, its size after the layout, the log as text,
// and gtest names for table rows.
#pragma once

#include "SkinUIBuilderFixture.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace SkinUITest {

// A table row's name as a gtest name: every character but letters and digits becomes '_'.
inline std::string RowName(const char* text)
{
    std::string name = text;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class SkinUIElements : public SkinUIBuilder
{
protected:
    // The light widget the element with that id built, as TWidget (throws otherwise).
    template <class TWidget>
    TWidget& Widget(const std::string& id)
    {
        auto* widget = dynamic_cast<TWidget*>(m_built[id].widget);
        if (widget == nullptr)
            throw std::runtime_error("no such widget: " + id);
        return *widget;
    }

    // The size of the element's widget after the layout: its drawer's for a light widget, the
    // native widget's otherwise.
    Tavro::Core::C2DSize SizeOf(const std::string& id)
    {
        const SBuilt& built = m_built[id];
        if (built.widget != nullptr && built.widget->GetGraphics() != nullptr)
            return built.widget->GetGraphics()->GetSize();
        return built.native != nullptr ? built.native->GetSize() : Tavro::Core::C2DSize(-1, -1);
    }

    // The log entries of one kind, one a line.
    std::string Log(int kind)
    {
        std::vector<std::string> texts = Entries(kind);
        return GUITest::Joined(texts);
    }
    bool Logged(int kind, const std::string& text)
    {
        const std::vector<std::string> texts = Entries(kind);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

} // namespace SkinUITest
