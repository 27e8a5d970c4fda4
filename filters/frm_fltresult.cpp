#include "filters/frm_fltresult.h"

#include "components/CButton.h"
#include "components/plainhint.h"
#include "components/themepicture.h"
#include "engine/clTextList.h"
#include "sharedforms/frm_coledit.h"
#include "sharedforms/instancecaption.h"
#include "engine/logloader.h"
#include "routines/formplacement.h"
#include "routines/textroutines.h"
#include "filters/contextlines.h"
#include "filters/dockdrag.h"
#include "filters/filterhost.h"
#include "filters/fr_filterstatus.h"
#include "filters/frm_addlines.h"
#include "filters/frm_search.h"
#include "platform/linetextpainter.h"
#include "platform/messages.h"
#include "platform/virtualgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TFilterResult_Form> FilterResult_Form;

namespace {

constexpr platform::ColorRef kGridColor = 0xEFFBFF;
constexpr platform::ColorRef kSelectedBrush = 0xEAEAEA;
constexpr platform::ColorRef kSelectedFont = 0x000080;
constexpr platform::ColorRef kMarkBrush = 0x202020;
constexpr platform::ColorRef kMarkFont = 0xFFFF00;
constexpr std::uint32_t kFilterMessage = 0xA501;
constexpr std::uintptr_t kDockChanged = 1;

QLabel *statusField(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name, int width)
{
    auto *title = new QLabel(caption, parent);
    row->addWidget(title);
    auto *field = new QLabel(QStringLiteral("0"), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setMinimumWidth(width);
    field->setAlignment(Qt::AlignCenter);
    row->addWidget(field);
    return field;
}

} // namespace

int FilterRowColouringSlot(std::uint32_t ShowBits, bool SearchMode, const TFilterSlots &Slots)
{
    int lowest = 0;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        if (!(ShowBits & SlotMaskBit(n)))
            continue;
        if (!SearchMode || (Slots[n].bActive && !Slots[n].bFixed))
            return n;
        if (lowest == 0)
            lowest = n;
    }
    return lowest;
}

TFilterRowLook FilterRowLook(const TMainSettings &Settings, const TFilterSlots &Slots, const TFilterRowState &State)
{
    TFilterRowLook look{platform::ColorRef(Settings.MainBkgndColor), platform::ColorRef(Settings.MainFontColor), false};
    if (Settings.FltHighlight) {
        if (const int slot = FilterRowColouringSlot(State.ShowBits, State.SearchMode, Slots)) {
            look.Brush = Slots[slot].BkgndColor;
            look.Font = Slots[slot].FontColor;
        }
        if (State.ShowBits & ContextAfterMaskBit)
            look = {platform::ColorRef(Settings.AfterColor), platform::ColorRef(Settings.AfterFontColor), false};
        if (State.ShowBits & ContextBeforeMaskBit)
            look = {platform::ColorRef(Settings.BeforeColor), platform::ColorRef(Settings.BeforeFontColor), false};
    }
    if (State.Focused) {
        look = {platform::ColorRef(Settings.MainSelBackColor), platform::ColorRef(Settings.MainSelForeColor), false};
    } else if (State.Selected) {
        look = {kSelectedBrush, kSelectedFont, true};
    }
    // The mark fills the whole cell, the selection's frame included.
    if (State.ShowBits & AreaMarkMaskBit)
        look = {kMarkBrush, kMarkFont, false};
    return look;
}

