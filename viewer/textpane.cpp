#include "viewer/textpane.h"

#include "components/bytesource.h"
#include "platform/cp1252.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace pagelyn {

namespace {

constexpr int LeftMargin = 3;

int ScrollRange(std::int64_t Value)
{
    return int(std::clamp<std::int64_t>(Value, 0, INT_MAX));
}

// What a line's bytes show: ASCII mode replaces control bytes, text mode expands tabs.
QString Shown(QByteArray Bytes, bool Ascii)
{
    if (Ascii)
        return BytesAsText(Bytes, true);
    const QString text = platform::cp1252ToString(Bytes);
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    expanded.reserve(text.size() + TabColumns);
    for (const QChar c : text) {
        if (c == u'\t')
            expanded += QString(TabColumns - expanded.size() % TabColumns, u' ');
        else
            expanded += c;
    }
    return expanded;
}

} // namespace

TTextPane::TTextPane(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Text_Memo"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
}

void TTextPane::SetText(std::shared_ptr<ByteSource> Source, TextLines Lines)
{
    m_source = std::move(Source);
    m_lines = std::move(Lines);
    m_anchor = m_cursor = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void TTextPane::Clear()
{
    SetText(nullptr, TextLines{});
}

int TTextPane::LineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int TTextPane::CharWidth() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

std::int64_t TTextPane::TopLine() const
{
    return verticalScrollBar()->value();
}

void TTextPane::UpdateScrollBars()
{
    const int rows = std::max(1, viewport()->height() / LineHeight());
    const int columns = std::max(1, (viewport()->width() - LeftMargin) / CharWidth());
    verticalScrollBar()->setRange(0, ScrollRange(m_lines.Count() - rows));
    verticalScrollBar()->setPageStep(rows);
    horizontalScrollBar()->setRange(0, ScrollRange(m_lines.MaxColumns() + 1 - columns));
    horizontalScrollBar()->setPageStep(columns);
}

void TTextPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

QByteArray TTextPane::LineBytes(const TextLine &Line, std::int64_t ToColumn) const
{
    // A tab takes at least one column, so the bytes up to a column are at most that many.
    const std::int64_t count = std::min(Line.length, std::max<std::int64_t>(ToColumn, 0));
    QByteArray bytes(qsizetype(count), '\0');
    const std::int64_t got = m_source && count > 0 ? m_source->ReadAt(Line.start, bytes.data(), count) : 0;
    bytes.resize(qsizetype(std::max<std::int64_t>(got, 0)));
    return bytes;
}

void TTextPane::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (!m_source)
        return;
    const int lineHeight = LineHeight();
    const int charWidth = CharWidth();
    const int ascent = painter.fontMetrics().ascent();
    const std::int64_t firstColumn = horizontalScrollBar()->value();
    const std::int64_t columns = (viewport()->width() - LeftMargin) / charWidth + 2;
    const std::int64_t rows = viewport()->height() / lineHeight + 1;
    const std::int64_t selStart = SelectionStart(), selEnd = SelectionEnd();
    const bool ascii = m_lines.AsciiMode();
    const std::vector<TextLine> lines = m_lines.Lines(*m_source, TopLine(), rows);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine &line = lines[i];
        const int y = int(i) * lineHeight;
        QString shown;
        std::int64_t selFrom = 0, selTo = 0; // columns
        if (ascii) {
            // One column a byte: only the bytes on screen are read.
            const TextLine part{line.start + std::min(firstColumn, line.length),
                                std::clamp<std::int64_t>(line.length - firstColumn, 0, columns)};
            shown = Shown(LineBytes({part.start, part.length}, part.length), true);
            selFrom = std::clamp(selStart - line.start, firstColumn, firstColumn + columns) - firstColumn;
            selTo = std::clamp(selEnd - line.start, firstColumn, firstColumn + columns) - firstColumn;
        } else {
            const QByteArray bytes = LineBytes(line, firstColumn + columns);
            shown = Shown(bytes, false).mid(qsizetype(firstColumn), qsizetype(columns));
            auto columnOf = [&](std::int64_t Offset) {
                const std::int64_t in = std::clamp<std::int64_t>(Offset - line.start, 0, bytes.size());
                const std::int64_t column = Offset - line.start > bytes.size() ? firstColumn + columns
                                                                                 : ColumnAfter(0, bytes.constData(), in);
                return std::clamp(column, firstColumn, firstColumn + columns) - firstColumn;
            };
            selFrom = columnOf(selStart);
            selTo = columnOf(selEnd);
        }
        if (selEnd > selStart && selEnd > line.start && selStart <= line.start + line.length && selTo > selFrom)
            painter.fillRect(QRect(LeftMargin + int(selFrom) * charWidth, y, int(selTo - selFrom) * charWidth, lineHeight),
                             palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(LeftMargin, y + ascent), shown);
        if (selTo > selFrom && selEnd > line.start && selStart <= line.start + line.length) {
            painter.save();
            painter.setClipRect(QRect(LeftMargin + int(selFrom) * charWidth, y, int(selTo - selFrom) * charWidth, lineHeight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(QPoint(LeftMargin, y + ascent), shown);
            painter.restore();
        }
    }
}

std::int64_t TTextPane::OffsetAt(QPoint ViewportPos) const
{
    if (!m_source)
        return 0;
    const std::int64_t row = TopLine() + std::max(0, ViewportPos.y()) / LineHeight();
    if (row >= m_lines.Count())
        return m_lines.End();
    const std::vector<TextLine> lines = m_lines.Lines(*m_source, row, 1);
    if (lines.empty())
        return m_lines.End();
    const TextLine &line = lines.front();
    const std::int64_t column =
        horizontalScrollBar()->value() + std::max(0, ViewportPos.x() - LeftMargin + CharWidth() / 2) / CharWidth();
    if (m_lines.AsciiMode())
        return line.start + std::min(column, line.length);
    const QByteArray bytes = LineBytes(line, column + 1);
    // Before the byte whose columns hold the position.
    std::int64_t at = 0;
    for (std::int64_t c = 0; at < bytes.size(); ++at) {
        const std::int64_t next = ColumnAfter(c, bytes.constData() + at, 1);
        if (next > column)
            break;
        c = next;
    }
    return line.start + at;
}

QString TTextPane::TextOf(std::int64_t From, std::int64_t To) const
{
    From = std::clamp<std::int64_t>(From, 0, m_lines.End());
    To = std::clamp<std::int64_t>(To, From, m_lines.End());
    if (!m_source || To == From)
        return {};
    QByteArray bytes(qsizetype(To - From), '\0');
    bytes.resize(qsizetype(std::max<std::int64_t>(m_source->ReadAt(From, bytes.data(), To - From), 0)));
    if (m_lines.AsciiMode())
        return BytesAsText(bytes, true);
    return RewriteLineBreaks(platform::cp1252ToString(bytes), m_breaks);
}

QString TTextPane::SelectedText() const
{
    return TextOf(SelectionStart(), SelectionEnd());
}

void TTextPane::SelectAll()
{
    m_anchor = 0;
    m_cursor = m_lines.End();
    viewport()->update();
}

void TTextPane::Copy() const
{
    if (SelectionEnd() > SelectionStart())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void TTextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_cursor = OffsetAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = m_cursor;
    viewport()->update();
}

void TTextPane::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    // Dragging past an edge moves the text along.
    if (pos.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pos.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_cursor = OffsetAt(QPoint(pos.x(), std::clamp(pos.y(), 0, viewport()->height() - 1)));
    viewport()->update();
}

void TTextPane::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else if (event->matches(QKeySequence::MoveToStartOfLine)) {
        horizontalScrollBar()->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfLine)) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TTextPane::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(QStringLiteral("Copy"), this, &TTextPane::Copy);
    copy->setEnabled(SelectionEnd() > SelectionStart());
    menu.addAction(QStringLiteral("Select All"), this, &TTextPane::SelectAll);
    menu.exec(event->globalPos());
}

} // namespace pagelyn
