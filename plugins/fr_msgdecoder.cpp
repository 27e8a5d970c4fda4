#include "plugins/fr_msgdecoder.h"

#include "components/HexGrid.h"
#include "routines/textroutines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHexGridWidth = 680, kHexFrameWidth = 690, kDecGridWidth = 475, kDecFrameWidth = 490;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

QToolButton *toolButton(QToolBar *Bar, const char *Name, const QString &Text, const QString &Hint)
{
    auto *button = new QToolButton(Bar);
    button->setObjectName(QLatin1String(Name));
    button->setText(Text);
    button->setToolTip(Hint);
    Bar->addWidget(button);
    return button;
}

} // namespace

bool MsgBoxKeyAllowed(const QKeyEvent &Event)
{
    static const QKeySequence::StandardKey clipboardKeys[] = {QKeySequence::Copy, QKeySequence::Cut,
                                                              QKeySequence::Paste, QKeySequence::SelectAll};
    for (QKeySequence::StandardKey key : clipboardKeys)
        if (Event.matches(key))
            return true;
    switch (Event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    const QString text = Event.text();
    const Qt::KeyboardModifiers typing = Event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return typing == Qt::NoModifier && text.size() == 1 && isHexDigit(text[0]);
}

TMsgDecoder_Frame::TMsgDecoder_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("MsgDecoder_Frame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    Msg_Memo = new QPlainTextEdit(Splitter1);
    Msg_Memo->setObjectName(QStringLiteral("Msg_Memo"));
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    Msg_Memo->setFont(font);
    Msg_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Msg_Memo->setMinimumHeight(100);
    Msg_Memo->setTabChangesFocus(true);
    Msg_Memo->installEventFilter(this);
    Msg_Memo->viewport()->installEventFilter(this);
    connect(Msg_Memo, &QPlainTextEdit::textChanged, this, &TMsgDecoder_Frame::UpdateGrid);

    auto *lower = new QWidget(Splitter1);
    lower->setMinimumHeight(100);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    ToolBar2 = new QToolBar(lower);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    HexGrid_TB = toolButton(ToolBar2, "HexGrid_TB", QStringLiteral("Hex"), QStringLiteral("Hex Grid"));
    DecGrid_TB = toolButton(ToolBar2, "DecGrid_TB", QStringLiteral("Dec"), QStringLiteral("Decimal Grid"));
    for (QToolButton *mode : {HexGrid_TB, DecGrid_TB}) {
        mode->setCheckable(true);
        mode->setAutoExclusive(true);
    }
    ToolBar2->addSeparator();
    CopyAll_TB = toolButton(ToolBar2, "CopyAll_TB", QStringLiteral("Copy all"), QStringLiteral("Copy all bytes"));
    CopySel_TB = toolButton(ToolBar2, "CopySel_TB", QStringLiteral("Copy sel"), QStringLiteral("Copy marked bytes"));
    connect(HexGrid_TB, &QToolButton::clicked, this, &TMsgDecoder_Frame::HexGrid_TBClick);
    connect(DecGrid_TB, &QToolButton::clicked, this, &TMsgDecoder_Frame::DecGrid_TBClick);
    connect(CopyAll_TB, &QToolButton::clicked, this, &TMsgDecoder_Frame::CopyAll_TBClick);
    connect(CopySel_TB, &QToolButton::clicked, this, &TMsgDecoder_Frame::CopySel_TBClick);
    lowerLayout->addWidget(ToolBar2);
    Hex_Panel = new QWidget(lower);
    Hex_Panel->setObjectName(QStringLiteral("Hex_Panel"));
    auto *hexLayout = new QVBoxLayout(Hex_Panel);
    hexLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Hex_Panel, 1);
}

void TMsgDecoder_Frame::ClearGridRef()
{
    Grid = nullptr;
}

void TMsgDecoder_Frame::InitFrame()
{
    if (!Grid) {
        Grid = new THexGrid(Hex_Panel);
        Grid->setObjectName(QStringLiteral("Grid"));
        Hex_Panel->layout()->addWidget(Grid);
        Grid->setVisible(true);
    }
    Msg_Memo->clear();
    UseGridMode(true);
    Grid->LoadHexText(QByteArray());
    MsgHex.clear();
}

void TMsgDecoder_Frame::UseGridMode(bool Hex)
{
    HexGrid_TB->setChecked(Hex);
    DecGrid_TB->setChecked(!Hex);
    if (!Grid)
        return;
    Grid->SetGridMode(Hex ? gmHex : gmDec);
    Grid->setFixedWidth(Hex ? kHexGridWidth : kDecGridWidth);
    setFixedWidth(Hex ? kHexFrameWidth : kDecFrameWidth);
}

void TMsgDecoder_Frame::UpdateGrid()
{
    const QByteArray hex = FormatHexText(Msg_Memo->toPlainText().toUtf8(), 2);
    if (Grid) {
        Grid->LoadHexText(hex);
        Grid->viewport()->update();
    }
    MsgHex = hex;
}

void TMsgDecoder_Frame::HexGrid_TBClick()
{
    UseGridMode(true);
    UpdateGrid();
}

void TMsgDecoder_Frame::DecGrid_TBClick()
{
    UseGridMode(false);
    UpdateGrid();
}

void TMsgDecoder_Frame::CopyAll_TBClick()
{
    if (!Grid || Grid->DataSize() <= 0)
        return;
    Grid->SetSelStart(0);
    Grid->SetSelLength(Grid->DataSize());
    Grid->CopyToClipboard();
}

void TMsgDecoder_Frame::CopySel_TBClick()
{
    if (Grid)
        Grid->CopyToClipboard();
}

bool TMsgDecoder_Frame::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Msg_Memo && Event->type() == QEvent::KeyPress)
        return !MsgBoxKeyAllowed(*static_cast<QKeyEvent *>(Event));
    if (Watched == Msg_Memo->viewport()) {
        const QEvent::Type type = Event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick;
        if (mouse && static_cast<QMouseEvent *>(Event)->button() == Qt::MiddleButton) {
            // Taken here, so the text edit's own paste of the X11 primary selection never runs.
            if (type == QEvent::MouseButtonRelease) {
                Msg_Memo->clear();
                if (SelectedText)
                    Msg_Memo->setPlainText(QString::fromUtf8(SelectedText()));
            }
            return true;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}
