#include "plugins/fr_xmlviewer.h"

#include "components/fr_HexGrid.h"
#include "components/plainhint.h"
#include "sharedforms/datadefs.h"
#include "routines/formplacement.h"
#include "platform/messages.h"
#include "plugins/frm_xmlresult.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using results::None;

namespace {

constexpr int SplitterDefaults[3] = {250, 500, 100};
// Longer texts are shown unwrapped, since wrapping them makes the box slow.
constexpr int WrapLimit = 4096;

QToolButton *speedButton(QWidget *parent, const QString &text, const QString &hint, bool checkable = false)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    button->setFixedSize(23, 22);
    SetPlainHint(button, hint);
    return button;
}

// A bar of buttons placed from Left, each Gap pixels after the one before.
QWidget *buttonBar(QWidget *parent, int Left, int Gap, std::initializer_list<QToolButton *> Buttons)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(Left, 2, 2, 2);
    layout->setSpacing(Gap);
    for (QToolButton *button : Buttons) {
        button->setParent(bar);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    bar->setFixedHeight(26);
    return bar;
}

QPlainTextEdit *memo(QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    box->setFont(font);
    return box;
}

void showText(QPlainTextEdit *Box, const QString &Text)
{
    Box->clear();
    Box->setLineWrapMode(Text.size() <= WrapLimit ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Box->setPlainText(Text);
}

} // namespace

TXmlViewer_Frame::TXmlViewer_Frame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("XmlViewer_Frame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_expandTB = speedButton(this, QStringLiteral("+"), QStringLiteral("expand all"));
    m_collapseTB = speedButton(this, QStringLiteral("-"), QStringLiteral("collapse all"));
    m_xmlTB = speedButton(this, QStringLiteral("X"), QStringLiteral("show XML "));
    m_topPanel = buttonBar(this, 8, 2, {m_expandTB, m_collapseTB, m_xmlTB});
    m_topPanel->setObjectName(QStringLiteral("Top_Panel"));
    layout->addWidget(m_topPanel);

    m_splitter1 = new QSplitter(Qt::Vertical, this);
    m_splitter1->setChildrenCollapsible(false);
    m_tree = new QTreeView(m_splitter1);
    m_tree->setObjectName(QStringLiteral("Xml_VST"));
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFC, 0xF0));
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_tree->setPalette(palette);
    m_tree->header()->setFixedHeight(21);
    m_tree->header()->setSectionsMovable(true);
    m_tree->header()->setStretchLastSection(true);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeView::clicked, this, &TXmlViewer_Frame::Xml_VSTClick);

    auto *infoPanel = new QWidget(m_splitter1);
    infoPanel->setObjectName(QStringLiteral("Info_Panel"));
    auto *infoLayout = new QVBoxLayout(infoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter2 = new QSplitter(Qt::Horizontal, infoPanel);
    m_splitter2->setChildrenCollapsible(false);
    infoLayout->addWidget(m_splitter2);
    m_hexPanel = new QWidget(m_splitter2);
    m_hexPanel->setObjectName(QStringLiteral("Hex_Panel"));
    new QVBoxLayout(m_hexPanel);
    m_hexPanel->layout()->setContentsMargins(0, 0, 0, 0);

    m_splitter3 = new QSplitter(Qt::Vertical, m_splitter2);
    m_splitter3->setObjectName(QStringLiteral("Text_Panel"));
    m_splitter3->setChildrenCollapsible(false);
    auto *valuePanel = new QWidget(m_splitter3);
    auto *valueLayout = new QVBoxLayout(valuePanel);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(0);
    m_hexTB = speedButton(valuePanel, QStringLiteral("H"), QStringLiteral("show value as HEX"), true);
    m_textTB = speedButton(valuePanel, QStringLiteral("T"), QStringLiteral("show value as text"), true);
    m_asciiTB = speedButton(valuePanel, QStringLiteral("A"), QStringLiteral("show value as ASCII"), true);
    m_copyValTB = speedButton(valuePanel, QStringLiteral("C"), QStringLiteral("copy value to clipboard"));
    valueLayout->addWidget(buttonBar(valuePanel, 4, 2, {m_hexTB, m_textTB, m_asciiTB, m_copyValTB}));
    m_valueMemo = memo(valuePanel);
    m_valueMemo->setObjectName(QStringLiteral("Value_Memo"));
    valueLayout->addWidget(m_valueMemo, 1);
    auto *addInfoPanel = new QWidget(m_splitter3);
    auto *addInfoLayout = new QVBoxLayout(addInfoPanel);
    addInfoLayout->setContentsMargins(0, 0, 0, 0);
    addInfoLayout->setSpacing(0);
    m_copyInfoTB = speedButton(addInfoPanel, QStringLiteral("C"), QStringLiteral("copy info to clipboard"));
    addInfoLayout->addWidget(buttonBar(addInfoPanel, 4, 2, {m_copyInfoTB}));
    m_addInfoMemo = memo(addInfoPanel);
    m_addInfoMemo->setObjectName(QStringLiteral("AddInfo_Memo"));
    addInfoLayout->addWidget(m_addInfoMemo, 1);
    layout->addWidget(m_splitter1, 1);

    m_valueButtons = new QButtonGroup(this);
    m_valueButtons->setExclusive(true);
    m_valueButtons->addButton(m_hexTB, 0);
    m_valueButtons->addButton(m_textTB, 1);
    m_valueButtons->addButton(m_asciiTB, 2);
    m_hexTB->setChecked(true);
    connect(m_valueButtons, &QButtonGroup::idClicked, this, &TXmlViewer_Frame::ValueButtonClick);
    connect(m_copyValTB, &QToolButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_valueMemo->toPlainText()); });
    connect(m_copyInfoTB, &QToolButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_addInfoMemo->toPlainText()); });
    connect(m_expandTB, &QToolButton::clicked, this, [this] {
        if (m_model)
            m_model->EnsureAllBuilt();
        m_tree->expandAll();
    });
    connect(m_collapseTB, &QToolButton::clicked, m_tree, &QTreeView::collapseAll);
    connect(m_xmlTB, &QToolButton::clicked, this, &TXmlViewer_Frame::Xml_TBClick);
}

