#include "frm_statistic.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xmlview {

TStatistic_Form::TStatistic_Form(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Statistic_Form"));
    setWindowTitle(QStringLiteral("Statistics"));
    resize(360, 190);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto field = [this, form](const char *name, const char *caption) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(QLatin1String(caption), edit);
        return edit;
    };
    InputLength_Edit = field("InputLength_Edit", "Input Data Length");
    AnalyzedLength_Edit = field("AnalyzedLength_Edit", "Analyzed Data Length");
    ErrorCode_Edit = field("ErrorCode_Edit", "Error Code");
    ErrorDescription_Edit = field("ErrorDescription_Edit", "Error Description");
    Time_Edit = field("Time_Edit", "Time [ms]");
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(buttons);
}

void TStatistic_Form::ShowStatistics(const QString &inputLength, const QString &analyzedLength, const QString &errorCode,
                                     const QString &errorDescription, const QString &time)
{
    InputLength_Edit->setText(inputLength);
    AnalyzedLength_Edit->setText(analyzedLength);
    ErrorCode_Edit->setText(errorCode);
    ErrorDescription_Edit->setText(errorDescription);
    ErrorDescription_Edit->setCursorPosition(0);
    Time_Edit->setText(time);
    show();
    raise();
}

} // namespace xmlview
