#include "xmlviewtools.h"

#include "addinfo.h"
#include "fr_xmlview.h"
#include "inputdat.h"
#include "nodedetails.h"
#include "value.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QTreeView>
#include <QWindowStateChangeEvent>

namespace xmlview {

// The bar between the tree and the dock panel: dragging it sizes the panel.
class DockSplitter : public QWidget
{
public:
    static constexpr int minimumPanel = 50;
    static constexpr int minimumTree = 100;

    DockSplitter(QWidget *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
    {
        setObjectName(QStringLiteral("Splitter1"));
        setFixedHeight(5);
        setCursor(Qt::SplitVCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressY = event->globalPosition().y();
        m_startHeight = m_panel->height();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const int wanted = m_startHeight - int(event->globalPosition().y() - m_pressY);
        const int room = parentWidget()->height() - minimumTree - height();
        m_panel->setFixedHeight(std::max(minimumPanel, std::min(wanted, room)));
    }

private:
    QWidget *m_panel;
    double m_pressY = 0;
    int m_startHeight = 0;
};

namespace {

const char *buttonName(ToolKind kind)
{
    switch (kind) {
    case ToolKind::Input:
        return "Input_TB";
    case ToolKind::AddInfo:
        return "AddInfo_TB";
    case ToolKind::Value:
        return "Value_TB";
    }
    return "";
}

// Notifications answered inside notifications stop here: a grid and a view that keep answering
// each other cannot run away.
constexpr int maximumNotifyDepth = 4;

} // namespace

XmlViewToolWindows::XmlViewToolWindows(TXmlView_Frame *view) : ToolWindowHost(view), m_view(view) {}

XmlViewToolWindows::~XmlViewToolWindows()
{
    freeWindows();
}

void XmlViewToolWindows::setValueToolBarShown(bool shown)
{
    if (m_value)
        m_value->ToolBar->setVisible(shown);
}

void XmlViewToolWindows::freeWindows()
{
    if (m_input)
        m_input->HexGrid_Frame()->setNotifyTarget(nullptr);
    for (TToolWindow *tool : {static_cast<TToolWindow *>(m_input), static_cast<TToolWindow *>(m_addInfo),
                              static_cast<TToolWindow *>(m_value)}) {
        if (!tool)
            continue;
        tool->setOwner(nullptr);
        tool->setNotifyTarget(nullptr);
        delete tool;
    }
}

TInputData_Form *XmlViewToolWindows::inputWindow() const
{
    return m_input;
}

TAddInfo_Form *XmlViewToolWindows::addInfoWindow() const
{
    return m_addInfo;
}

TValue_Form *XmlViewToolWindows::valueWindow() const
{
    return m_value;
}

QWidget *XmlViewToolWindows::splitter() const
{
    return Splitter1;
}

QMainWindow *XmlViewToolWindows::dockPanel() const
{
    return BottomDockPanel;
}

void XmlViewToolWindows::createPanel()
{
    auto *layout = qobject_cast<QBoxLayout *>(m_view->layout());
    QTreeView *tree = m_view->tree();
    BottomDockPanel = new QMainWindow(m_view);
    BottomDockPanel->setWindowFlags(Qt::Widget); // a main window makes itself a window of its own
    BottomDockPanel->setObjectName(QStringLiteral("BottomDockPanel"));
    BottomDockPanel->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AnimatedDocks);
    BottomDockPanel->setFixedHeight(0);
    Splitter1 = new DockSplitter(BottomDockPanel, m_view);
    Splitter1->hide();
    // Below the tree, in this order: the splitter, then the panel.
    const int at = layout ? layout->indexOf(tree) : -1;
    if (layout) {
        layout->insertWidget(at + 1, Splitter1);
        layout->insertWidget(at + 2, BottomDockPanel);
    }
    BottomDockPanel->show(); // now, not when the layout gets to it: windows may show at once
    tree->installEventFilter(this);
}

void XmlViewToolWindows::wireButtons()
{
    if (m_wired)
        return;
    m_wired = true;
    connect(m_view->action(QStringLiteral("Input_TB")), &QAction::triggered, this, &XmlViewToolWindows::Input_TBClick);
    connect(m_view->action(QStringLiteral("AddInfo_TB")), &QAction::triggered, this, &XmlViewToolWindows::AddInfo_TBClick);
    connect(m_view->action(QStringLiteral("Value_TB")), &QAction::triggered, this, &XmlViewToolWindows::Value_TBClick);
    connect(m_view->tree(), &QTreeView::clicked, this, &XmlViewToolWindows::VSTClick);
}

void XmlViewToolWindows::CreateViewWindows(bool withAddInfo)
{
    if (!BottomDockPanel)
        createPanel();
    wireButtons();
    m_closing = false;
    // The windows keep their places in the panel while hidden: input data left, then the value,
    // then the additional information.
    const auto dock = [this](TToolWindow *window) {
        BottomDockPanel->addDockWidget(Qt::TopDockWidgetArea, window, Qt::Horizontal);
        window->setOwner(this);
        window->setNotifyTarget(this);
        window->hide();
    };
    if (!m_input)
        dock(m_input = new TInputData_Form(BottomDockPanel, m_gridMaker ? m_gridMaker() : nullptr));
    if (!m_value)
        dock(m_value = new TValue_Form(BottomDockPanel));
    if (!m_addInfo && withAddInfo)
        dock(m_addInfo = new TAddInfo_Form(BottomDockPanel));
    InputDocked = AddInfoDocked = ValueDocked = false;
    if (QWidget *host = m_view->window(); host != m_host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        host->installEventFilter(this);
    }
}

void XmlViewToolWindows::ReleaseViewWindows()
{
    m_closing = true;
    freeWindows();
    if (Splitter1)
        ShowDockPanel(false);
}

void XmlViewToolWindows::CloseToolWindows()
{
    for (ToolKind kind : {ToolKind::Input, ToolKind::AddInfo, ToolKind::Value}) {
        if (TToolWindow *tool = window(kind)) {
            tool->close();
            tool->FirstShow = true;
        }
    }
}

void XmlViewToolWindows::ResultLoaded()
{
    CurrentNode = {};
    CurrentMessage = 0;
    InputHex.clear();
    if (m_addInfo && m_view->settings().IniDisp) {
        button(ToolKind::AddInfo)->setChecked(true);
        ShowAddInfoWindow();
    }
}

TToolWindow *XmlViewToolWindows::window(ToolKind kind) const
{
    switch (kind) {
    case ToolKind::Input:
        return m_input;
    case ToolKind::AddInfo:
        return m_addInfo;
    case ToolKind::Value:
        return m_value;
    }
    return nullptr;
}

QAction *XmlViewToolWindows::button(ToolKind kind) const
{
    return m_view->action(QLatin1String(buttonName(kind)));
}

void XmlViewToolWindows::Input_TBClick(bool down)
{
    if (down)
        ShowInputData();
    else if (m_input)
        m_input->close();
}

void XmlViewToolWindows::AddInfo_TBClick(bool down)
{
    if (down)
        ShowAddInfoWindow();
    else if (m_addInfo)
        m_addInfo->close();
}

void XmlViewToolWindows::Value_TBClick(bool down)
{
    if (down)
        ShowValueWindow();
    else if (m_value)
        m_value->close();
}

bool XmlViewToolWindows::panelCollapsed() const
{
    return !BottomDockPanel || BottomDockPanel->height() == 0 || BottomDockPanel->maximumHeight() == 0;
}

void XmlViewToolWindows::showToolWindow(TToolWindow *tool, const QString &caption)
{
    tool->setOwner(this);
    tool->setNotifyTarget(this);
    tool->setWindowTitle(caption);
    if (!tool->isFloating() && panelCollapsed())
        ShowDockPanel(true, tool);
    tool->show();
    if (!tool->isFloating())
        shareDockPanel();
}

// A window docked beside others comes back at whatever sliver the panel's layout had left for
// it. The input data, a whole byte grid, takes twice the share of each text window.
void XmlViewToolWindows::shareDockPanel()
{
    QList<QDockWidget *> docked;
    QList<int> weights;
    for (ToolKind kind : {ToolKind::Input, ToolKind::Value, ToolKind::AddInfo}) {
        if (TToolWindow *tool = window(kind); tool && tool->isVisibleTo(BottomDockPanel) && !tool->isFloating()) {
            docked.append(tool);
            weights.append(kind == ToolKind::Input ? 2 : 1);
        }
    }
    if (docked.size() < 2)
        return;
    BottomDockPanel->resizeDocks(docked, weights, Qt::Horizontal);
}

void XmlViewToolWindows::ShowInputData()
{
    if (m_closing || !m_view->isDocumentLoaded())
        return;
    const ResultTree &tree = m_view->model()->tree();
    if (CurrentNode.isNull() && tree.messageCount() > 0) {
        CurrentNode = tree.message(0);
        m_view->focusRow(CurrentNode);
        CurrentMessage = 1;
        ShowAddInfoText(CurrentNode);
        ShowValueText(CurrentNode);
    }
    InputHex = inputDataHex(tree);
    QAction *input = button(ToolKind::Input);
    if (InputHex.isEmpty()) {
        input->setChecked(false);
        input->setEnabled(false);
        return;
    }
    input->setEnabled(true);
    if (!m_input)
        return;
    const XmlViewSettings &settings = m_view->settings();
    m_input->setGridSetup({InputHex, settings.HexMode ? 16 : 10, settings.ShowAscii, true, true, true});
    const bool wasVisible = m_input->isVisible();
    showToolWindow(m_input, QStringLiteral("Input Data -  Result (0)"));
    if (wasVisible)
        m_input->refresh();
    if (!CurrentNode.isNull()) {
        ShowNodeDetails(CurrentNode);
        m_view->focusRow(CurrentNode);
    }
}

void XmlViewToolWindows::ShowAddInfoWindow()
{
    if (m_addInfo && !m_closing)
        showToolWindow(m_addInfo, QStringLiteral("AddInfo (1)"));
}

void XmlViewToolWindows::ShowValueWindow()
{
    if (m_value && !m_closing)
        showToolWindow(m_value, QStringLiteral("Value (1)"));
}

void XmlViewToolWindows::VSTClick()
{
    if (m_closing)
        return;
    // The whole click long, the grid's answers to its own marking select nothing.
    const QScopedValueRollback<bool> click(m_clickInProgress, true);
    const TreeRow row = m_view->focusedRow();
    if (!row.isNull()) {
        ShowNodeDetails(row);
        CurrentNode = row;
        CurrentMessage = m_view->model()->tree().messageNo(row);
    }
    if (m_view->tree()->isVisible())
        m_view->tree()->setFocus();
}

void XmlViewToolWindows::VSTKeyUp(int key)
{
    if (key == Qt::Key_Down || key == Qt::Key_Up)
        VSTClick();
}

void XmlViewToolWindows::ShowNodeDetails(const TreeRow &row)
{
    if (m_closing || row.isNull())
        return;
    if (m_addInfo)
        m_addInfo->AddInfo_Memo->clear();
    ShowAddInfoText(row);
    ShowValueText(row);
    MarkNodeBytes(row);
    if (m_view->settings().InputFront && m_input && m_input->isVisible())
        m_input->raise();
}

void XmlViewToolWindows::ShowAddInfoText(const TreeRow &row)
{
    if (!m_addInfo || row.isNull())
        return;
    const ResultTree &tree = m_view->model()->tree();
    QString text;
    if (m_addInfo->Info_TB->isChecked())
        text = BuildAttributeInfo(tree, row);
    else if (const QString description = tree.descriptionText(row); description != QLatin1String(" "))
        text = description; // a blank stands for a row without one
    if (text.isEmpty())
        m_addInfo->AddInfo_Memo->clear();
    else
        m_addInfo->showText(withLineBreaks(text));
}

bool XmlViewToolWindows::ShowValueText(const TreeRow &row)
{
    if (!m_value || row.isNull())
        return true;
    const QString value = m_view->model()->tree().valueText(row);
    if (m_value->Hex_TB->isChecked()) {
        m_value->showText(value);
        return true;
    }
    const std::optional<QString> text = hexPairsAsText(value, m_value->Ascii_TB->isChecked());
    if (!text)
        return false;
    m_value->showText(*text);
    return true;
}

bool XmlViewToolWindows::RefreshValue()
{
    const TreeRow row = m_view->focusedRow();
    return row.isNull() || ShowValueText(row);
}

void XmlViewToolWindows::RefreshAddInfo()
{
    const TreeRow row = m_view->focusedRow();
    if (!row.isNull())
        ShowAddInfoText(row);
}

void XmlViewToolWindows::showConversionError(const TreeRow &row)
{
    const ResultTree &tree = m_view->model()->tree();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("'%1' is not a valid position").arg(tree.posText(row)), QMessageBox::Ok, m_view);
    box.exec();
}

void XmlViewToolWindows::MarkNodeBytes(const TreeRow &row)
{
    // Without the grid there is nothing to mark, nor a position worth a complaint.
    if (!button(ToolKind::Input)->isChecked() || !m_input)
        return;
    const std::optional<InputRange> range = nodeByteRange(m_view->model()->tree(), row);
    if (!range) {
        showConversionError(row);
        return;
    }
    SelectInputRange(range->start, true, *range);
}

void XmlViewToolWindows::SelectInputRange(std::int64_t start, bool select, const InputRange &range)
{
    if (!button(ToolKind::Input)->isChecked() || !m_input)
        return;
    // A position past the message's bytes has nothing to mark: the grid would put its cursor,
    // in the mark's colour, on the first byte instead. The mark of the row before goes too.
    if (start < 0 || start >= InputHex.size() / 2) {
        m_input->HexGrid_Frame()->SetMarkRange(0, 0, 0, 0);
        return;
    }
    m_input->HexGrid_Frame()->GoToOffset(select, start);
    // The grid's query answered inside the call may have ended the window.
    if (m_input)
        m_input->HexGrid_Frame()->SetMarkRange(range.length, range.middle, range.flags, range.prefix);
}

void XmlViewToolWindows::SelectNodeAtOffset(std::int64_t offset)
{
    if (!m_selectRequest)
        return;
    m_selectRequest = false;
    ResultTreeModel *model = m_view->model();
    const ResultTree &tree = model->tree();
    if (CurrentMessage < 1 || CurrentMessage > tree.messageCount())
        return;
    if (!tree.isBuilt(CurrentMessage - 1))
        model->fetchMore(model->messageIndex(CurrentMessage - 1));
    const std::optional<OffsetSelection> selection = nodeAtOffset(tree, CurrentMessage, offset);
    if (!selection)
        return;
    QTreeView *view = m_view->tree();
    if (!selection->row.isNull()) {
        m_view->focusRow(selection->row);
        view->scrollTo(model->shownIndexOf(selection->row), QAbstractItemView::PositionAtCenter);
        ShowAddInfoText(selection->row);
        ShowValueText(selection->row);
    } else {
        view->selectionModel()->clear();
    }
    SelectInputRange(selection->range.start, false, selection->range);
}

void XmlViewToolWindows::SendFieldBits()
{
    const TreeRow row = m_view->focusedRow();
    if (row.isNull() || !m_input)
        return;
    const FieldPosition field = fieldPositionOf(m_view->model()->tree(), row);
    m_input->InputDataNotify(NotifyBitRange, field.hasPos ? field.bit : 0, field.bitCount());
}

void XmlViewToolWindows::StepFieldAtBit(int bit, std::int64_t byte)
{
    const TreeRow row = m_view->focusedRow();
    if (row.isNull())
        return;
    const TreeRow target = fieldAtBit(m_view->model()->tree(), row, bit, byte);
    if (target.isNull())
        return;
    m_view->focusRow(target);
    VSTClick();
}

void XmlViewToolWindows::XmlViewNotify(int code, std::int64_t argument, std::int64_t value)
{
    if (m_notifyDepth >= maximumNotifyDepth)
        return;
    const QScopedValueRollback<int> depth(m_notifyDepth, m_notifyDepth + 1);
    switch (code) {
    case NotifyToolClosed:
        if (argument >= 0 && argument <= 2)
            button(ToolKind(argument))->setChecked(false);
        break;
    case NotifyByteChosen: {
        // Not while the view marks a clicked row, nor inside the answer to a chosen byte.
        if (m_clickInProgress || m_choosingByte)
            break;
        const QScopedValueRollback<bool> choosing(m_choosingByte, true);
        m_selectRequest = true;
        SelectNodeAtOffset(value);
        break;
    }
    case NotifyRowWidth:
        if (m_input)
            m_input->InputDataNotify(code, argument, value);
        break;
    case NotifyQuery:
        if (m_input) {
            const TreeRow row = m_view->focusedRow();
            const bool structured = !row.isNull() && fieldPositionOf(m_view->model()->tree(), row).hasLenPos;
            m_input->InputDataNotify(NotifyQuery, 0, structured ? 1 : 2);
        }
        break;
    case NotifyBitRange:
        SendFieldBits();
        break;
    case NotifyBitStep:
        StepFieldAtBit(int(argument), value);
        break;
    default:
        break; // 162 and unknown codes
    }
}

int XmlViewToolWindows::dockedVisibleCount() const
{
    int count = 0;
    for (ToolKind kind : {ToolKind::Input, ToolKind::AddInfo, ToolKind::Value})
        if (TToolWindow *tool = window(kind); tool && tool->isVisibleTo(BottomDockPanel) && !tool->isFloating())
            ++count;
    return count;
}

void XmlViewToolWindows::ShowDockPanel(bool on, QDockWidget *tool)
{
    if (!BottomDockPanel)
        return;
    if (!on && dockedVisibleCount() > 1)
        return;
    Splitter1->setVisible(on);
    const int height = on ? std::max(DockSplitter::minimumPanel, m_view->height() / 3) : 0;
    BottomDockPanel->setFixedHeight(height);
    if (on && tool)
        tool->show();
}

bool XmlViewToolWindows::dockAutomatically(ToolKind kind) const
{
    const XmlViewSettings &settings = m_view->settings();
    switch (kind) {
    case ToolKind::Input:
        return settings.IniInput;
    case ToolKind::AddInfo:
        return settings.IniInfo;
    case ToolKind::Value:
        return settings.IniValue;
    }
    return false;
}

bool XmlViewToolWindows::displayAtStart() const
{
    return m_view->settings().IniDisp;
}

bool XmlViewToolWindows::decoderResultMode() const
{
    return m_view->isDecoderResultMode();
}

void XmlViewToolWindows::pressToolButton(ToolKind kind)
{
    QAction *pressed = button(kind);
    if (!pressed->isEnabled())
        return;
    pressed->setChecked(true);
    switch (kind) {
    case ToolKind::Input:
        Input_TBClick(true);
        break;
    case ToolKind::AddInfo:
        AddInfo_TBClick(true);
        break;
    case ToolKind::Value:
        Value_TBClick(true);
        break;
    }
}

void XmlViewToolWindows::toolWindowDocking(ToolKind kind, bool floating)
{
    bool &docked = kind == ToolKind::Input ? InputDocked : kind == ToolKind::AddInfo ? AddInfoDocked : ValueDocked;
    docked = !floating;
    const int count = dockedVisibleCount();
    if (!floating && count == 1)
        ShowDockPanel(true);
    else if (floating && count == 0)
        ShowDockPanel(false);
}

void XmlViewToolWindows::hostMinimised(bool minimised)
{
    for (ToolKind kind : {ToolKind::Input, ToolKind::AddInfo, ToolKind::Value}) {
        TToolWindow *tool = window(kind);
        if (!tool || !tool->isFloating())
            continue;
        if (minimised) {
            tool->hide();
        } else if (button(kind)->isChecked() && button(kind)->isEnabled()) {
            tool->show();
            tool->raise();
        }
    }
}

bool XmlViewToolWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->tree()) {
        if (event->type() == QEvent::KeyRelease)
            VSTKeyUp(static_cast<QKeyEvent *>(event)->key());
        // The panel belongs to the tree display: it goes with the tree and comes back with it.
        if (event->type() == QEvent::HideToParent && Splitter1 && BottomDockPanel->isVisibleTo(m_view)) {
            m_panelShownBeforeHide = Splitter1->isVisibleTo(m_view);
            Splitter1->hide();
            BottomDockPanel->hide();
        } else if (event->type() == QEvent::ShowToParent && BottomDockPanel && !BottomDockPanel->isVisibleTo(m_view)) {
            BottomDockPanel->show();
            Splitter1->setVisible(m_panelShownBeforeHide);
        }
    } else if (watched == m_host) {
        if (event->type() == QEvent::WindowStateChange)
            hostMinimised(m_host->isMinimized());
        else if (event->type() == QEvent::Close)
            m_view->ReleaseViewWindows();
    }
    return ToolWindowHost::eventFilter(watched, event);
}

} // namespace xmlview