TFilterResult_Form::TFilterResult_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilterResult_Form"));
    setWindowFlag(Qt::Tool, true);
    resize(830, 425);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    FilterTop_Panel = new QWidget(this);
    FilterTop_Panel->setObjectName(QStringLiteral("FilterTop_Panel"));
    FilterTop_Panel->setFixedHeight(28);
    FilterTop_Panel->installEventFilter(this);
    FilterTop_Panel->hide();
    column->addWidget(FilterTop_Panel);
    const auto button = [this](const char *name, const QString &text, const QString &hint, bool toggle,
                               const char *icon = nullptr) {
        auto *b = new QToolButton(FilterTop_Panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        SetPlainHint(b, hint);
        b->setAutoRaise(true);
        b->setCheckable(toggle);
        b->setFixedHeight(24);
        b->setFocusPolicy(Qt::NoFocus);
        SetThemePicture(b, icon);
        return b;
    };
    FltSave_TB = button("FltSave_TB", QStringLiteral("Save"), QStringLiteral("Save Filter Result"), false, "document-save");
    ClipbrdFilter_TB = button("ClipbrdFilter_TB", QStringLiteral("Copy"), QStringLiteral("Copy to Clipboard"), false, "edit-copy");
    FltHighlight_TB = button("FltHighlight_TB", QStringLiteral("Colors"), QStringLiteral("Filter Colors On/Off"), true, "preferences-desktop-theme");
    FltSerarch_TB = button("FltSerarch_TB", QStringLiteral("Search"), QStringLiteral("Search"), true, "edit-find");
    Exchange_TB = button("Exchange_TB", QStringLiteral("Main"), QStringLiteral("Move to Main-Panel"), false, "go-jump");
    FltDecode_TB = button("FltDecode_TB", QStringLiteral("Decode"), QStringLiteral("Decode Selected Item"), false, "document-properties");
    PlusLines_TB = button("PlusLines_TB", QStringLiteral("+Lines"), QStringLiteral("Add Lines"), true, "list-add");
    ResetAddLines_TB = button("ResetAddLines_TB", QStringLiteral("-Lines"), QStringLiteral("Reset Add Lines"), true, "list-remove");
    ResetAddLines_TB->hide();
    Dock_TB = button("Dock_TB", QStringLiteral("Dock"), QString(), true);
    Help_TB = button("Help_TB", QStringLiteral("?"), QStringLiteral("Help"), false, "help-browser");

    Main_Panel = new QWidget(this);
    Main_Panel->setObjectName(QStringLiteral("Main_Panel"));
    auto *panelColumn = new QVBoxLayout(Main_Panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    column->addWidget(Main_Panel, 1);

    Filter_Grid = new platform::VirtualGrid(Main_Panel);
    Filter_Grid->setObjectName(QStringLiteral("Filter_Grid"));
    Filter_Grid->setCellPainter([this](QPainter &p, const platform::GridCell &c) { return drawCell(p, c); });
    Filter_Grid->setKeyPreview([this](QKeyEvent &key) { return FormKeyDown(key); });
    {
        QPalette palette = Filter_Grid->viewport()->palette();
        palette.setColor(QPalette::Base, platform::toQColor(kGridColor));
        palette.setColor(QPalette::Window, platform::toQColor(kGridColor));
        Filter_Grid->viewport()->setPalette(palette);
        Filter_Grid->setPalette(palette);
    }
    panelColumn->addWidget(Filter_Grid, 1);

    FilterStatus_Panel = new QWidget(Main_Panel);
    FilterStatus_Panel->setObjectName(QStringLiteral("FilterStatus_Panel"));
    auto *status = new QHBoxLayout(FilterStatus_Panel);
    status->setContentsMargins(2, 1, 2, 1);
    status->setSpacing(4);
    FilterLine_Panel = statusField(FilterStatus_Panel, status, QStringLiteral("Line"), "FilterLine_Panel", 120);
    FilterLine_Panel->setText(QStringLiteral("0 / 0"));
    status->addWidget(new QLabel(QStringLiteral("Filter"), FilterStatus_Panel));
    FilterFltStat_Panel = new QLabel(FilterStatus_Panel);
    FilterFltStat_Panel->setObjectName(QStringLiteral("FilterFltStat_Panel"));
    FilterFltStat_Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(FilterFltStat_Panel);
    FilterFilterStatus_Frame = new TFilterStatus_Frame(FilterFltStat_Panel);
    FilterFilterStatus_Frame->setObjectName(QStringLiteral("FilterFilterStatus_Frame"));
    Mark_Panel = statusField(FilterStatus_Panel, status, QStringLiteral("Mark"), "Mark_Panel", 60);
    Len_Panel = statusField(FilterStatus_Panel, status, QStringLiteral("Len"), "Len_Panel", 50);
    Len_Panel->setMinimumWidth(
        std::max(50, QFontMetrics(Len_Panel->font()).horizontalAdvance(QStringLiteral("99999999")) + 8));
    File_Panel = statusField(FilterStatus_Panel, status, QStringLiteral("File"), "File_Panel", 30);
    status->addStretch(1);
    panelColumn->addWidget(FilterStatus_Panel);

    connect(Filter_Grid, &platform::VirtualGrid::clicked, this, &TFilterResult_Form::Filter_GridClick);
    connect(Filter_Grid, &platform::VirtualGrid::doubleClicked, this, &TFilterResult_Form::Filter_GridDblClick);
    connect(Filter_Grid, &platform::VirtualGrid::keyDown, this, &TFilterResult_Form::Filter_GridKeyDown);
    connect(ClipbrdFilter_TB, &QToolButton::clicked, this, &TFilterResult_Form::CopyToClipboard);
    connect(FltHighlight_TB, &QToolButton::clicked, this, &TFilterResult_Form::FltHighlight_TBClick);
    connect(FltSerarch_TB, &QToolButton::clicked, this, &TFilterResult_Form::FltSerarch_TBClick);
    connect(FltDecode_TB, &QToolButton::clicked, this, [this] {
        if (Filter_Grid->hasFocus())
            decode();
    });
    connect(PlusLines_TB, &QToolButton::clicked, this, &TFilterResult_Form::PlusLines_TBClick);
    connect(ResetAddLines_TB, &QToolButton::clicked, this, &TFilterResult_Form::RebuildResult);
    connect(Dock_TB, &QToolButton::clicked, this, &TFilterResult_Form::Dock_TBClick);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.5 Filter-Result Toolbar"));
    });
    connect(FltSave_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->SaveFilterResultToFile();
    });
    connect(Exchange_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->MoveFilterResultToMainPanel();
    });
    m_dockDrag = new TDockDrag(FilterTop_Panel, this,
                               {[this] { return IsDocked(); }, [this](bool dock) { ToggleDock(dock); },
                                [this] { return dropZone(); }});
    FormCreate();
}

