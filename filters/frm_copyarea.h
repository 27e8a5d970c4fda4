#pragma once
// The Copy Selected Area dialog: where a marked area goes. It carries out the clipboard, file
// and tool targets itself before it closes; the caller carries out the others.
#include "sharedforms/datadefs.h"
#include "sharedforms/savedialog.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class TFilterHost;
namespace engine {
struct AreaRows;
}

// What the dialog asks of the main window.
struct TCopyAreaHooks
{
    std::function<bool(int)> ToolEnabled;                   // the tool's main-window button is enabled
    std::function<void(int, const QByteArray &)> RunTool;   // runs tool i on the area's text
    std::function<const TCardinalArray &()> ShownResultList; // the list the filter result grid shows
    TSaveFilePicker SavePicker;                              // answers the save dialog; empty: the dialog
};

class TCopyArea_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TCopyArea_Form(QWidget *parent = nullptr);

    QLabel *Heading_Label;
    QRadioButton *Filter_RB, *Main_RB, *Clip_RB, *File_RB, *Decoder_RB;
    std::array<QRadioButton *, 3> Tool_RB {}; // Tool_RB1 .. Tool_RB3
    QWidget *Bottom_Panel;
    QPushButton *OK_Button, *Cancel_Button, *BitBtn1;

    void SetHost(TFilterHost *Host) { m_host = Host; }
    void SetHooks(TCopyAreaHooks Hooks) { m_hooks = std::move(Hooks); }
    // The area: rows First .. Last of the main grid, or of the filter result grid with
    // FilterPanel; Mode 1 for a range of the Filter Area dialog.
    void SetArea(bool FilterPanel, std::int32_t First, std::int32_t Last, std::int32_t Mode);
    void OK_ButtonClick();
    // The record of a row of the area; none when the row holds no line.
    std::optional<TStringObject> GetAreaLineRecord(std::int32_t Row) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void writeAreaFile();
    // The area's rows over the loaded log; only while a log is loaded.
    engine::AreaRows areaRows() const;
    // A selected target that is not offered gives way to the first one offered.
    void giveWayIfDisabled(QRadioButton *Button);

    std::int32_t m_last = -1, m_first = 0;
    bool m_filterPanel = false;
    TCopyAreaHooks m_hooks;
    TFilterHost *m_host = nullptr;
};

extern QPointer<TCopyArea_Form> CopyArea_Form;
