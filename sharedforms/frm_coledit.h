#pragma once
// The column cutter window, and the cut it applies to every drawn line while it shows.
#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class QTimer;
class QToolButton;
class TColEdit_Frame;

// What the window asks of the main window.
struct TColEditHooks
{
    std::function<QByteArray()> SelectedText; // the main window's selection, plain
    std::function<void()> RepaintGrids;       // the main grid and the filter result grid
    std::function<void()> Closed;             // the window closed: Column_TB goes up
    std::function<bool()> SaveSettings;       // the settings file written
    std::function<QRect()> MainFrame;         // the main window's frame, for the first position
    std::function<void(const QString &)> ShowHelp;
};

class TColEdit_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TColEdit_Form(QWidget *parent = nullptr);

    QWidget *Top_Panel;
    QCheckBox *Active_CB;
    TColEdit_Frame *Begin_Frame, *End_Frame;
    QWidget *Bottom_Panel;
    QToolButton *Help_TB;
    QPushButton *Reset_Button, *OK_Button, *Cancel_Button;
    QTimer *Show_Timer;

    void SetHooks(TColEditHooks Hooks) { m_hooks = std::move(Hooks); }
    // The controls' values become the column cutter settings; the grids are repainted.
    void StoreColumnCutterSettings();
    void InitColEditFrame(TColEdit_Frame *Frame, const QString &Caption);
    void UpdateColEditFrame(TColEdit_Frame *Frame);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillFrame(TColEdit_Frame *Frame, int Column, const QString &Text, bool ByColumn, bool Eot);
    void takeSelectedText(TColEdit_Frame *Frame);
    void layoutBottomPanel();

    TColEditHooks m_hooks;
    int m_createdHeight = 0;
    // The two column fields follow each other only when the user changes them.
    bool m_filling = false;
};

extern QPointer<TColEdit_Form> ColEdit_Form;

// The part of Line that the column cutter shows: Line itself unless the window shows and the
// cutter is active.
QByteArray ApplyColumnCutter(const QByteArray &Line);
