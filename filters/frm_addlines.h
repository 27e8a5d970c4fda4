#pragma once
// The context lines tool: how many lines before and after each listed line the filter result
// shows, and their colours; Apply puts them into the list, Reset and closing take them out.
#include <QPointer>
#include <QWidget>

#include "filters/colorpickbutton.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TFilterHost;

class TAddLines_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TAddLines_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    QSpinBox *Before_SpinEdit, *After_SpinEdit;
    TColorPickButton *Before_CPB, *BeforeFont_CPB, *After_CPB, *AfterFont_CPB;
    QLabel *Label1;
    QWidget *Bottom_Panel;
    QPushButton *Help_Button, *Reset_Button, *OK_Button, *Cancel_Button;

    std::int32_t ExpandedHeight = 0;

    // Shown at its stored client height (the result window's "Add Lines").
    void ShowTool();
    // The client height back to ExpandedHeight when it was folded to 0 or less.
    void RestoreExpandedHeight();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString positionName() const;
    void layoutButtons();

    TFilterHost *m_host = nullptr;
};

extern QPointer<TAddLines_Form> AddLines_Form;