TFilterResult_Form::~TFilterResult_Form() = default;

QRect TFilterResult_Form::dropZone() const
{
    // The dock place is hidden while the window floats: the main window as a whole takes it.
    QWidget *host = m_host ? m_host->HostWindow() : nullptr;
    if (!host || !host->isVisible())
        return {};
    return QRect(host->mapToGlobal(QPoint(0, 0)), host->size());
}

void TFilterResult_Form::FormCreate()
{
    const QFont font(IniSettings.MainFontName, IniSettings.MainFontSize);
    Filter_Grid->setFont(font);
    m_text = std::make_unique<platform::LineTextPainter>(font);
    const QFontMetrics metrics(font);
    Filter_Grid->setColumnWidth(1025 * metrics.horizontalAdvance(QLatin1Char('W')));
    CreateFilterStatusPanels(FilterFilterStatus_Frame, true);
    FilterFilterStatus_Frame->move(1, 1);
    FilterFltStat_Panel->setFixedSize(FilterFilterStatus_Frame->width() + 4, FilterFilterStatus_Frame->height() + 4);
    MarkStartRow = -1;
    MarkEndRow = -1;
    HasContextLines = false;
    Len_Panel->setText(QStringLiteral("0"));
    File_Panel->setText(QStringLiteral("0"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Result")));
    Filter_Grid->setRowCount(0);
}

TCardinalArray &TFilterResult_Form::ShownList() const
{
    return SearchMode() ? SearchResult : FilterResult;
}

bool TFilterResult_Form::SearchMode() const
{
    const TMyColorButton *button = m_host ? m_host->SearchResultButton() : nullptr;
    return button && button->ButtonSub()->bpDown();
}

void TFilterResult_Form::SyncRowCount()
{
    Filter_Grid->setRowCount(int(std::min<std::size_t>(ShownList().size(), std::size_t(INT_MAX))));
}

void TFilterResult_Form::RepaintGrid()
{
    Filter_Grid->viewport()->update();
}

void TFilterResult_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Main_Panel->show();
    FilterTop_Panel->show();
    Filter_Grid->show();
    Filter_Grid->setRowHeight(QFontMetrics(Filter_Grid->font()).height() + 2);
    FltHighlight_TB->setChecked(IniSettings.FltHighlight);
    // The stored bounds serve the first show; later floats go back to FloatBounds.
    if (!std::exchange(m_shown, true) && isWindow())
        RestoreBounds();
    UpdateMarkPanel();
    layoutToolBar();
}

QString TFilterResult_Form::boundsName() const
{
    return QStringLiteral("corvana_filter_") + QString::number(GetInstanceNo());
}

void TFilterResult_Form::saveBounds()
{
    const QRect frame = isWindow() ? geometry()
                                   : QRect(QPoint(FloatBounds[0], FloatBounds[1]),
                                           QPoint(FloatBounds[2] - 1, FloatBounds[3] - 1));
    SaveFormBounds(boundsName(), frame.top(), frame.left(), frame.width(), frame.height());
}

void TFilterResult_Form::RestoreBounds()
{
    int top = 50, left = 50, width = 600, height = 400;
    RestoreFormBounds(boundsName(), top, left, width, height);
    setGeometry(left, top, width, height);
}

void TFilterResult_Form::closeEvent(QCloseEvent *event)
{
    // The window is never closed: a floating one goes back into the main window.
    saveBounds();
    event->ignore();
    if (!IsDocked())
        ToggleDock(true);
}

bool TFilterResult_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FilterTop_Panel && event->type() == QEvent::Resize)
        layoutToolBar();
    return QWidget::eventFilter(watched, event);
}

