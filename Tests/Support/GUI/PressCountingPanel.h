// A mouse-sensitive light widget, a grey panel of a given size, that counts the left-button
// presses it receives: the widget behind the one under test, to show that clicks pass through.
#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace GUITest {

class CPressCountingPanel : public Tavro::GUI::CLightWidget
{
public:
    explicit CPressCountingPanel(const Tavro::Core::C2DSize& size)
        : m_drawer(Tavro::Graphics::CRGBColor(200, 200, 200), true)
    {
        m_drawer.SetSize(size);
        ConnectToGraphics();
    }
    ~CPressCountingPanel() override { DisconnectFromGraphics(); }

    Tavro::Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    Tavro::GUI::IMouseTarget* GetMouseTarget() override { return &m_target; }

    int Presses() const { return m_target.presses; }

private:
    struct CTarget : Tavro::GUI::CMouseTarget
    {
        void OnLeftButtonDown(const Tavro::GUI::IMouseEvent& event) override
        {
            ++presses;
            CMouseTarget::OnLeftButtonDown(event);
        }
        int presses = 0;
    };

    Tavro::Graphics::CColorDrawer m_drawer;
    CTarget m_target;
};

} // namespace GUITest
