#include "saveopt.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xmlview {

TSaveOpt_Form::TSaveOpt_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveOpt_Form"));
    setWindowTitle(QStringLiteral("Save Result"));
    auto *layout = new QVBoxLayout(this);
    const auto group = [this, layout](const char *caption) {
        auto *box = new QGroupBox(QLatin1String(caption), this);
        new QVBoxLayout(box);
        layout->addWidget(box);
        return box;
    };
    const auto radio = [](QGroupBox *box, const char *name, const char *caption) {
        auto *button = new QRadioButton(QLatin1String(caption), box);
        button->setObjectName(QLatin1String(name));
        box->layout()->addWidget(button);
        return button;
    };
    Format_Group = group("Output Format");
    XML_RB = radio(Format_Group, "XML_RB", "XML");
    HTML_RB = radio(Format_Group, "HTML_RB", "HTML");
    Custom_RB = radio(Format_Group, "Custom_RB", "Custom");
    Custom_RB->hide();
    XML_RB->setChecked(true);
    Messages_Group = group("Messages");
    All_RB = radio(Messages_Group, "All_RB", "all");
    Msg_RB = radio(Messages_Group, "Msg_RB", "current");
    Mark_RB = radio(Messages_Group, "Mark_RB", "marked");
    Visible_RB = radio(Messages_Group, "Visible_RB", "visible");
    All_RB->setChecked(true);
    Messages_Group->hide();
    PostProcessor_Group = group("Post-Processor");
    PostProcessor_Group->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Help)->hide();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(XML_RB, &QRadioButton::toggled, this, [this](bool on) { if (on) OutputFormat = XmlFormat; });
    connect(HTML_RB, &QRadioButton::toggled, this, [this](bool on) { if (on) OutputFormat = HtmlFormat; });
    connect(Custom_RB, &QRadioButton::toggled, this, [this](bool on) { if (on) OutputFormat = CustomFormat; });
}

void TSaveOpt_Form::Prepare(int messageCount, int visibleCount, int markCount)
{
    setWindowTitle(QStringLiteral("Save Result"));
    Visible_RB->setEnabled(visibleCount < messageCount);
    Msg_RB->setEnabled(messageCount > 0);
    Mark_RB->setEnabled(markCount > 0);
    XML_RB->setChecked(true);
    OutputFormat = XmlFormat;
}

TSaveOpt_Form::Scope TSaveOpt_Form::scope() const
{
    if (Visible_RB->isChecked())
        return VisibleMessages;
    if (Msg_RB->isChecked())
        return CurrentMessage;
    if (Mark_RB->isChecked())
        return MarkedMessages;
    return AllMessages;
}

void TSaveOpt_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    adjustSize();
    if (auto *ok = findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok))
        ok->setFocus();
}

} // namespace xmlview
