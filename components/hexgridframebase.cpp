#include "hexgridframebase.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

THexGridFrameBase::THexGridFrameBase(QWidget *parent)
    : QWidget(parent)
{
    resize(544, 269);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_sendNotifyTimer.setInterval(100);
    m_sendNotifyTimer.setSingleShot(true);
    connect(&m_sendNotifyTimer, &QTimer::timeout, this, [this] { SendNotifyTimerTimer(); });
}

THexGridFrameBase::~THexGridFrameBase() = default;

void THexGridFrameBase::AddByteGrid(const QFont &Font, int DefaultColWidth)
{
    m_grid = new CellGrid(this);
    m_grid->setFont(Font);
    m_grid->SetColCount(11);
    m_grid->SetRowCount(2);
    m_grid->SetFixedCols(1);
    m_grid->SetFixedRows(1);
    m_grid->SetDefaultColWidth(DefaultColWidth);
    m_grid->SetDefaultRowHeight(18);
    m_grid->SetGridLineWidth(1);
    m_grid->setVisible(false);
    m_grid->OnSelectCell = [this](int col, std::int64_t row) { return HexGridSelectCell(col, row); };
    m_grid->OnDrawCell = [this](QPainter &p, int col, std::int64_t row, const QRect &r, CellState s) {
        HexGridDrawCell(p, col, row, r, s);
    };
    m_grid->OnKeyDown = [this](QKeyEvent &key) { return HexGridKeyDown(key); };
    connect(m_grid, &CellGrid::clicked, this, [this] { HexGridClick(); });
    connect(m_grid, &CellGrid::currentCellChanged, this, [this] { UpdateStatus(); });
    connect(m_grid, &CellGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { HexGridMouseDown(button, pos); });
    m_layout->addWidget(m_grid, 1);
}

void THexGridFrameBase::AddStatusBar()
{
    m_statusBar = new THexStatusBar(this);
    m_layout->addWidget(m_statusBar);
}

void THexGridFrameBase::ConnectToolButtons()
{
    connect(m_decTB, &QToolButton::clicked, this, [this] { RowWidthButtonClick(10, m_decTB); });
    connect(m_hexTB, &QToolButton::clicked, this, [this] { RowWidthButtonClick(16, m_hexTB); });
    connect(m_asciiTB, &QToolButton::clicked, this, &THexGridFrameBase::Ascii_TBClick);
    connect(m_copyTB, &QToolButton::clicked, this, &THexGridFrameBase::Copy_TBClick);
}

void THexGridFrameBase::PrepareSetup()
{
    if (HexText.size() % 2 != 0)
        HexText.prepend('0');
    m_asciiTB->setChecked(AsciiShown());
}

bool THexGridFrameBase::LayOutColumns()
{
    const int n = GridRules().BytesPerRow;
    if (n <= 0)
        return false;
    const bool ascii = AsciiShown();
    m_grid->setVisible(true);
    m_grid->SetColCount(n + 1 + (ascii ? 1 : 0));
    m_grid->SetColWidth(0, 67);
    for (int c = 1; c <= n; ++c)
        m_grid->SetColWidth(c, 26);
    m_grid->SetDefaultRowHeight(18);
    m_grid->SetRowCount(THexGridFrameState::RowCountFor(HexText.size() / 2, n));
    if (ascii)
        m_grid->SetColWidth(n + 1, QFontMetrics(m_grid->font()).horizontalAdvance(QLatin1Char('W')) * n + 12);
    return true;
}

int THexGridFrameBase::AsciiCol() const
{
    return AsciiShown() ? GridRules().BytesPerRow + 1 : -1;
}

std::int64_t THexGridFrameBase::CursorOffset() const
{
    return GridRules().OffsetOf(m_grid->Col(), m_grid->Row());
}

void THexGridFrameBase::ShowStatus(const QString &CellText, std::int64_t RangeLength)
{
    const HexFrameStatus texts = HexFrameStatusTexts(CellText, RangeLength);
    for (int i = 0; i < 5; ++i)
        m_statusBar->SetPanelText(2 * i + 1, texts[size_t(i)]);
}

bool THexGridFrameBase::HexGridKeyDown(QKeyEvent &Key)
{
    const int n = GridRules().BytesPerRow;
    if (Key.key() == Qt::Key_Right && m_grid->Col() == n) {
        if (m_grid->Row() + 1 < m_grid->RowCount())
            m_grid->SetCell(1, m_grid->Row() + 1);
        return true;
    }
    if (Key.key() == Qt::Key_Left && m_grid->Col() == 1) {
        if (m_grid->Row() > 1)
            m_grid->SetCell(n, m_grid->Row() - 1);
        return true;
    }
    return false;
}

void THexGridFrameBase::RowWidthButtonClick(std::int32_t N, QToolButton *Button)
{
    if (GridRules().BytesPerRow == N) {
        Button->setChecked(true);
        return;
    }
    SwitchBytesPerRow(N);
    const std::int64_t saved = GridRules().SavedCursorOffset;
    m_grid->SetCell(int(saved % N) + 1, saved / N + 1);
    TellRowWidth();
}

void THexGridFrameBase::Ascii_TBClick()
{
    const int col = m_grid->Col();
    const std::int64_t row = m_grid->Row();
    SetAsciiShown(m_asciiTB->isChecked());
    LayoutGrid();
    m_grid->viewport()->update();
    if (!TellRowWidth())
        return;
    m_grid->SetCell(col, row);
}

void THexGridFrameBase::Copy_TBClick()
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(GridRules().CopyText(HexText)));
}
