#pragma once
// The text view: the processed file's bytes as text with a choice of line breaks, or as a
// one-line "ASCII" dump in which control characters stand replaced.
#include "viewer/engine/textcontent.h"

#include <QByteArray>
#include <QFrame>

class QPlainTextEdit;
class QRadioButton;
class QToolButton;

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
    QPlainTextEdit *Text_Memo;

    // The frame keeps its own copy of Data; without data the bytes it holds are shown again.
    void LoadTextBytes(const QByteArray *Data);
    void ShowTextContent();
    void ApplyLineBreaks();

    // The memo's text with its line breaks as they are (the memo itself shows every kind of
    // break as a new line).
    QString MemoText() const { return m_memoText; }

private:
    void SetMemoText(const QString &Text);

    QByteArray m_bytes;
    QString m_memoText;
};