void TFilterResult_Form::layoutToolBar()
{
    int x = 4;
    for (QToolButton *b : {FltSave_TB, ClipbrdFilter_TB, FltHighlight_TB, FltSerarch_TB, Exchange_TB, FltDecode_TB,
                           PlusLines_TB, ResetAddLines_TB}) {
        b->adjustSize();
        b->move(x, 2);
        if (!b->isHidden())
            x += b->width() + 4;
    }
    Dock_TB->adjustSize();
    Help_TB->adjustSize();
    Dock_TB->move(FilterTop_Panel->width() - 8 - Dock_TB->width(), 2);
    Help_TB->move(Dock_TB->x() - 4 - Help_TB->width(), 2);
}

bool TFilterResult_Form::drawCell(QPainter &Painter, const platform::GridCell &Cell)
{
    if (m_host && m_host->AppClosing())
        return false;
    const TCardinalArray &shown = ShownList();
    const QColor base = platform::toQColor(platform::ColorRef(IniSettings.MainBkgndColor));
    Painter.fillRect(Cell.rect, base);
    if (Cell.row < 0 || std::size_t(Cell.row) >= shown.size() || shown[std::size_t(Cell.row)] >= LineRecords.size())
        return true;
    const TStringObject &record = LineRecords[shown[std::size_t(Cell.row)]];
    const TFilterRowLook look =
        FilterRowLook(IniSettings, FilterSlots, {record.iShowBits, SearchMode(), Cell.selected, Cell.focused});
    Painter.fillRect(Cell.rect, platform::toQColor(look.Brush));
    if (look.RedFrame) {
        Painter.setPen(QPen(platform::toQColor(0x0000FF), 1));
        Painter.drawRect(Cell.rect.adjusted(0, 0, -1, -1));
    }
    if (TextList && TextList->Count() >= 1 && m_text) {
        QByteArray line = TextList->GetLine(record.iLine, record.iChunk);
        if (line.size() > FilterGridDrawnBytes)
            line.truncate(FilterGridDrawnBytes);
        Painter.setPen(platform::toQColor(look.Font));
        m_text->draw(Painter, QPointF(Cell.rect.left() + 1, Cell.rect.top() + 1),
                     QString::fromUtf8(ApplyColumnCutter(line)), Filter_Grid->viewport()->width());
    }
    return true;
}

