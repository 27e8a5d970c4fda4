#include "plugins/selectorframe.h"

#include "components/BevelLabel.h"

#include <QToolButton>

TSelectorFrame::TSelectorFrame(const char *Name, const char *LabelName, const char *ButtonName, const QString &Hint,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(Name));
    Label = new TBevelLabel(this);
    Label->setObjectName(QLatin1String(LabelName));
    Label->setGeometry(1, 1, 360, 24);
    Label->LabelBevelOuter()->SetbpWidth(1);
    Button = new QToolButton(this);
    Button->setObjectName(QLatin1String(ButtonName));
    Button->setAutoRaise(true);
    Button->setText(QStringLiteral("..."));
    Button->setToolTip(Hint);
    Button->setGeometry(364, 1, 26, 24);
    connect(Button, &QToolButton::clicked, this, [this] {
        if (ButtonHandler)
            ButtonHandler();
        else
            choose();
    });
    SetSelected(true);
    fitSize();
}

void TSelectorFrame::SetSelected(bool On)
{
    setEnabled(On);
    Label->LabelFill()->SetfpColor1(On ? 0xF0FCFF : 0xEAEAEA);
    Label->LabelFill()->SetfpColor2(On ? 0xF0FCFF : 0xEAEAEA);
    Label->update();
}

QString TSelectorFrame::LabelText() const
{
    return Label->Caption();
}

void TSelectorFrame::SetLabelWidth(int Width)
{
    Label->resize(Width, Label->height());
    Button->move(Label->x() + Width + 3, Button->y());
    fitSize();
}

void TSelectorFrame::setLabel(const QString &Text)
{
    Label->SetCaption(Text);
}

void TSelectorFrame::fitSize()
{
    setFixedSize(Button->x() + Button->width() + 2, Label->height() + 2);
}

void TEntrySelectorFrame::SetSizeAndItem(std::int32_t Idx)
{
    fitSize();
    ShowItem(Idx);
}

void TEntrySelectorFrame::ShowItem(std::int32_t Idx)
{
    const std::optional<QString> name = nameOf(Idx);
    m_idx = name ? std::optional<std::int32_t>(Idx) : std::nullopt;
    setLabel(name.value_or(QStringLiteral("none")));
}

std::optional<std::int32_t> TEntrySelectorFrame::SelectedIdx() const
{
    return m_idx && nameOf(*m_idx) ? m_idx : std::nullopt;
}

void TEntrySelectorFrame::choose()
{
    const std::optional<std::int32_t> chosen = runChooser(SelectedIdx());
    if (chosen)
        ShowItem(*chosen);
    else {
        m_idx.reset();
        setLabel(QStringLiteral("none"));
    }
    emit itemChosen();
}