TXmlViewer_Frame::~TXmlViewer_Frame()
{
    // The view goes before the model it shows.
    delete m_tree;
    m_tree = nullptr;
}

QString TXmlViewer_Frame::SplitterValueName(int Splitter)
{
    return QStringLiteral("xmlSplitter_%1_%2").arg(Splitter).arg(InstanceNo);
}

void TXmlViewer_Frame::CreateByteView()
{
    if (m_byteView)
        return;
    m_byteView = new THexGrid_Frame(m_hexPanel);
    m_byteView->setObjectName(QStringLiteral("ByteView"));
    m_byteView->HostWindow = this;
    m_hexPanel->layout()->addWidget(m_byteView);
}

void TXmlViewer_Frame::FreeByteView()
{
    delete m_byteView.data();
}

bool TXmlViewer_Frame::LoadXml(const QByteArray &Text, std::int32_t RowCount)
{
    XmlText = Text;
    setEnabled(false);
    BytesPerRow = 16;
    ShowAscii = true;
    QString error;
    std::optional<results::ResultTree> tree = results::ResultTree::Load(Text, RowCount, &error);
    CurrentRow = None;
    CurrentResultNo = 0;
    m_valueMemo->clear();
    m_addInfoMemo->clear();
    setEnabled(true);
    if (!tree) {
        LoadError = error;
        return false;
    }
    LoadError.clear();
    auto model = std::make_unique<ResultTreeModel>(std::move(*tree));
    model->SetFolderIcons(style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_DirClosedIcon));
    connect(model.get(), &ResultTreeModel::BuildFailed, this, &TXmlViewer_Frame::ReportBuildFailure, Qt::QueuedConnection);
    m_tree->setModel(model.get());
    m_model = std::move(model);
    connect(m_tree, &QTreeView::expanded, m_model.get(), [this](const QModelIndex &i) { m_model->SetExpanded(i, true); });
    connect(m_tree, &QTreeView::collapsed, m_model.get(), [this](const QModelIndex &i) { m_model->SetExpanded(i, false); });
    m_tree->setTreePosition(1);
    const int widths[] = {50, 180, 60, 60, 100};
    for (int c = 0; c < 5; ++c)
        m_tree->setColumnWidth(c, widths[c]);
    QFont font = m_tree->font();
    font.setPointSize(8);
    m_tree->setFont(font);

    LoadResultInput();
    m_tree->collapseAll();
    if (m_model->Tree().TopLevelCount() > 0) {
        const QModelIndex first = m_model->IndexOf(0);
        m_tree->expandRecursively(first);
        SelectRow(0);
    }
    m_tree->viewport()->update();
    // Messages built at load time that were cut short are reported now that the viewer shows
    // their rows; the splitters are not set up yet, so there is nothing of them to save.
    if (m_model->Tree().HasCutRows())
        ShowBuildFailure();
    return true;
}

