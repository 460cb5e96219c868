#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/Core/IDisconnect.h"

namespace Tavro::Core {
class ICommand;
}
namespace Tavro::GUI {
class IChildCreate;
class ILightWidget;
} // namespace Tavro::GUI
namespace Tavro::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Tavro::Layout

namespace Tavro::SkinEngine {

class ISkinModel;

// The record of one built skin (or of one collection item of a skin): the widgets, light
// widgets, root layout cells, table rows, loaded fonts and disconnect commands the element
// handlers made, the edited controls whose gestures count as gestures of the whole skin, the
// refresh priority and the skin model the widgets are bound to.
//
// The Add operations only append (a null entry is kept and skipped by every walk; the same
// pointer may be added twice). Ownership: widgets, light widgets, root cells and disconnect
// commands are owned from the moment they are added; table rows belong to their tables,
// capture sources to whoever added them.
//
// Capture: the record is captured while any of its sources is; it begins one capture when
// the first source begins and ends it when the last captured source ends or is removed.
//
// GUI thread only; no lock.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
    ~ISkinUI() override = default;

    // A copy of the path is kept; the font file is unloaded when the record is cleared.
    virtual void AddLoadedFont(const char* path) = 0;
    // A native widget or a tooltip window, as its creation face.
    virtual void AddWidget(GUI::IChildCreate* widget) = 0;
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    // The window's root cell, or a cell a collection item attached to the enclosing layout.
    virtual void AddRootCell(Layout::ILayoutCell* cell) = 0;
    // A row of a table; the table keeps it, the record only removes it when cleared.
    virtual void AddTableCell(Layout::ITableLayoutRow* row) = 0;
    // A command that binds a widget back to the model's placeholder; run once by Disconnect.
    virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
    // Starts following the source's captures. The source must stay alive until it is removed
    // or the record is cleared.
    virtual void AddCaptureSource(Core::IConstCapture* source) = 0;
    // Stops following every entry of the source (nothing when it was never added). Captures
    // the source had begun and not ended are ended for the record: when none is left, the
    // record's capture ends.
    virtual void RemoveCaptureSource(Core::IConstCapture* source) = 0;

    // 0 none, 1 normal, 2 high. Only stored here.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;

    // The skin model of the record, never null.
    virtual ISkinModel* GetModel() = 0;

    // Lets go of every model object while the widgets still exist: disposes the model,
    // deactivates and detaches the root cells, detaches the light widgets, then runs and
    // deletes the disconnect commands in the order they were added.
    void Disconnect() override = 0;
};

} // namespace Tavro::SkinEngine
