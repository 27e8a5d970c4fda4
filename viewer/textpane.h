#pragma once
// The text view's memo: shows the lines of the processed file from the file itself, only the
// rows and columns on screen, so a file of any size costs no copy of its bytes. A range marked by
// mouse (or all of it, Ctrl+A) is copied (Ctrl+C) as text with the chosen line breaks.
#include "viewer/engine/textcontent.h"
#include "viewer/engine/textlines.h"

#include <QAbstractScrollArea>

#include <memory>

class ByteSource;

namespace pagelyn {

class TTextPane : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TTextPane(QWidget *parent = nullptr);

    // Shows Lines of Source; nothing marked.
    void SetText(std::shared_ptr<ByteSource> Source, TextLines Lines);
    void Clear();
    // The breaks copied text gets.
    void SetLineBreaks(TLineBreakChoice Choice) { m_breaks = Choice; }
    TLineBreakChoice LineBreaks() const { return m_breaks; }

    const TextLines &Lines() const { return m_lines; }
    // The text from byte From to byte To as the memo holds it: in the system's code page, with
    // the chosen breaks (ASCII mode: control bytes as 127).
    QString TextOf(std::int64_t From, std::int64_t To) const;
    QString Text() const { return TextOf(0, m_lines.End()); }
    QString SelectedText() const;
    void SelectAll();
    void Copy() const;
    // The marked range, in bytes; equal ends when nothing is marked.
    std::int64_t SelectionStart() const { return std::min(m_anchor, m_cursor); }
    std::int64_t SelectionEnd() const { return std::max(m_anchor, m_cursor); }
    // The byte under a viewport position.
    std::int64_t OffsetAt(QPoint ViewportPos) const;
    std::int64_t TopLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void UpdateScrollBars();
    int LineHeight() const;
    int CharWidth() const;
    // The line's bytes up to column ToColumn (all of it when shorter).
    QByteArray LineBytes(const TextLine &Line, std::int64_t ToColumn) const;

    std::shared_ptr<ByteSource> m_source;
    TextLines m_lines;
    TLineBreakChoice m_breaks = TLineBreakChoice::CrLfButton;
    std::int64_t m_anchor = 0;
    std::int64_t m_cursor = 0;
};

} // namespace pagelyn
