#pragma once
// Chooses the program or window that live data comes from: a process that owns a console (the
// only kind the recorder reads), or a window of another program. The choice goes into LiveSrc.
#include "live/clWinProcList.h"
#include "live/livesource.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TLiveSrc_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TLiveSrc_Form(QWidget *parent = nullptr);
    ~TLiveSrc_Form() override;

    void RefreshSourceLists();
    void FillProcessTree();
    void FillWindowTree();
    void ApplyProcessFilter();
    void ShowConsoleProcesses();
    void ShowAllProcesses();
    // 0: every window; 1: only windows with an edit or list box control.
    void FilterWindowTree(int Mode);

    QTabWidget *PageControl;
    QTreeWidget *Proc_VST, *Win_VST;
    QRadioButton *Console_RB, *All_RB, *AllWin_CB, *Edit_CB;
    QLabel *WindowNote_Label;
    QPushButton *OK_Button, *Cancel_Button, *Reset_Button;
    QToolButton *Help_TB;
    QTimer *Show_Timer, *Help_Timer;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;

private:
    void ApplyClick();
    bool ApplyProcessRow();
    bool ApplyWindowRow();
    void ReadColumnWidths();
    void WriteColumnWidths();
    void SelectFirstVisible(QTreeWidget *Tree, bool ConsoleOnly);
    QString WindowName() const;

    std::unique_ptr<TWinProcList> m_list;
    std::unique_ptr<platform::ConsoleFinder> m_finder;
    std::unique_ptr<TConsoleDetector> m_detector;
};

extern QPointer<TLiveSrc_Form> LiveSrc_Form;
