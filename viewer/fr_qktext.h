#pragma once
// The text view: the processed file's bytes as text with a choice of line breaks, or as a
// one-line "ASCII" dump in which control characters stand replaced. The text is read from the
// file where it lies; finding its lines runs behind the wait window, which can cancel it.
#include "viewer/engine/textcontent.h"
#include "viewer/engine/textlines.h"

#include <QByteArray>
#include <QFrame>

#include <memory>
#include <optional>

class ByteSource;
class QRadioButton;
class QToolButton;

namespace pagelyn {
class TTextPane;
}

class TTextFile_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TTextFile_Frame(QWidget *parent = nullptr);

    QToolButton *TextTB;
    QToolButton *BinTB;
    QWidget *LineBreak_Panel;
    QRadioButton *CR_RB;
    QRadioButton *LF_RB;
    pagelyn::TTextPane *Text_Memo;
    // How long the lines may take to be found before the wait window shows.
    int WaitWindowAfterMs = 300;

    // Shows Data (kept, not copied); without data the bytes it holds are shown again. False when
    // the user cancelled: the frame then shows nothing.
    bool LoadTextBytes(std::shared_ptr<ByteSource> Data);
    bool LoadTextBytes(const QByteArray *Data);
    bool ShowTextContent();
    void ApplyLineBreaks();

    // The memo's whole text with its line breaks as they are (the memo itself shows every kind
    // of break as a new line); for small texts.
    QString MemoText() const;

private:
    std::shared_ptr<ByteSource> m_bytes;
    // The text mode's lines of m_bytes, once found: the mode buttons switch without a new search.
    std::optional<pagelyn::TextLines> m_textLines;
};