void TXmlViewer_Frame::SetupView()
{
    if (m_byteView) {
        m_byteView->HexText = InputHex;
        m_byteView->NotifyHost = true;
        m_byteView->ShowValueRange = true;
        m_byteView->MouseRange = true;
        m_byteView->SetBytesPerRow(16);
        m_byteView->ShowAscii = true;
        m_byteView->Setup();
    }
    m_hexTB->setChecked(true);
    const int top = m_topPanel->height();
    const int s1 = ReadRegInt(SplitterValueName(1), SplitterDefaults[0]);
    const int s2 = ReadRegInt(SplitterValueName(2), SplitterDefaults[1]);
    const int s3 = ReadRegInt(SplitterValueName(3), SplitterDefaults[2]);
    m_splitter1->setSizes({std::max(1, s1 - top), std::max(1, height() - s1)});
    m_splitter2->setSizes({std::max(1, s2), std::max(1, width() - s2)});
    m_splitter3->setSizes({std::max(1, s3), std::max(1, m_splitter3->height() - s3)});
    // Marked again once the byte view is laid out.
    if (CurrentRow != None)
        MarkRowBytes(CurrentRow);
    m_tree->viewport()->update();
}

void TXmlViewer_Frame::SaveSplitters()
{
    WriteRegInts({{SplitterValueName(1), m_topPanel->height() + m_splitter1->sizes().value(0)},
                  {SplitterValueName(2), m_splitter2->sizes().value(0)},
                  {SplitterValueName(3), m_splitter3->sizes().value(0)}});
}

std::uint32_t TXmlViewer_Frame::FocusedRow() const
{
    return m_model ? m_model->RowOf(m_tree->currentIndex()) : None;
}

