#pragma once
// What the filter windows and the slot controller need of the main window. The main window
// implements it; the filter units never include the main window, so they build and test alone.
#include <QString>

#include <cstdint>

class QKeyEvent;
class QTabWidget;
class QWidget;
class TMyColorButton;

namespace platform {
class VirtualGrid;
}

class TFilterHost
{
public:
    virtual ~TFilterHost() = default;

    // The main window: anchor of the wait window and receiver of the filter messages.
    virtual QWidget *HostWindow() = 0;
    virtual platform::VirtualGrid *MainGrid() = 0;
    // The page control that the filter result window docks into.
    virtual QTabWidget *FilterPageControl() = 0;
    virtual bool AppClosing() const = 0;

    // Scrolls the grid so that its current row stands about in the middle, then clicks it.
    virtual void CenterGridRow(platform::VirtualGrid *Grid) = 0;
    // The line editor shows the current line of the result grid (FromFilterGrid) or main grid.
    virtual void ShowCurrentLine(bool FromFilterGrid) = 0;
    // The result grid became the last clicked line source.
    virtual void SelectFilterGridAsSource() = 0;
    virtual void UpdateMainLayout(bool FirstCall) = 0;
    virtual void UpdateMainStatus() = 0;
    virtual void SetFltResultButtonEnabled(bool Enabled) = 0;
    // MainPanelHeight := the main grid panel's height, before the result window floats.
    virtual void KeepMainPanelHeight() = 0;
    // The key handler of the main window (F2 from the floating result window); true consumes it.
    virtual bool MainFormKeyDown(QKeyEvent &Key) = 0;
    virtual void ShowHelp(const QString &Keyword) = 0;
    // The area processing of a range of rows of the result grid.
    virtual void ProcessSelectedArea(std::int32_t FirstRow, std::int32_t LastRow, std::int32_t Mode) = 0;
    virtual void DecodeSelectedItem() = 0;
    // Ctrl+X: asks a running area processing to stop.
    virtual void RequestAreaAbort() = 0;
    virtual void SaveFilterResultToFile() = 0;
    virtual void MoveFilterResultToMainPanel() = 0;
    // The main window's toggle of the search window.
    virtual void SetFindButtonDown(bool Down) = 0;
    virtual bool FindButtonDown() const = 0;

    // ---- The slot bar ----
    virtual TMyColorButton *SlotButton(int Slot) = 0; // Sel1_CB .. Sel15_CB
    virtual TMyColorButton *SearchResultButton() = 0;
    // Holds every slot and tool button of the bar.
    virtual QWidget *ToolPanel() = 0;
    virtual void RefreshFilterButtons() = 0;
    // Whether the result panel's button is down (the dock place shows).
    virtual bool FilterResultPanelShown() const = 0;
    // Writes the slots to the current filter configuration file.
    virtual void SaveFilterConfiguration() = 0;
    virtual void PaintSearchResultButton() = 0;
    // The F10 area of the main grid; -1 while none is being marked.
    virtual std::int32_t AreaStart() const = 0;
    virtual void ResetAreaSelection() = 0;
    // The "Fast" button shown down (the fast filter window shows) or up.
    virtual void SetFastFilterButtonDown(bool) {}
};
