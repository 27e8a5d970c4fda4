#include "sharedforms/fr_coledit.h"

#include "platform/colorref.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr platform::ColorRef kDisabledField = 0xDADADA;
constexpr platform::ColorRef kEnabledField = 0xEBFFD7;

void setFieldColor(QWidget *field, bool enabled)
{
    QPalette palette = field->palette();
    const QColor color = platform::toQColor(enabled ? kEnabledField : kDisabledField);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Disabled, QPalette::Base, color);
    field->setPalette(palette);
}

} // namespace

TColEdit_Frame::TColEdit_Frame(QWidget *parent) : QWidget(parent)
{
    setFixedSize(312, 84);
    Column_GB = new QGroupBox(this);
    Column_GB->setObjectName(QStringLiteral("Column_GB"));
    Column_GB->setGeometry(4, 0, 304, 82);
    Col_RB = new QRadioButton(QStringLiteral("Column"), Column_GB);
    Col_RB->setObjectName(QStringLiteral("Col_RB"));
    Col_RB->setGeometry(10, 22, 80, 22);
    Col_RB->setChecked(true);
    Text_RB = new QRadioButton(QStringLiteral("Text"), Column_GB);
    Text_RB->setObjectName(QStringLiteral("Text_RB"));
    Text_RB->setGeometry(10, 50, 80, 22);
    Col_SpinEdit = new QSpinBox(Column_GB);
    Col_SpinEdit->setObjectName(QStringLiteral("Col_SpinEdit"));
    Col_SpinEdit->setRange(1, 1023);
    Col_SpinEdit->setGeometry(96, 20, 70, 24);
    // The value changes when the field is left, confirmed or stepped, not on each digit typed:
    // the window keeps Begin and End in order, and "2" on the way to "20" is no column.
    Col_SpinEdit->setKeyboardTracking(false);
    Text_Edit = new QLineEdit(Column_GB);
    Text_Edit->setObjectName(QStringLiteral("Text_Edit"));
    Text_Edit->setGeometry(96, 50, 100, 24);
    Text_Edit->installEventFilter(this);
    Eot_CB = new QCheckBox(QStringLiteral("end of text"), Column_GB);
    Eot_CB->setObjectName(QStringLiteral("Eot_CB"));
    Eot_CB->setGeometry(200, 52, 100, 20);
    Eot_CB->setChecked(true);
    connect(Col_RB, &QRadioButton::clicked, this, &TColEdit_Frame::modeClicked);
    connect(Text_RB, &QRadioButton::clicked, this, &TColEdit_Frame::modeClicked);
}

void TColEdit_Frame::ResetColEditFrame()
{
    Col_SpinEdit->setValue(Col_SpinEdit->minimum());
    Col_RB->setChecked(true);
    Text_Edit->clear();
}

void TColEdit_Frame::UpdateColEditFrame(bool Active)
{
    for (QWidget *control : {static_cast<QWidget *>(Col_SpinEdit), static_cast<QWidget *>(Col_RB),
                             static_cast<QWidget *>(Text_RB), static_cast<QWidget *>(Text_Edit),
                             static_cast<QWidget *>(Eot_CB)})
        control->setEnabled(false);
    setFieldColor(Col_SpinEdit, false);
    setFieldColor(Text_Edit, false);
    if (!Active)
        return;
    Col_RB->setEnabled(true);
    Text_RB->setEnabled(true);
    if (Col_RB->isChecked()) {
        Col_SpinEdit->setEnabled(true);
        setFieldColor(Col_SpinEdit, true);
    } else {
        Text_Edit->setEnabled(true);
        setFieldColor(Text_Edit, true);
        Eot_CB->setEnabled(true);
    }
}

bool TColEdit_Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text_Edit && event->type() == QEvent::MouseButtonDblClick) {
        emit textFieldDoubleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
