#include "sharedforms/frm_coledit.h"

#include "engine/columncut.h"
#include "sharedforms/datadefs.h"
#include "sharedforms/fr_coledit.h"
#include "sharedforms/instancecaption.h"
#include "engine/mainsettings.h"
#include "routines/formplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

QPointer<TColEdit_Form> ColEdit_Form;

namespace {

QString positionName()
{
    return QStringLiteral("coledit_") + QString::number(GetInstanceNo());
}

constexpr int kFormWidth = 320;
constexpr int kTopHeight = 28;
constexpr int kBottomHeight = 36;

} // namespace

TColEdit_Form::TColEdit_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColEdit_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - Column Cutter")));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->setGeometry(0, 0, kFormWidth, kTopHeight);
    Active_CB = new QCheckBox(QStringLiteral("Active"), Top_Panel);
    Active_CB->setObjectName(QStringLiteral("Active_CB"));
    Active_CB->setGeometry(10, 4, 120, 20);

    Begin_Frame = new TColEdit_Frame(this);
    Begin_Frame->setObjectName(QStringLiteral("Begin_Frame"));
    Begin_Frame->move(4, kTopHeight);
    End_Frame = new TColEdit_Frame(this);
    End_Frame->setObjectName(QStringLiteral("End_Frame"));
    End_Frame->move(4, kTopHeight + Begin_Frame->height());

    const int bottomTop = End_Frame->geometry().bottom() + 1;
    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Bottom_Panel->setGeometry(0, bottomTop, kFormWidth, kBottomHeight);
    Help_TB = new QToolButton(Bottom_Panel);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setFixedSize(28, 28);
    Reset_Button = new QPushButton(QStringLiteral("Reset"), Bottom_Panel);
    Reset_Button->setObjectName(QStringLiteral("Reset_Button"));
    OK_Button = new QPushButton(QStringLiteral("Apply"), Bottom_Panel);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Close"), Bottom_Panel);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    for (QPushButton *button : {Reset_Button, OK_Button, Cancel_Button})
        button->setFixedSize(70, 28);
    layoutBottomPanel();

    setFixedSize(kFormWidth, bottomTop + kBottomHeight);
    m_createdHeight = height();

    Show_Timer = new QTimer(this);
    Show_Timer->setObjectName(QStringLiteral("Show_Timer"));
    Show_Timer->setSingleShot(true);
    Show_Timer->setInterval(100);
    connect(Show_Timer, &QTimer::timeout, this, &TColEdit_Form::StoreColumnCutterSettings);

    connect(Active_CB, &QCheckBox::clicked, this, [this] {
        UpdateColEditFrame(Begin_Frame);
        UpdateColEditFrame(End_Frame);
        StoreColumnCutterSettings();
    });
    for (TColEdit_Frame *frame : {Begin_Frame, End_Frame}) {
        connect(frame, &TColEdit_Frame::modeClicked, this, [this, frame] { UpdateColEditFrame(frame); });
        connect(frame, &TColEdit_Frame::textFieldDoubleClicked, this, [this, frame] { takeSelectedText(frame); });
    }
    connect(Begin_Frame->Col_SpinEdit, &QSpinBox::valueChanged, this, [this](int begin) {
        if (!m_filling && begin > End_Frame->Col_SpinEdit->value())
            End_Frame->Col_SpinEdit->setValue(begin);
    });
    connect(End_Frame->Col_SpinEdit, &QSpinBox::valueChanged, this, [this](int end) {
        if (!m_filling && end < Begin_Frame->Col_SpinEdit->value())
            Begin_Frame->Col_SpinEdit->setValue(end);
    });
    connect(Reset_Button, &QPushButton::clicked, this, [this] {
        for (TColEdit_Frame *frame : {Begin_Frame, End_Frame}) {
            frame->ResetColEditFrame();
            UpdateColEditFrame(frame);
        }
    });
    connect(OK_Button, &QPushButton::clicked, this, &TColEdit_Form::StoreColumnCutterSettings);
    connect(Cancel_Button, &QPushButton::clicked, this, &QWidget::close);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_hooks.ShowHelp)
            m_hooks.ShowHelp(QStringLiteral("Help/index.html#2.6.14 Column Cutter"));
    });
}

