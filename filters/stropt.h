#pragma once
// The filter configuration dialog: the fifteen slots on three pages of five rows, the name of
// the configuration in use, and the commands that load a stored configuration, start a new one
// and reset every slot. OK writes the rows into FilterSlots and into the file in use.
#include "engine/datadefs.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFilterHost;
class TFilter_Frame;
class THeader_Frame;

class TString_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TString_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    QWidget *Top_Panel;
    QToolButton *Open_TB, *Save_TB, *Reset_TB;
    QWidget *Panel2;
    QLabel *Label1;
    QLineEdit *Name_Edit;
    QTabWidget *PageControl1;
    std::array<THeader_Frame *, 3> Header_Frame {};
    QWidget *Bottom_Panel;
    QToolButton *Help_TB;
    QPushButton *OK_Button, *Cancel_Button;

    // The row of slot n (1..15), found by its name "FilterSetFrame_" + n.
    TFilter_Frame *FilterSetFrame(int Slot) const;

    // FileName into FilterSlots; false when it exists but could not be read (the slots read
    // so far keep what they got).
    bool LoadFilterConfigXml(const QString &FileName);
    // FilterSlots into FileName; a failure is reported and gives false.
    bool SaveFilterConfigXml(const QString &FileName);

    void UpdateCaption();
    void ShowConfigName();
    void ShowSlots();
    // The rows into FilterSlots (a slot without a pattern is disabled), then into FileName.
    bool StoreSlots(const QString &FileName);
    void ResetSlots();

    void OK_ButtonClick();
    void Open_TBClick();
    void Save_TBClick();
    void Reset_TBClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFilterHost *m_host = nullptr;
};

extern QPointer<TString_Form> String_Form;
