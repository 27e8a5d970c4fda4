#include "hexdump/frm_settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace nibblet {

namespace {

QRadioButton *radio(const QString &text, QWidget *parent, int x, int y)
{
    auto *button = new QRadioButton(text, parent);
    button->move(x, y);
    return button;
}

} // namespace

TSettings_Form::TSettings_Form(TNibbletSettings &Settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(Settings)
{
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(446, 213);
    auto *pages = new QTabWidget(this);
    pages->setGeometry(4, 4, 438, 168);
    auto *page = new QWidget;
    pages->addTab(page, QStringLiteral("General"));

    auto *select = new QGroupBox(QStringLiteral(" Select Data - Nibblet "), page);
    select->setGeometry(6, 6, 200, 70);
    DblClick_RB = radio(QStringLiteral("Left DblClick"), select, 10, 22);
    RightClick_RB = radio(QStringLiteral("Right Click"), select, 10, 44);

    auto *send = new QGroupBox(QStringLiteral(" Send Data "), page);
    send->setGeometry(6, 80, 200, 54);
    Append_RB = radio(QStringLiteral("Append"), send, 10, 24);
    Replace_RB = radio(QStringLiteral("Replace"), send, 100, 24);

    auto *remote = new QGroupBox(QStringLiteral(" Select Data - Remote "), page);
    remote->setGeometry(214, 6, 214, 70);
    Activate_CB = new QCheckBox(QStringLiteral("Activate"), remote);
    Activate_CB->move(10, 22);
    CTRLA_RB = radio(QStringLiteral("CTRL+A"), remote, 10, 44);
    Home_RB = radio(QStringLiteral("HOME/END"), remote, 100, 44);

    (new QLabel(QStringLiteral("Clipboard Paste-Mode"), page))->move(218, 88);
    ClpbrdPasteMode_ComboBox = new QComboBox(page);
    ClpbrdPasteMode_ComboBox->setGeometry(218, 106, 160, 25);

    OK_BitBtn = new QPushButton(QStringLiteral("OK"), this);
    OK_BitBtn->setGeometry(250, 178, 90, 28);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_BitBtn->setGeometry(348, 178, 90, 28);

    connect(Activate_CB, &QCheckBox::toggled, this, [this](bool on) {
        CTRLA_RB->setEnabled(on);
        Home_RB->setEnabled(on);
    });
    connect(OK_BitBtn, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSettings_Form::showEvent(QShowEvent *event)
{
    ClpbrdPasteMode_ComboBox->clear();
    ClpbrdPasteMode_ComboBox->addItems({QStringLiteral("none"), QStringLiteral("Csv-Hex"), QStringLiteral("Csv-Dec")});
    ClpbrdPasteMode_ComboBox->setCurrentIndex(m_settings.pasteMode);
    (m_settings.mouseDblClk ? DblClick_RB : RightClick_RB)->setChecked(true);
    (m_settings.sendData ? Append_RB : Replace_RB)->setChecked(true);
    (m_settings.ctrlA ? CTRLA_RB : Home_RB)->setChecked(true);
    Activate_CB->setChecked(m_settings.remoteSel);
    CTRLA_RB->setEnabled(m_settings.remoteSel);
    Home_RB->setEnabled(m_settings.remoteSel);
    QDialog::showEvent(event);
    OK_BitBtn->setFocus();
}

void TSettings_Form::Store()
{
    m_settings.sendData = Append_RB->isChecked();
    m_settings.mouseDblClk = DblClick_RB->isChecked();
    m_settings.ctrlA = CTRLA_RB->isChecked();
    m_settings.remoteSel = Activate_CB->isChecked();
    m_settings.pasteMode = std::max(0, ClpbrdPasteMode_ComboBox->currentIndex());
}

} // namespace nibblet
