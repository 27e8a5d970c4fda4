#pragma once
// The filter result window: one row per entry of the shown list (the filter result, or the
// search result in search-result mode), drawn in the colours of the slot that brought the line
// in, with the current line's position, lamps, length and file in its status bar. It sits docked
// in the main window's page control or floats as a tool window of its own.
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QKeyEvent;
class QLabel;
class QPainter;
class QToolButton;
class TDockDrag;
class TFilterHost;
class TFilterStatus_Frame;

namespace platform {
class LineTextPainter;
class VirtualGrid;
struct GridCell;
} // namespace platform

// Lines longer than this are cut for drawing; the status bar shows their whole length.
constexpr qsizetype FilterGridDrawnBytes = 1024;

// How one result row is coloured; later rules paint over earlier ones.
struct TFilterRowLook
{
    platform::ColorRef Brush = 0;
    platform::ColorRef Font = 0;
    bool RedFrame = false; // selected while another control has the focus
    friend bool operator==(const TFilterRowLook &, const TFilterRowLook &) = default;
};
struct TFilterRowState
{
    std::uint32_t ShowBits = 0;
    bool SearchMode = false;
    bool Selected = false;
    bool Focused = false;
};
// The slot that colours a row: the first slot bit of ShowBits; in search-result mode the first
// applied, not frozen one, else the lowest set one all the same. 0: none.
int FilterRowColouringSlot(std::uint32_t ShowBits, bool SearchMode, const TFilterSlots &Slots);
TFilterRowLook FilterRowLook(const TMainSettings &Settings, const TFilterSlots &Slots, const TFilterRowState &State);

class TFilterResult_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFilterResult_Form(QWidget *parent = nullptr);
    ~TFilterResult_Form() override;

    // The main window's services; the window works without them as a plain view.
    void SetHost(TFilterHost *Host) { m_host = Host; }

    QWidget *FilterTop_Panel;
    QToolButton *FltSave_TB, *ClipbrdFilter_TB, *FltHighlight_TB, *FltSerarch_TB, *Exchange_TB, *FltDecode_TB,
        *PlusLines_TB, *ResetAddLines_TB, *Dock_TB, *Help_TB;
    QWidget *Main_Panel;
    platform::VirtualGrid *Filter_Grid;
    QWidget *FilterStatus_Panel;
    QLabel *FilterLine_Panel, *FilterFltStat_Panel, *Mark_Panel, *Len_Panel, *File_Panel;
    TFilterStatus_Frame *FilterFilterStatus_Frame;

    std::array<std::int32_t, 4> FloatBounds{50, 50, 650, 450}; // left, top, right, bottom
    std::int32_t MarkStartRow = -1, MarkEndRow = -1;
    bool HasContextLines = false;

    // The search result in search-result mode, else the filter result.
    TCardinalArray &ShownList() const;
    bool SearchMode() const;

    void UpdateFilterResultStatus();
    void ToggleDock(bool Dock);
    void SetDocked(bool Docked);
    bool IsDocked() const;
    void ClearRowMarks(const TCardinalArray &List);
    void UpdateMarkPanel();
    void ShowSearch();
    void CopyToClipboard();
    void Filter_GridClick();
    void Filter_GridDblClick();
    // The row becomes current and is centred (the $A501 re-selection, a search hit).
    void SelectRow(int Row);
    // The grid's rows follow the shown list; for every owner of a list change.
    void SyncRowCount();
    void RepaintGrid();
    // The window's keys, seen before the grid; true consumes the key.
    bool FormKeyDown(QKeyEvent &Key);

    // ---- Context lines ----
    void BuildContextLines(std::int32_t Before, std::int32_t After, TCardinalArray &List);
    void RemoveContextLines(TCardinalArray &List);
    void AddContextLines();
    void ClearContextLines(TCardinalArray &List);
    void RebuildResult();
    // The tool buttons after the context lines left the list some other way.
    void ContextLinesRemoved();
    // In search-result mode the main window's slot bar stands at the top of this window; nullptr
    // hands it back (the main window then puts it into its own tool bar).
    void HoldToolPanel(QWidget *Panel);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void RestoreBounds();
    QString boundsName() const;
    void saveBounds();
    void layoutToolBar();
    bool drawCell(QPainter &Painter, const platform::GridCell &Cell);
    void Filter_GridKeyDown(QKeyEvent *Key);
    void markRow();
    void decode();
    void FltHighlight_TBClick();
    void FltSerarch_TBClick();
    void PlusLines_TBClick();
    void Dock_TBClick();
    // The wait window's anchor: the main window while docked, this window while floating.
    QWidget *waitAnchor();
    // Runs Change on List, keeping the selected line selected (row 0 when it left the list).
    template <typename Change>
    void keepingSelection(TCardinalArray &List, Change change);
    void centerRow();
    // Where dropping the dragged window docks it, in global coordinates.
    QRect dropZone() const;

    TFilterHost *m_host = nullptr;
    std::unique_ptr<platform::LineTextPainter> m_text;
    bool m_shown = false;
    QPointer<QWidget> m_toolPanel;
    // The toolbar is the handle by which the window is dragged out of its dock place and in.
    TDockDrag *m_dockDrag = nullptr;
};

extern QPointer<TFilterResult_Form> FilterResult_Form;
