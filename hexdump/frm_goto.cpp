#include "hexdump/frm_goto.h"

#include <QLabel>

namespace nibblet {

TGoTo_Form::TGoTo_Form(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("GoTo"));
    setFixedSize(249, 152);
    (new QLabel(QStringLiteral("Hex"), this))->move(10, 15);
    Goto_Edit = new QLineEdit(this);
    Goto_Edit->setGeometry(45, 12, 190, 23);
    (new QLabel(QStringLiteral("Dec"), this))->move(10, 45);
    GotoDec_Edit = new QLineEdit(this);
    GotoDec_Edit->setGeometry(45, 42, 190, 23);
    Add_CB = new QCheckBox(QStringLiteral("Add to current Pos"), this);
    Add_CB->move(10, 74);
    Sub_CB = new QCheckBox(QStringLiteral("Sub from current Pos"), this);
    Sub_CB->move(10, 96);
    BitBtn1 = new QPushButton(QStringLiteral("GoTo"), this);
    BitBtn1->setGeometry(160, 118, 80, 27);
    BitBtn1->setDefault(true);
    m_pair = new EditPair(Goto_Edit, GotoDec_Edit, this);
    connect(Add_CB, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Sub_CB->setChecked(false);
    });
    connect(Sub_CB, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Add_CB->setChecked(false);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TGoTo_Form::GoTo);
}

void TGoTo_Form::showEvent(QShowEvent *event)
{
    m_pair->SetLimits(0, DataSize() - 1);
    m_pair->SetDecimal(0);
    QDialog::showEvent(event);
    GotoDec_Edit->setFocus();
}

void TGoTo_Form::GoTo()
{
    bool ok = false;
    const qlonglong value = GotoDec_Edit->text().toLongLong(&ok);
    if (!ok) {
        if (OnValueNotCorrect)
            OnValueNotCorrect();
        Goto_Edit->clear();
        return;
    }
    if (OnGoTo)
        OnGoTo(value, Add_CB->isChecked(), Sub_CB->isChecked());
}

} // namespace nibblet
