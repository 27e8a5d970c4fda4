#include "viewer/fr_qktext.h"

#include "components/bytesource.h"
#include "viewer/textpane.h"
#include "viewer/waitwindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pagelyn;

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

    Text_Memo = new pagelyn::TTextPane(this);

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

bool TTextFile_Frame::LoadTextBytes(std::shared_ptr<ByteSource> Data)
{
    Text_Memo->Clear();
    // The same bytes again keep the lines already found.
    if (Data && Data != m_bytes) {
        m_bytes = std::move(Data);
        m_textLines.reset();
    }
    return ShowTextContent();
}

bool TTextFile_Frame::LoadTextBytes(const QByteArray *Data)
{
    return LoadTextBytes(Data ? std::make_shared<MemoryByteSource>(*Data) : nullptr);
}

bool TTextFile_Frame::ShowTextContent()
{
    Text_Memo->setVisible(true);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    Text_Memo->Clear();
    const bool ascii = BinTB->isChecked();
    std::optional<TextLines> lines;
    if (!ascii && m_textLines) {
        lines = m_textLines;
    } else {
        // Large files take a while: the windows answer meanwhile, and the user may cancel.
        TextLineIndexer indexer(m_bytes, ascii);
        constexpr std::int64_t Step = 8 << 20;
        const bool done = RunBehindWaitWindow(
            this,
            {[&] { return indexer.Advance(Step); },
             [&] { return indexer.Total() > 0 ? int(indexer.Done() * 100 / indexer.Total()) : 100; }},
            WaitWindowAfterMs);
        if (!done) {
            ApplyLineBreaks();
            return false;
        }
        lines = indexer.Take();
        if (!ascii)
            m_textLines = lines;
    }
    Text_Memo->SetText(m_bytes, std::move(*lines));
    ApplyLineBreaks();
    return true;
}

void TTextFile_Frame::ApplyLineBreaks()
{
    LineBreak_Panel->setVisible(TextTB->isChecked());
    // The "CR+LF" button makes every break a single LF, the "LF" button CR+LF: the memo's text,
    // and so what is copied from it, has those breaks. Either shows every break as a new line.
    Text_Memo->SetLineBreaks(CR_RB->isChecked() ? TLineBreakChoice::CrLfButton : TLineBreakChoice::LfButton);
}

QString TTextFile_Frame::MemoText() const
{
    return Text_Memo->Text();
}
