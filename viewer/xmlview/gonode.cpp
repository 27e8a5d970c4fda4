#include "gonode.h"

#include "xmlviewhelp.h"
#include "xmlviewsearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace xmlview {
namespace {

// Takes any number as it is typed, so that one beyond the range can be brought back into it:
// a number above the highest becomes the highest, 0 the lowest.
class MessageNumberBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString &input, int &pos) const override
    {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        return isNumber(input) ? QValidator::Intermediate : QValidator::Invalid;
    }

    void fixup(QString &input) const override
    {
        if (!isNumber(input))
            return QSpinBox::fixup(input);
        bool fits = false;
        const qlonglong typed = input.toLongLong(&fits);
        // First down to the highest, then up to the lowest.
        const qlonglong high = fits ? std::min<qlonglong>(typed, maximum()) : maximum();
        input = QString::number(std::max<qlonglong>(high, minimum()));
    }

private:
    static bool isNumber(const QString &input)
    {
        return !input.isEmpty() && std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    }
};

} // namespace

TGoTo_Form::TGoTo_Form() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("GoTo_Form"));
    setWindowTitle(QStringLiteral("GoTo Message"));
    setFixedSize(240, 100);
    auto *layout = new QVBoxLayout(this);
    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Message:"), this));
    Msg_SpinEdit = new MessageNumberBox(this);
    Msg_SpinEdit->setObjectName(QStringLiteral("Msg_SpinEdit"));
    Msg_SpinEdit->setMinimum(1);
    Msg_SpinEdit->setMaximum(1);
    // A number out of range is brought back to the nearest one, not to the one before.
    Msg_SpinEdit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    number->addWidget(Msg_SpinEdit, 1);
    layout->addLayout(number);

    auto *buttons = new QHBoxLayout;
    OK_BitBtn = new QPushButton(QStringLiteral("OK"), this);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    buttons->addStretch();
    buttons->addWidget(OK_BitBtn);
    buttons->addWidget(Cancel_BitBtn);
    layout->addLayout(buttons);

    connect(OK_BitBtn, &QPushButton::clicked, this, &TGoTo_Form::OK_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QWidget::close);
}

void TGoTo_Form::showEvent(QShowEvent *event)
{
    if (m_view)
        Msg_SpinEdit->setMaximum(std::max(1, m_view->MessageCount()));
    Msg_SpinEdit->setValue(0); // raised to the lowest number
    Msg_SpinEdit->setFocus();
    Msg_SpinEdit->selectAll();
    QWidget::showEvent(event);
}

void TGoTo_Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        ShowXmlViewHelp(helpContext, this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OK_BitBtnClick();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TGoTo_Form::OK_BitBtnClick()
{
    // A number still being typed counts as it will stand once corrected.
    Msg_SpinEdit->interpretText();
    if (m_view)
        m_view->GoToMessage(Msg_SpinEdit->value());
}

} // namespace xmlview
