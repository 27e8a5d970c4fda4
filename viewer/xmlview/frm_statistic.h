#pragma once
// The statistics window of the XML view: what the decoder reported for the selected message.
#include <QWidget>

class QLineEdit;

namespace xmlview {

class TStatistic_Form : public QWidget
{
    Q_OBJECT

public:
    explicit TStatistic_Form(QWidget *parent = nullptr);

    void ShowStatistics(const QString &inputLength, const QString &analyzedLength, const QString &errorCode,
                        const QString &errorDescription, const QString &time);

    QLineEdit *InputLength_Edit;
    QLineEdit *AnalyzedLength_Edit;
    QLineEdit *ErrorCode_Edit;
    QLineEdit *ErrorDescription_Edit;
    QLineEdit *Time_Edit;
};

} // namespace xmlview