void TXmlViewer_Frame::SelectRow(std::uint32_t Row)
{
    const QModelIndex index = m_model->IndexOf(Row);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TXmlViewer_Frame::KeepByteViewLayout()
{
    if (!m_byteView)
        return;
    BytesPerRow = m_byteView->BytesPerRow();
    ShowAscii = m_byteView->ShowAscii;
}

void TXmlViewer_Frame::Xml_VSTClick()
{
    SuppressEcho = true;
    std::uint32_t row = FocusedRow();
    if (row != None) {
        if (!m_model->Tree().Row(row).built)
            m_model->EnsureBuilt(row);
        if (m_model->Tree().Row(row).resultNo != CurrentResultNo) {
            KeepByteViewLayout();
            CurrentRow = row;
            CurrentResultNo = m_model->Tree().Row(row).resultNo;
            LoadResultInput();
        }
    }
    const QPointer<TXmlViewer_Frame> alive(this);
    row = FocusedRow();
    if (row != None) {
        m_tree->setFocus();
        MarkRowBytes(row);
        if (!alive)
            return;
        CurrentRow = row;
        CurrentResultNo = m_model->Tree().Row(row).resultNo;
        KeepByteViewLayout();
    }
    SuppressEcho = false;
}

void TXmlViewer_Frame::LoadResultInput()
{
    if (CurrentRow == None && m_model->Tree().TopLevelCount() > 0) {
        SelectRow(0);
        CurrentRow = 0;
        CurrentResultNo = 1;
        ShowDescription(0);
        ShowValue(0);
    }
    const std::uint32_t focused = FocusedRow();
    InputHex = m_model->Tree().RowInputHex(focused != None ? focused : CurrentRow);
    if (InputHex.isEmpty() || !m_byteView)
        return;
    m_byteView->HexText = InputHex;
    m_byteView->NotifyHost = true;
    m_byteView->ShowValueRange = true;
    m_byteView->MouseRange = true;
    m_byteView->SetBytesPerRow(BytesPerRow);
    m_byteView->ShowAscii = ShowAscii;
    m_byteView->LayoutGrid();
    if (CurrentRow != None) {
        MarkRowBytes(CurrentRow);
        SelectRow(CurrentRow);
    }
}

void TXmlViewer_Frame::MarkRowBytes(std::uint32_t Row)
{
    m_addInfoMemo->clear();
    ShowDescription(Row);
    ShowValue(Row);
    if (const std::optional<results::ByteViewCommand> command = results::MarkRowBytes(m_model->Tree(), Row))
        SendByteViewCommand(*command);
}

void TXmlViewer_Frame::SendByteViewCommand(const results::ByteViewCommand &Command)
{
    if (!m_byteView)
        return;
    // Going to the offset lets pending events run, which may close this window.
    const QPointer<THexGrid_Frame> view(m_byteView);
    view->HandleCommand(hexgridnotify::CodeOffset, Command.move ? 1 : 0, 0, 0, 0, 0, std::int64_t(Command.offset));
    if (view)
        view->HandleCommand(hexgridnotify::CodeRange, Command.flags, 0, 0, std::int64_t(Command.length), 0, 0);
}

void TXmlViewer_Frame::ShowDescription(std::uint32_t Row)
{
    const results::ResultTree &tree = m_model->Tree();
    showText(m_addInfoMemo, results::DescriptionText(results::DrText(tree.Document(), tree.Row(Row).node)));
}

void TXmlViewer_Frame::ShowValue(std::uint32_t Row)
{
    const results::ResultTree &tree = m_model->Tree();
    const std::int32_t mode = m_textTB->isChecked() ? 1 : m_asciiTB->isChecked() ? 2 : 0;
    // A value that is not made of hex digit pairs keeps the box's previous text.
    if (const std::optional<QString> value = results::ValueBoxText(results::ValueText(tree.Document(), tree.Row(Row).node), mode))
        showText(m_valueMemo, *value);
}

void TXmlViewer_Frame::ValueButtonClick(std::int32_t Mode)
{
    if (Mode == ValueMode)
        return;
    const std::uint32_t row = FocusedRow();
    if (row != None)
        ShowValue(row);
    ValueMode = Mode;
}

void TXmlViewer_Frame::Xml_TBClick()
{
    if (!ResultXml_Form)
        return;
    ResultXml_Form->SetXmlText(XmlText);
    if (!ResultXml_Form->isVisible())
        ResultXml_Form->show();
}

void TXmlViewer_Frame::ShowBuildFailure()
{
    MsgDialog(1, QStringLiteral("General Error"), QStringLiteral("Fatal Initialization Error !"), QStringLiteral("OK"),
              {}, {}, 0, 0, 0, 1);
}

void TXmlViewer_Frame::ReportBuildFailure()
{
    ShowBuildFailure();
    SaveSplitters();
}

void TXmlViewer_Frame::SelectRowAtOffset(std::uint32_t Offset)
{
    if (!OffsetPending || !m_model)
        return;
    OffsetPending = false;
    m_model->EnsureBuilt(0);
    const std::optional<results::OffsetSelection> selection =
        results::SelectRowAtOffset(m_model->Tree(), CurrentResultNo, Offset);
    if (!selection)
        return;
    const QModelIndex shown = m_model->IndexOf(selection->shownRow);
    m_tree->expand(shown.parent());
    SelectRow(selection->shownRow);
    m_tree->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    ShowDescription(selection->shownRow);
    ShowValue(selection->shownRow);
    if (selection->row == None) {
        m_tree->selectionModel()->clearSelection();
        m_tree->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    SendByteViewCommand(selection->command);
}

bool TXmlViewer_Frame::event(QEvent *event)
{
    if (event->type() != platform::WindowMessageEvent::eventType())
        return QWidget::event(event);
    const auto *message = static_cast<platform::WindowMessageEvent *>(event);
    if (message->message() != WM_HEXGRID_NOTIFY)
        return QWidget::event(event);
    const hexgridnotify::Notify notify = hexgridnotify::Unpack(message->wParam(), message->lParam());
    switch (notify.code) {
    case hexgridnotify::CodeOffset:
        if (SuppressEcho) {
            SuppressEcho = false;
            break;
        }
        OffsetPending = true;
        SelectRowAtOffset(std::uint32_t(notify.value));
        Delay(100, this);
        break;
    case hexgridnotify::CodeRowWidth:
    case hexgridnotify::CodeMarking:
        if (m_byteView)
            m_byteView->HandleCommand(notify.code, notify.argument, 0, 0, 0, 0, notify.value);
        break;
    default:
        break;
    }
    return true;
}

bool TXmlViewer_Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up)
            Xml_VSTClick();
    }
    return QWidget::eventFilter(watched, event);
}
