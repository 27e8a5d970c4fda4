#include "hexdump/editpair.h"

#include "hexdump/GenRout.h"
#include "hexdump/editvalidation.h"

#include <QEvent>

namespace nibblet {

EditPair::EditPair(QLineEdit *Hex, QLineEdit *Dec, QObject *parent)
    : QObject(parent)
    , m_hex(Hex)
    , m_dec(Dec)
{
    m_hex->installEventFilter(this);
    m_dec->installEventFilter(this);
    connect(m_hex, &QLineEdit::textChanged, this, &EditPair::HexChanged);
    connect(m_dec, &QLineEdit::textChanged, this, &EditPair::DecChanged);
}

void EditPair::SetLimits(std::int64_t Min, std::int64_t Max)
{
    m_min = Min;
    m_max = std::max(Min, Max);
}

void EditPair::SetDecimalDriven()
{
    m_hexDrives = false;
}

void EditPair::SetDecimal(std::int64_t Value)
{
    m_hexDrives = false;
    m_dec->setText(QString::number(Value));
}

bool EditPair::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != m_hex && Watched != m_dec)
        return QObject::eventFilter(Watched, Event);
    auto *edit = static_cast<QLineEdit *>(Watched);
    if (Event->type() == QEvent::MouseButtonPress)
        m_hexDrives = edit == m_hex;
    // After the edit's own handling has placed the caret: a click selects the whole text.
    if (Event->type() == QEvent::MouseButtonRelease) {
        edit->event(Event);
        edit->selectAll();
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

void EditPair::Show(QLineEdit *Edit, const QString &Text, bool Select)
{
    if (Edit->text() != Text)
        Edit->setText(Text);
    if (Select)
        Edit->selectAll();
}

void EditPair::HexChanged(const QString &Text)
{
    if (Text != Text.toUpper()) {
        const int caret = m_hex->cursorPosition();
        m_hex->setText(Text.toUpper()); // runs this again with the upper-case text
        m_hex->setCursorPosition(caret);
        return;
    }
    if (!m_hexDrives)
        return;
    const ValidatedEntry entry = ValidateHex(Text, m_max, m_min);
    Show(m_hex, entry.text, entry.replaced);
    if (!entry.replaced)
        m_hex->setCursorPosition(int(m_hex->text().size()));
    Show(m_dec, QString::number(entry.value), false);
}

void EditPair::DecChanged(const QString &Text)
{
    if (m_hexDrives)
        return;
    const ValidatedEntry entry = ValidateDecimal(Text, m_max, m_min);
    Show(m_dec, entry.text, entry.replaced);
    Show(m_hex, HexOf(std::uint64_t(entry.value)), false);
}

} // namespace nibblet
