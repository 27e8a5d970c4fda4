#pragma once
// What the two plug-in test windows share: the library line, load, free, export check and
// description buttons, the message, parameter and log memos, and the input kind. The windows
// add their own buttons and Start; the calls go through a TPluginTester.
#include "engine/mainsettings.h"
#include "plugins/plugintester.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QHBoxLayout;

class TPluginTestForm : public QDialog
{
    Q_OBJECT
public:
    // The library the window tests; loaded from there, without a copy.
    void SetEntry(const QString &DllFn) { m_dllFn = DllFn; }
    const TPluginTester &Tester() const { return m_tester; }

    QLabel *Lib_Label, *File_Label;
    QToolButton *Load_TB, *Free_TB, *CheckExp_TB, *GetDescr_TB, *OpenFile_TB, *Clear_TB3, *Start_TB;
    QRadioButton *Msg_RB, *File_RB;
    QPlainTextEdit *Msg_Memo, *Param_Memo, *Log_Memo;
    QWidget *Msg_Panel;
    QPushButton *Cancel_BitBtn, *Help_BitBtn;

    void AddLog(const QString &Text);
    void AddLog(const QStringList &Lines);
    void Load_TBClick();
    void UnloadLibrary();
    virtual void UpdateButtons();
    void UpdateInputLayout();

protected:
    TPluginTestForm(std::vector<const char *> Exports, TTestWindowSettings &Settings, const QString &HelpTopic,
                    QWidget *parent);
    QToolButton *toolButton(const char *Name, const QString &Text, const QString &Hint = {});
    // The row of export buttons under the library line; the windows add their own to it.
    QHBoxLayout *ExportRow;
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;
    virtual void FormShow();

    TPluginTester m_tester;
    TTestWindowSettings &m_settings;
    QString m_dllFn;
};
