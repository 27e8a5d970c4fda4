#include "hexdump/frm_search.h"

#include "hexdump/GenRout.h"
#include "hexdump/HexGrid.h"

#include <QShowEvent>
#include <QStatusBar>

namespace nibblet {

TSearch_Form::TSearch_Form(THexGrid *Grid, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_grid(Grid)
{
    setWindowTitle(QStringLiteral("Search"));
    setFixedSize(441, 181);
    Hex_RB = new QRadioButton(QStringLiteral("Hex"), this);
    Hex_RB->setGeometry(10, 6, 100, 20);
    Hex_RB->setChecked(true);
    HexSearch_Edit = new QLineEdit(this);
    HexSearch_Edit->setGeometry(10, 28, 421, 24);
    Ascii_RB = new QRadioButton(QStringLiteral("Ascii"), this);
    Ascii_RB->setGeometry(10, 58, 100, 20);
    AsciiSearch_Edit = new QLineEdit(this);
    AsciiSearch_Edit->setGeometry(10, 80, 421, 24);
    Begin_CB = new QCheckBox(QStringLiteral("from start"), this);
    Begin_CB->setGeometry(10, 118, 120, 20);
    Search_BitBtn = new QPushButton(QStringLiteral("Search"), this);
    Search_BitBtn->setGeometry(255, 114, 84, 28);
    Search_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_BitBtn->setGeometry(347, 114, 84, 28);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, 181 - 22, 441, 22);
    auto *panel = new QWidget(status);
    panel->setFixedSize(90, 21);
    Search_Gauge = new QProgressBar(panel);
    Search_Gauge->setGeometry(1, 3, 90 - 2, 15);
    Search_Gauge->setRange(0, 100);
    Search_Gauge->setValue(0);
    Search_Gauge->setTextVisible(false);
    status->addWidget(panel);
    auto *second = new QLabel(status);
    second->setFixedWidth(50);
    status->addWidget(second);

    HexSearch_Edit->clear();
    AsciiSearch_Edit->clear();
    connect(Hex_RB, &QRadioButton::clicked, this, &TSearch_Form::ApplyEditModes);
    connect(Ascii_RB, &QRadioButton::clicked, this, &TSearch_Form::ApplyEditModes);
    connect(HexSearch_Edit, &QLineEdit::textEdited, this, &TSearch_Form::HexEdited);
    connect(AsciiSearch_Edit, &QLineEdit::textEdited, this, &TSearch_Form::AsciiEdited);
    connect(Begin_CB, &QCheckBox::clicked, this, [this](bool on) {
        if (SetSearchBegin)
            SetSearchBegin(on);
    });
    connect(Search_BitBtn, &QPushButton::clicked, this, &TSearch_Form::Search);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, [this] {
        m_grid->StopFileSearch();
        close();
        m_grid->setFocus();
    });
}

std::int64_t TSearch_Form::CursorStart() const
{
    return std::max<std::int64_t>(0, m_grid->GetCursorOffset());
}

void TSearch_Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (SetNextSearchStart)
            SetNextSearchStart(CursorStart());
        Begin_CB->setChecked(SearchBegin());
    }
    QDialog::showEvent(event);
    ApplyEditModes();
}

void TSearch_Form::closeEvent(QCloseEvent *event)
{
    m_pattern.clear();
    QDialog::closeEvent(event);
}

void TSearch_Form::ApplyEditModes()
{
    const bool hex = Hex_RB->isChecked();
    QLineEdit *active = hex ? HexSearch_Edit : AsciiSearch_Edit;
    QLineEdit *other = hex ? AsciiSearch_Edit : HexSearch_Edit;
    other->setReadOnly(true);
    other->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(218,218,218); }"));
    active->setReadOnly(false);
    active->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    active->setFocus();
}

void TSearch_Form::HexEdited(const QString &Text)
{
    if (!IsHexString(Text) && !Text.isEmpty()) {
        const int caret = HexSearch_Edit->cursorPosition();
        HexSearch_Edit->setText(FilterHexDigits(Text));
        HexSearch_Edit->setCursorPosition(std::max(0, caret - 1));
    }
    const QString hex = HexSearch_Edit->text();
    if (hex.isEmpty()) {
        AsciiSearch_Edit->clear();
        return;
    }
    QByteArray bytes;
    if (hex.size() % 2 != 0 || !HexTextToBytes(hex, bytes))
        return;
    QString shown;
    for (char c : bytes)
        shown += (unsigned char)c >= 32 ? QChar::fromLatin1(c) : QLatin1Char('.');
    AsciiSearch_Edit->setText(shown);
}

void TSearch_Form::AsciiEdited(const QString &Text)
{
    const QByteArray bytes = Text.toLatin1();
    HexSearch_Edit->setText(BytesToHexText(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()));
}

void TSearch_Form::Search()
{
    Search_Gauge->setValue(0);
    Search_Gauge->setTextVisible(true);
    QString hex = HexSearch_Edit->text();
    if (hex.size() % 2 != 0) {
        hex.prepend(QLatin1Char('0'));
        HexSearch_Edit->setText(hex);
    }
    QByteArray bytes;
    if (HexTextToBytes(hex, bytes) && !bytes.isEmpty())
        m_pattern = bytes;
    const std::int64_t start = Begin_CB->isChecked() ? 0 : CursorStart();
    if (SetNextSearchStart)
        SetNextSearchStart(start);
    const QString pattern = BytesToHexText(reinterpret_cast<const unsigned char *>(m_pattern.constData()), m_pattern.size());
    const QString file = FileName();
    if (!file.isEmpty())
        m_grid->StartFileSearch(file, pattern, start);
    else
        m_grid->SearchInMemory(pattern);
    m_grid->setFocus();
}

} // namespace nibblet
