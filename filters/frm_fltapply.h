#pragma once
// The fast filter window: edits one slot of FilterSlots at a time while the log stays visible,
// and applies it at once (Apply), stores it in the configuration file (Update) or clears the
// edit (Reset). Its strip of slot buttons picks the slot; a double click on the strip or the
// fold button folds the window up to that strip and unfolds it again.
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class TAddPatternRows;
class TFilterControl;
class TFilterHost;

class TFilterApply_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFilterApply_Form(QWidget *parent = nullptr);

    // The main window's slot bar and the commands that apply and remove slots.
    void SetHost(TFilterHost *Host, TFilterControl *Control);

    QWidget *FiltBtn_Panel;
    std::array<QToolButton *, 15> FltBtn {}; // FltBtn_1 .. FltBtn_15
    QToolButton *Fold_TB;
    QLabel *Filter_Panel, *Enabled_Panel, *Active_Panel, *Fix_Panel;
    QLineEdit *Filter_Edit;
    QRadioButton *And_RB, *Or_RB;
    QCheckBox *FltNot_CB, *FltCase_CB, *Enable_CB;
    TAddPatternRows *Rows;
    QToolButton *Help_TB;
    QPushButton *Reset_Button, *Update_BitBtn, *OK_Button, *Cancel_Button;
    QTimer *Status_Timer;

    // The client height to restore when the window unfolds.
    int ExpandedHeight = 0;

    // Folded: only the slot-button strip shows.
    bool IsCollapsed() const;
    // Restore: unfold. Otherwise fold an unfolded window, keeping its height, or unfold a folded one.
    void ToggleCollapse(bool Restore);

    int GetSelectedSlot() const;
    void LoadSlot(int Slot);
    void WriteBackSlot(int Slot) const;
    void UpdateStatusPanels();
    void EnablePatternControls(bool Active);

    void OK_ButtonClick();
    void Update_BitBtnClick();
    void Reset_ButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FltBtnClick(int Slot);
    void FormShow();
    // The slot's button in the main window's bar gets the slot's hint.
    void setMainButtonHint(int Slot);
    // A frozen slot is edited nowhere; true when Slot may be changed now.
    bool slotEditable(int Slot);
    void clearControls();
    void repaintGrids();
    QString positionName() const;

    QButtonGroup *m_slotGroup;
    QWidget *m_body;
    TFilterHost *m_host = nullptr;
    QPointer<TFilterControl> m_control;
};

extern QPointer<TFilterApply_Form> FilterApply_Form;