void TFilterResult_Form::UpdateFilterResultStatus()
{
    const TCardinalArray &shown = ShownList();
    const int row = Filter_Grid->currentRow();
    FilterLine_Panel->setText(LineStatusText(row, Filter_Grid->rowCount(), LocaleFormat));
    Len_Panel->setText(QStringLiteral("0"));
    File_Panel->setText(QStringLiteral("0"));
    if (shown.empty()) {
        FilterLine_Panel->setText(QStringLiteral("0 / 0"));
        UpdateResultStatusPanels(FilterFilterStatus_Frame, {}, true);
        return;
    }
    if (row < 0 || std::size_t(row) >= shown.size() || shown[std::size_t(row)] >= LineRecords.size())
        return;
    const TStringObject &record = LineRecords[shown[std::size_t(row)]];
    UpdateResultStatusPanels(FilterFilterStatus_Frame, record, false);
    if (TextList)
        Len_Panel->setText(QString::number(TextList->GetLine(record.iLine, record.iChunk).size()));
    File_Panel->setText(QString::number(record.iChunk - 1));
}

void TFilterResult_Form::UpdateMarkPanel()
{
    ShowMarkField(Mark_Panel, MarkStartRow, MarkEndRow);
}

void TFilterResult_Form::ClearRowMarks(const TCardinalArray &List)
{
    for (std::int32_t *mark : {&MarkStartRow, &MarkEndRow}) {
        if (*mark >= 0 && std::size_t(*mark) < List.size() && List[std::size_t(*mark)] < LineRecords.size())
            LineRecords[List[std::size_t(*mark)]].iShowBits &= ~AreaMarkMaskBit;
        // A mark outside the list is dropped too, so no later F10 pairs with a row that left.
        *mark = -1;
    }
    RepaintGrid();
    UpdateMarkPanel();
}

void TFilterResult_Form::markRow()
{
    TCardinalArray &shown = ShownList();
    const int row = Filter_Grid->currentRow();
    if (row < 0 || std::size_t(row) >= shown.size() || shown[std::size_t(row)] >= LineRecords.size())
        return;
    if (MarkStartRow < 0) {
        MarkStartRow = row;
        MarkEndRow = -1;
    } else if (row < MarkStartRow) {
        MarkEndRow = MarkStartRow;
        MarkStartRow = row;
    } else {
        MarkEndRow = row;
    }
    LineRecords[shown[std::size_t(row)]].iShowBits |= AreaMarkMaskBit;
    if (MarkStartRow >= 0 && MarkEndRow >= 0) {
        UpdateMarkPanel();
        if (m_host)
            m_host->ProcessSelectedArea(MarkStartRow, MarkEndRow, 0);
        ClearRowMarks(shown);
    }
    RepaintGrid();
    UpdateMarkPanel();
}

bool TFilterResult_Form::FormKeyDown(QKeyEvent &Key)
{
    const Qt::KeyboardModifiers mods = Key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (Key.key()) {
    case Qt::Key_F10:
        if (!TextList)
            return true;
        if (TextList->Count() < 1)
            return false;
        markRow();
        return true;
    case Qt::Key_F3:
        ShowSearch();
        return true;
    case Qt::Key_F:
        if (mods != Qt::ControlModifier)
            return false;
        ShowSearch();
        return true;
    case Qt::Key_F5:
        decode();
        return true;
    case Qt::Key_Escape:
        ClearRowMarks(ShownList());
        return true;
    case Qt::Key_F2:
        if (IsDocked() || !m_host)
            return false;
        return m_host->MainFormKeyDown(Key);
    case Qt::Key_X:
        if (mods != Qt::ControlModifier)
            return false;
        if (m_host)
            m_host->RequestAreaAbort();
        return true;
    default:
        return false;
    }
}

