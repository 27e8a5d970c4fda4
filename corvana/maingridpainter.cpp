#include "corvana/maingridpainter.h"

#include "engine/clTextList.h"
#include "sharedforms/frm_coledit.h"
#include "platform/virtualgrid.h"

#include <QPainter>

namespace {

constexpr platform::ColorRef kAreaMarkBrush = 0x202020;
constexpr platform::ColorRef kAreaMarkFont = 0xFFFF00;
constexpr platform::ColorRef kLongLineOnCurrentRow = 0xFFFF80;

// Whether two slot tables test lines alike: every field the line test or the colouring reads.
bool sameLineTests(const TFilterSlots &a, const TFilterSlots &b)
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        const TFilterConfig &x = a[n];
        const TFilterConfig &y = b[n];
        if (x.sFilter != y.sFilter || x.bCase != y.bCase || x.bNot != y.bNot || x.bAddFilter != y.bAddFilter
            || x.bAddFilterAnd != y.bAddFilterAnd || x.bAddAnd != y.bAddAnd || x.bEnabled != y.bEnabled)
            return false;
        for (int i = 1; i <= AddFilterCount; ++i) {
            const TAddFilter &p = x.aAddFilter[i];
            const TAddFilter &q = y.aAddFilter[i];
            if (p.sFilter != q.sFilter || p.bCase != q.bCase || p.bNot != q.bNot || p.bAct != q.bAct)
                return false;
        }
    }
    return true;
}

} // namespace

TMainRowColors MainRowColors(const TMainSettings &Settings, const TFilterSlots &Slots, const TMainRowState &State)
{
    TMainRowColors colors{platform::ColorRef(Settings.MainFontColor), platform::ColorRef(Settings.MainBkgndColor)};
    if (State.ColouringSlot >= 1 && State.ColouringSlot <= FilterSlotCount) {
        colors.Font = Slots[State.ColouringSlot].FontColor;
        colors.Brush = Slots[State.ColouringSlot].BkgndColor;
    }
    if (State.Current)
        colors = {platform::ColorRef(Settings.MainSelForeColor), platform::ColorRef(Settings.MainSelBackColor)};
    if (State.AreaMark)
        colors = {kAreaMarkFont, kAreaMarkBrush};
    if (State.LongLine)
        colors.Font = State.Current ? kLongLineOnCurrentRow : platform::ColorRef(Settings.LongLineColor);
    return colors;
}

void TMainGridPainter::BeginPaint(const TFilterSlots &Slots)
{
    if (m_table && sameLineTests(m_compiledFrom, Slots))
        return;
    m_table.emplace(Slots, filters::LineBytes::Utf8);
    m_compiledFrom = Slots;
}

void TMainGridPainter::SetFont(const QFont &Font)
{
    if (!m_text || m_text->font() != Font)
        m_text = std::make_unique<platform::LineTextPainter>(Font);
}

bool TMainGridPainter::DrawRow(QPainter &Painter, const platform::GridCell &Cell, const TTextList *Store,
                               TStringObjectArray &Records, const TMainSettings &Settings, const TFilterSlots &Slots,
                               qreal VisibleRight)
{
    if (Cell.row < 0 || Records.empty() || !m_table || !m_text)
        return false;
    const std::int64_t lineCount = Store ? Store->Count() : 0;
    if (Cell.row >= lineCount || std::size_t(Cell.row) >= Records.size())
        return false;

    TStringObject &record = Records[std::size_t(Cell.row)];
    // One read serves the slot test and the drawing: the bytes are the same both times.
    QByteArray line = Store->GetLine(Cell.row, record.iChunk);
    const std::uint32_t bits = m_table->matchBits(line);
    record.iMatchBits = (record.iMatchBits & ~AllSlotMaskBits) | bits;

    TMainRowState state;
    if (Settings.MainHighlight)
        state.ColouringSlot = m_table->colouringSlot(bits);
    state.Current = Cell.selected;
    state.AreaMark = (record.iShowBits & AreaMarkMaskBit) != 0;
    if (line.size() > MainGridDrawnBytes) {
        line.truncate(MainGridDrawnBytes);
        state.LongLine = true;
    }
    const TMainRowColors colors = MainRowColors(Settings, Slots, state);
    Painter.fillRect(Cell.rect, platform::toQColor(colors.Brush));
    Painter.setPen(platform::toQColor(colors.Font));
    m_text->draw(Painter, QPointF(Cell.rect.left() + 1, Cell.rect.top() + 1),
                 QString::fromUtf8(ApplyColumnCutter(line)), VisibleRight);
    return true;
}
