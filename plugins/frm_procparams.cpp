#include "plugins/frm_procparams.h"

#include "engine/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/decoderbinding.h"
#include "plugins/dialogbuttonbar.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TProcParams_Form> ProcParams_Form;

namespace {
QString placement()
{
    return QStringLiteral("corvana_procparam_%1").arg(GetInstanceNo());
}
} // namespace

TProcParams_Form::TProcParams_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProcParams_Form"));
    setWindowTitle(QStringLiteral("Data-Processor Parameters"));
    resize(700, 300);
    Clear_TB = new QToolButton;
    Clear_TB->setObjectName(QStringLiteral("Clear_TB"));
    Clear_TB->setText(QStringLiteral("clear Message"));
    AddParam_TB = new QToolButton;
    AddParam_TB->setObjectName(QStringLiteral("AddParam_TB"));
    AddParam_TB->setText(QStringLiteral("Add Params from Processor"));
    Param_Memo = new QPlainTextEdit;
    Param_Memo->setObjectName(QStringLiteral("Param_Memo"));
    auto *tabs = new QTabWidget;
    tabs->addTab(Param_Memo, QStringLiteral("Processing"));
    Help_BitBtn = new QPushButton(QStringLiteral("Help"));
    auto *top = new QHBoxLayout;
    top->setContentsMargins(4, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(Clear_TB);
    top->addWidget(AddParam_TB);
    top->addStretch(1);
    const DialogButtonBar buttons = MakeDialogButtonBar(Help_BitBtn);
    OK_BitBtn = buttons.OK;
    Cancel_BitBtn = buttons.Cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons.Layout);
    connect(Clear_TB, &QToolButton::clicked, Param_Memo, &QPlainTextEdit::clear);
    connect(AddParam_TB, &QToolButton::clicked, this, &TProcParams_Form::AddParam_TBClick);
    connect(OK_BitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TProcParams_Form::SetParams(const QString &Text)
{
    Param_Memo->setPlainText(Text);
}

QString TProcParams_Form::GetParams() const
{
    return Param_Memo->toPlainText();
}

void TProcParams_Form::AddParam_TBClick()
{
    QString text = Param_Memo->toPlainText();
    if (const TPreprocEntry *processor = Processor ? FindPreprocById(*Processor) : nullptr)
        text += processor->sParam;
    if (const TDecoderListEntry *decoder = DecoderIdx ? FindDecoderEntry(*DecoderIdx) : nullptr)
        text += decoder->sParam;
    Param_Memo->setPlainText(text);
}

void TProcParams_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    int top = 0, left = 0, width = 700, height = 300;
    RestoreFormBounds(placement(), top, left, width, height);
    resize(width, height);
}

void TProcParams_Form::done(int Result)
{
    SaveFormBounds(placement(), 0, 0, width(), height());
    QDialog::done(Result);
}