void TFilterResult_Form::keyPressEvent(QKeyEvent *event)
{
    if (FormKeyDown(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TFilterResult_Form::Filter_GridKeyDown(QKeyEvent *Key)
{
    const int key = Key->key();
    if (platform::VirtualGrid::IsRowMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Filter_GridClick();
        Key->accept();
    }
}

void TFilterResult_Form::Filter_GridClick()
{
    UpdateFilterResultStatus();
    if (!m_host)
        return;
    m_host->ShowCurrentLine(true);
    m_host->SelectFilterGridAsSource();
}

void TFilterResult_Form::Filter_GridDblClick()
{
    if (!TextList || TextList->Count() < 1 || !m_host)
        return;
    const TCardinalArray &shown = ShownList();
    const int row = Filter_Grid->currentRow();
    platform::VirtualGrid *mainGrid = m_host->MainGrid();
    if (mainGrid && row >= 0 && std::size_t(row) < shown.size() && shown[std::size_t(row)] < LineRecords.size()) {
        const std::int32_t line = LineRecords[shown[std::size_t(row)]].iLine;
        if (line < mainGrid->rowCount())
            mainGrid->setCurrentRow(line);
    }
    if (mainGrid)
        m_host->CenterGridRow(mainGrid);
    Filter_Grid->setFocus();
}

void TFilterResult_Form::centerRow()
{
    if (m_host)
        m_host->CenterGridRow(Filter_Grid);
    else
        Filter_Grid->ensureRowVisible(Filter_Grid->currentRow());
    Filter_GridClick();
}

void TFilterResult_Form::SelectRow(int Row)
{
    Filter_Grid->setCurrentRow(Row);
    centerRow();
}

void TFilterResult_Form::CopyToClipboard()
{
    const TCardinalArray &shown = ShownList();
    const int row = Filter_Grid->currentRow();
    if (!TextList || row < 0 || std::size_t(row) >= shown.size() || shown[std::size_t(row)] >= LineRecords.size())
        return;
    const TStringObject &record = LineRecords[shown[std::size_t(row)]];
    QApplication::clipboard()->setText(QString::fromUtf8(TextList->GetLine(record.iLine, record.iChunk)));
}

void TFilterResult_Form::ShowSearch()
{
    TCardinalArray &shown = ShownList();
    if (shown.empty() || !FltSearch_Form)
        return;
    FltSearch_Form->ShowSearchWindow(Filter_Grid, LineRecords, &shown, false);
}

void TFilterResult_Form::decode()
{
    if (m_host)
        m_host->DecodeSelectedItem();
}

void TFilterResult_Form::FltHighlight_TBClick()
{
    // For this run only; the setting is read from the file, never written back.
    IniSettings.FltHighlight = FltHighlight_TB->isChecked();
    RepaintGrid();
}

void TFilterResult_Form::FltSerarch_TBClick()
{
    if (FltSerarch_TB->isChecked()) {
        // A list with nothing to search opens no window, so the button does not stay down.
        if (ShownList().empty() || !FltSearch_Form) {
            FltSerarch_TB->setChecked(false);
            return;
        }
        ShowSearch();
        if (m_host && m_host->FindButtonDown())
            m_host->SetFindButtonDown(false);
        return;
    }
    if (!FltSearch_Form)
        return;
    if (FltSearch_Form->isMinimized()) {
        FltSearch_Form->showNormal();
        FltSerarch_TB->setChecked(true);
    } else {
        FltSearch_Form->close();
    }
}

void TFilterResult_Form::PlusLines_TBClick()
{
    if (HasContextLines) {
        PlusLines_TB->setChecked(true);
        if (AddLines_Form)
            AddLines_Form->RestoreExpandedHeight();
        return;
    }
    if (ShownList().empty()) {
        PlusLines_TB->setChecked(false);
        return;
    }
    if (PlusLines_TB->isChecked() && AddLines_Form)
        AddLines_Form->ShowTool();
}

void TFilterResult_Form::HoldToolPanel(QWidget *Panel)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_toolPanel && m_toolPanel != Panel)
        column->removeWidget(m_toolPanel);
    m_toolPanel = Panel;
    if (Panel) {
        column->insertWidget(0, Panel);
        Panel->show();
    }
}

// ---- Docking ----

bool TFilterResult_Form::IsDocked() const
{
    return !isWindow();
}

void TFilterResult_Form::SetDocked(bool Docked)
{
    Dock_TB->setChecked(Docked);
}

void TFilterResult_Form::Dock_TBClick()
{
    ToggleDock(Dock_TB->isChecked());
}

void TFilterResult_Form::ToggleDock(bool Dock)
{
    QTabWidget *pages = m_host ? m_host->FilterPageControl() : nullptr;
    if (!pages) {
        SetDocked(IsDocked());
        return;
    }
    if (Dock) {
        if (!IsDocked()) {
            const QRect frame = geometry();
            FloatBounds = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
            saveBounds();
            pages->insertTab(0, this, QString());
            pages->setCurrentIndex(0);
            show();
        }
        m_host->SetFltResultButtonEnabled(true);
    } else if (IsDocked()) {
        m_host->KeepMainPanelHeight();
        pages->removeTab(pages->indexOf(this));
        setParent(nullptr, Qt::Window | Qt::Tool);
        setWindowTitle(InstanceCaption(QStringLiteral("Filter Result")));
        setGeometry(FloatBounds[0], FloatBounds[1], FloatBounds[2] - FloatBounds[0], FloatBounds[3] - FloatBounds[1]);
        show();
        if (IsDocked())
            Dock_TB->setChecked(true);
        m_host->SetFltResultButtonEnabled(false);
    }
    SetDocked(IsDocked());
    m_host->UpdateMainLayout(false);
    platform::PostMessage(m_host->HostWindow(), kFilterMessage, kDockChanged, 0);
}

// ---- Context lines ----

QWidget *TFilterResult_Form::waitAnchor()
{
    if (IsDocked() && m_host)
        return m_host->HostWindow();
    return this;
}

template <typename Change>
void TFilterResult_Form::keepingSelection(TCardinalArray &List, Change change)
{
    const int row = Filter_Grid->currentRow();
    std::optional<std::uint32_t> line;
    if (row >= 0 && std::size_t(row) < List.size())
        line = List[std::size_t(row)];
    platform::VirtualGrid *mainGrid = m_host ? m_host->MainGrid() : nullptr;
    const bool mainFocused = mainGrid && mainGrid->hasFocus();
    change();
    SyncRowCount();
    RepaintGrid();
    if (line) {
        const std::optional<std::size_t> at = filters::RowOfLine(List, *line);
        SelectRow(at ? int(*at) : 0);
        if (mainFocused)
            mainGrid->setFocus();
    }
    UpdateFilterResultStatus();
}

void TFilterResult_Form::BuildContextLines(std::int32_t Before, std::int32_t After, TCardinalArray &List)
{
    filters::BuildContextLines(Before, After, List, LineRecords, HasContextLines);
    SyncRowCount();
    RepaintGrid();
    UpdateFilterResultStatus();
}

void TFilterResult_Form::RemoveContextLines(TCardinalArray &List)
{
    if (!HasContextLines)
        return;
    keepingSelection(List, [&] { filters::RemoveContextLines(List, LineRecords, HasContextLines); });
}

void TFilterResult_Form::AddContextLines()
{
    TCardinalArray &shown = ShownList();
    TWaitFormLevel wait(1, waitAnchor());
    keepingSelection(shown, [&] {
        filters::BuildContextLines(std::clamp(IniSettings.BeforeLines, 0, 30), std::clamp(IniSettings.AfterLines, 0, 30),
                                   shown, LineRecords, HasContextLines);
    });
}

void TFilterResult_Form::ClearContextLines(TCardinalArray &List)
{
    if (List.empty())
        return;
    {
        TWaitFormLevel wait(1, waitAnchor());
        RemoveContextLines(List);
    }
    ContextLinesRemoved();
    RepaintGrid();
    UpdateFilterResultStatus();
}

void TFilterResult_Form::ContextLinesRemoved()
{
    ResetAddLines_TB->setChecked(false);
    PlusLines_TB->setChecked(false);
}

void TFilterResult_Form::RebuildResult()
{
    if (!HasContextLines) {
        PlusLines_TB->setChecked(false);
        return;
    }
    ClearContextLines(ShownList());
}