void TColEdit_Form::layoutBottomPanel()
{
    const int top = (Bottom_Panel->height() - 28) / 2;
    Cancel_Button->move(Bottom_Panel->width() - 8 - Cancel_Button->width(), top);
    OK_Button->move(Cancel_Button->x() - 4 - OK_Button->width(), top);
    Help_TB->move(4, top);
    Reset_Button->move(Help_TB->geometry().right() + 1 + 2, top);
}

void TColEdit_Form::StoreColumnCutterSettings()
{
    // A number still being typed counts as confirmed, and is put in order with the other first.
    Begin_Frame->Col_SpinEdit->interpretText();
    End_Frame->Col_SpinEdit->interpretText();
    TIniColSettings &cut = IniSettings.IniCol;
    cut.Act = Active_CB->isChecked();
    cut.BegCol = Begin_Frame->Col_SpinEdit->value();
    cut.BegTxt = Begin_Frame->Text_Edit->text();
    cut.BegAct = Begin_Frame->Col_RB->isChecked();
    cut.BegEot = Begin_Frame->Eot_CB->isChecked();
    cut.EndCol = End_Frame->Col_SpinEdit->value();
    cut.EndTxt = End_Frame->Text_Edit->text();
    cut.EndAct = End_Frame->Col_RB->isChecked();
    cut.EndEot = End_Frame->Eot_CB->isChecked();
    if (m_hooks.RepaintGrids)
        m_hooks.RepaintGrids();
}

void TColEdit_Form::InitColEditFrame(TColEdit_Frame *Frame, const QString &Caption)
{
    Frame->Column_GB->setTitle(Caption);
    Frame->ResetColEditFrame();
    UpdateColEditFrame(Frame);
}

void TColEdit_Form::UpdateColEditFrame(TColEdit_Frame *Frame)
{
    Frame->UpdateColEditFrame(Active_CB->isChecked());
}

void TColEdit_Form::fillFrame(TColEdit_Frame *Frame, int Column, const QString &Text, bool ByColumn, bool Eot)
{
    Frame->Col_SpinEdit->setValue(Column);
    Frame->Text_Edit->setText(Text);
    (ByColumn ? Frame->Col_RB : Frame->Text_RB)->setChecked(true);
    Frame->Eot_CB->setChecked(Eot);
}

void TColEdit_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_filling = true;
    int left = 0, top = 0;
    if (!RestoreFormPos(positionName(), left, top)) {
        const QRect main = m_hooks.MainFrame ? m_hooks.MainFrame() : QRect();
        left = main.left() + 30;
        top = main.top() + 30;
    }
    move(left, top);
    const TIniColSettings &cut = IniSettings.IniCol;
    InitColEditFrame(Begin_Frame, QStringLiteral("Begin"));
    InitColEditFrame(End_Frame, QStringLiteral("End"));
    fillFrame(Begin_Frame, cut.BegCol, cut.BegTxt, cut.BegAct, cut.BegEot);
    fillFrame(End_Frame, cut.EndCol, cut.EndTxt, cut.EndAct, cut.EndEot);
    Active_CB->setChecked(cut.Act);
    UpdateColEditFrame(Begin_Frame);
    UpdateColEditFrame(End_Frame);
    m_filling = false;
    Show_Timer->start();
}

void TColEdit_Form::closeEvent(QCloseEvent *event)
{
    if (isMinimized()) {
        event->ignore();
        showNormal();
        return;
    }
    SaveFormPos(positionName(), x(), y());
    // The values shown are the settings before the file is written, so the file holds them.
    StoreColumnCutterSettings();
    if (m_hooks.SaveSettings)
        m_hooks.SaveSettings();
    if (m_hooks.Closed)
        m_hooks.Closed();
    setFixedHeight(m_createdHeight);
    event->accept();
    // Once hidden no line is cut: the grids draw them whole again.
    Show_Timer->start();
}

void TColEdit_Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OK_Button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TColEdit_Form::takeSelectedText(TColEdit_Frame *Frame)
{
    if (m_hooks.SelectedText)
        Frame->Text_Edit->setText(QString::fromUtf8(m_hooks.SelectedText()));
    Frame->Text_Edit->setFocus();
}

QByteArray ApplyColumnCutter(const QByteArray &Line)
{
    if (!IniSettings.IniCol.Act || !ColEdit_Form || !ColEdit_Form->isVisible())
        return Line;
    return CutColumns(IniSettings.IniCol, Line);
}
