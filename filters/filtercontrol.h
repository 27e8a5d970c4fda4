#pragma once
// The slot bar's commands of the main window: applying and removing a slot by its button, the
// search-result mode, the jump to a slot's next match and the resets of the result. The scans
// run behind the wait window with progress; input to every window is held back meanwhile, so
// no second scan starts inside a running one.
#include "sharedforms/datadefs.h"
#include "filters/scanworkers.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;
class TFilterHost;
class TFilterResult_Form;
class TMyColorButton;

namespace filters {
class FilterScans;
}

// The filter result holds an area copied there by the area processing.
extern bool AreaInFilterResult;

// The button border after a scan without a hit, and of a released slot.
constexpr platform::ColorRef SlotBorderNoHit = 0x0000FF;
constexpr platform::ColorRef SlotBorderFrozen = 0xFF0000;
constexpr platform::ColorRef SlotBorderApplied = 0x38DF00;

class TFilterControl : public QObject
{
    Q_OBJECT
public:
    TFilterControl(TFilterHost &Host, TFilterResult_Form &ResultForm, QObject *parent = nullptr);
    ~TFilterControl() override;

    // Connects the fifteen slot buttons and the search-result button of the host's bar.
    void AttachSlotButtons();

    void Sel_CBClick(int Slot);
    // Right button: JumpToSlotMatch, backward with Shift; other buttons do nothing.
    void SlotButtonMouseDown(int Slot, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void ApplyFilterSlot(int Slot, bool Down);
    void ScanFilterMode(int Slot, bool Down, std::int32_t StartLine);
    // The applied slots over the lines a reload added, from StartLine on; false when no slot is
    // applied (nothing was scanned).
    bool ScanNewLines(std::int32_t StartLine);
    // A reload shows the lines from FirstLine on again, whole: they leave the results and the
    // slot counts before their records go.
    void ForgetReplacedLines(std::int32_t FirstLine);
    void ScanSearchMode(int Slot, bool Down);
    void RemoveSlotFromResult(int Slot);
    // Takes the slot out and applies it again after its definition changed, keeping the result
    // grid on the same line where it can, then saves the slots.
    void ReapplyFilterSlot(int Slot);
    void RecountFilterHits();
    void JumpToSlotMatch(int Slot, bool Backward);
    void SearchResult_CBClick();
    // The result half of the main window's ResetMatchBits and ClearFilterResult.
    void ClearFilterResult();
    void ResultWindowReset();

    bool SearchMode() const;
    bool Scanning() const { return m_scanning; }
    // What the scans report their progress to.
    const filters::ScanControl &Control() const { return m_control; }
    std::int32_t LineBeforeApply = 0;

private:
    TMyColorButton *button(int Slot) const;
    bool buttonDown(int Slot) const;
    void setButtonDown(TMyColorButton *Button, bool Down);
    std::uint32_t buttonsDownMask() const;
    void syncResultColumnWidth();
    // The engine over the shared globals, reporting progress to the wait window.
    filters::FilterScans scans();
    // Opens the wait window with the gauge's maximum, or in text mode (Total < 0).
    void openWait(std::int64_t Total);

    TFilterHost &m_host;
    QPointer<TFilterResult_Form> m_result;
    filters::ScanControl m_control;
    bool m_scanning = false;
};
