#pragma once

namespace Tavro::DataModel::Controls {
class IParamControl;
} // namespace Tavro::DataModel::Controls

namespace Tavro::DataModel::GUIWidgets {

// The gesture one input handler holds on a parameter control. Begin opens a gesture only when
// the control holds none (a drag, a key or the fine-edit dialog may already hold one); End
// closes only a gesture this object opened. So a key or a wheel step during a drag neither ends
// the drag's gesture nor opens a second one, and every gesture ends exactly once, by the handler
// that began it. The destructor ends a gesture still open (its widget went away mid-gesture).
//
// The control is not owned and must outlive this object. Main thread; no lock.
class CParamGesture
{
public:
    explicit CParamGesture(Controls::IParamControl& control) : m_control(control) {}
    ~CParamGesture() { End(); }

    CParamGesture(const CParamGesture&) = delete;
    CParamGesture& operator=(const CParamGesture&) = delete;

    void Begin();
    void End();
    bool IsOpen() const { return m_open; }

private:
    Controls::IParamControl& m_control;
    bool m_open = false;
};

} // namespace Tavro::DataModel::GUIWidgets
