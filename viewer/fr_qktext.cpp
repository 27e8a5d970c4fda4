#include "viewer/fr_qktext.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *modeButton(QWidget *parent, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TTextFile_Frame::TTextFile_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TextFile_Frame1"));
    auto *toolBar = new QWidget(this);
    toolBar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    TextTB = modeButton(toolBar, QStringLiteral("Text"), QStringLiteral("Text"));
    BinTB = modeButton(toolBar, QStringLiteral("ASCII"), QStringLiteral("ASCII"));
    TextTB->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(TextTB);
    modes->addButton(BinTB);
    bar->addWidget(TextTB);
    bar->addWidget(BinTB);

    LineBreak_Panel = new QWidget(toolBar);
    auto *breaks = new QHBoxLayout(LineBreak_Panel);
    breaks->setContentsMargins(12, 0, 0, 0);
    CR_RB = new QRadioButton(QStringLiteral("CR+LF"), LineBreak_Panel);
    LF_RB = new QRadioButton(QStringLiteral("LF"), LineBreak_Panel);
    CR_RB->setChecked(true);
    breaks->addWidget(CR_RB);
    breaks->addWidget(LF_RB);
    bar->addWidget(LineBreak_Panel);
    bar->addStretch(1);

    Text_Memo = new QPlainTextEdit(this);
    Text_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    Text_Memo->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(Text_Memo, 1);

    connect(TextTB, &QToolButton::clicked, this, &TTextFile_Frame::ShowTextContent);
    connect(BinTB, &QToolButton::clicked, this, &TTextFile_Frame::ShowTextContent);
    connect(CR_RB, &QRadioButton::clicked, this, &TTextFile_Frame::ApplyLineBreaks);
    connect(LF_RB, &QRadioButton::clicked, this, &TTextFile_Frame::ApplyLineBreaks);
}

void TTextFile_Frame::LoadTextBytes(const QByteArray *Data)
{
    SetMemoText({});
    if (Data)
        m_bytes = *Data;
    ShowTextContent();
}

void TTextFile_Frame::ShowTextContent()
{
    Text_Memo->setVisible(true);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    const QString text = pagelyn::BytesAsText(m_bytes, BinTB->isChecked());
    // In text mode the line breaks rewrite it before it is shown: the memo gets the text once.
    if (TextTB->isChecked())
        m_memoText = text;
    else
        SetMemoText(text);
    ApplyLineBreaks();
}

void TTextFile_Frame::ApplyLineBreaks()
{
    const bool textMode = TextTB->isChecked();
    LineBreak_Panel->setVisible(textMode);
    if (!textMode)
        return;
    // The memo's current text, not the loaded bytes: switching back and forth rewrites it again.
    SetMemoText(pagelyn::RewriteLineBreaks(m_memoText, CR_RB->isChecked() ? pagelyn::TLineBreakChoice::CrLfButton
                                                                            : pagelyn::TLineBreakChoice::LfButton));
}

void TTextFile_Frame::SetMemoText(const QString &Text)
{
    m_memoText = Text;
    Text_Memo->setUpdatesEnabled(false);
    // Every kind of break shows as a new line; the text with its own breaks is kept beside.
    Text_Memo->setPlainText(Text.contains(u'\r') ? pagelyn::RewriteLineBreaks(Text, pagelyn::TLineBreakChoice::CrLfButton)
                                                 : Text);
    Text_Memo->setUpdatesEnabled(true);
}
