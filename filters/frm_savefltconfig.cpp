#include "filters/frm_savefltconfig.h"

#include "sharedforms/datadefs.h"
#include "sharedforms/instancecaption.h"
#include "filters/filterhost.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TSaveFltConfig_Form> SaveFltConfig_Form;

namespace {

void setBaseColor(QWidget *widget, platform::ColorRef color, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, platform::toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TSaveFltConfig_Form::TSaveFltConfig_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveFltConfig_Form"));
    setWindowTitle(QStringLiteral("Save Filter Config-File"));
    setFixedSize(525, 237);
    setFont(QFont(QStringLiteral("Verdana"), 9));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 0);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    column->addLayout(grid, 1);
    const auto caption = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    Name_Edit = new QLineEdit(this);
    Name_Edit->setObjectName(QStringLiteral("Name_Edit"));
    grid->addWidget(caption(QStringLiteral("Name")), 0, 0);
    grid->addWidget(Name_Edit, 0, 1);
    File_Panel = new QWidget(this);
    File_Panel->setObjectName(QStringLiteral("File_Panel"));
    File_Panel->setFixedHeight(24);
    auto *fileRow = new QHBoxLayout(File_Panel);
    fileRow->setContentsMargins(4, 0, 4, 0);
    File_Label = new QLabel(File_Panel);
    File_Label->setObjectName(QStringLiteral("File_Label"));
    fileRow->addWidget(File_Label);
    grid->addWidget(caption(QStringLiteral("File")), 1, 0);
    grid->addWidget(File_Panel, 1, 1);
    Info_Memo = new QPlainTextEdit(this);
    Info_Memo->setObjectName(QStringLiteral("Info_Memo"));
    grid->addWidget(caption(QStringLiteral("Add-Info")), 2, 0, Qt::AlignTop);
    grid->addWidget(Info_Memo, 2, 1);
    Idx_SpinEdit = new QSpinBox(this);
    Idx_SpinEdit->setObjectName(QStringLiteral("Idx_SpinEdit"));
    Idx_SpinEdit->setRange(0, 99);
    Idx_SpinEdit->hide();

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("Bottom_Panel"));
    m_bottom->setFixedHeight(41);
    column->addWidget(m_bottom);
    Help_TB = new QToolButton(m_bottom);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setFixedSize(32, 32);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, m_bottom);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(100, 32);
        b->setAutoDefault(false);
        return b;
    };
    OK_BitBtn = button("OK_BitBtn", QStringLiteral("Save"));
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = button("Cancel_BitBtn", QStringLiteral("Cancel"));

    // Help at 4, Cancel 8 pixels from the right edge, OK 4 pixels left of it.
    auto *buttons = new QHBoxLayout(m_bottom);
    buttons->setContentsMargins(4, 0, 8, 0);
    buttons->setSpacing(4);
    buttons->addWidget(Help_TB);
    buttons->addStretch(1);
    buttons->addWidget(OK_BitBtn);
    buttons->addWidget(Cancel_BitBtn);

    connect(OK_BitBtn, &QPushButton::clicked, this, &TSaveFltConfig_Form::OK_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Idx_SpinEdit, &QSpinBox::valueChanged, this, [this](int value) {
        File_Label->setText(QStringLiteral("fltconfig_") + QString::number(value) + QStringLiteral(".xml"));
    });
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.3.3.3 Load Filter-Configuration"));
    });
}

void TSaveFltConfig_Form::showEvent(QShowEvent *event)
{
    setBaseColor(File_Panel, EditMode ? 0xEAEAEA : 0xF0FCFF, QPalette::Window);
    setBaseColor(Idx_SpinEdit, EditMode ? 0xEAEAEA : 0xFFFFFF, QPalette::Base);
    Name_Edit->setFocus();
    QDialog::showEvent(event);
}

void TSaveFltConfig_Form::OK_BitBtnClick()
{
    if (Name_Edit->text().isEmpty()) {
        MsgDialog(1, QStringLiteral("Corvana64"), QStringLiteral("No name has been defined!"), QStringLiteral("OK"),
                  QString(), QString(), 0, 0, 0, 1);
        return;
    }
    // The callers put a full path here, the file being saved on purpose; only a bare name that
    // the number field gave can name another configuration in the folder.
    if (!EditMode && !File_Label->text().isEmpty() && QFileInfo::exists(ConfigFolder + File_Label->text())
        && MsgDialog(3, QStringLiteral("Corvana"), QStringLiteral("Filter-Configuration File already exists! Overwrite?"),
                     QStringLiteral("Yes"), QStringLiteral("Cancel"), QString(), 0, 0, 0, 1)
               != 1)
        return;
    accept();
}

void TSaveFltConfig_Form::done(int result)
{
    EditMode = false;
    QDialog::done(result);
}
