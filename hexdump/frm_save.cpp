#include "hexdump/frm_save.h"

#include "hexdump/HexGrid.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>

namespace nibblet {

TWait_Form::TWait_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(262, 73);
    auto *label = new QLabel(QStringLiteral("... please wait ..."), this);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 10, 262, 20);
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setGeometry(16, 40, 230, 18);
}

void TWait_Form::OnSaveProgress(std::int64_t Chunks, std::int64_t Done)
{
    if (Chunks > 0)
        Gauge->setValue(int(Done * 100 / Chunks));
}

TSave_Form::TSave_Form(THexGrid *Grid, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_grid(Grid)
{
    setWindowTitle(QStringLiteral("Save"));
    setFixedSize(293, 172);
    setModal(true);
    auto *range = new QButtonGroup(this);
    All_RB = new QRadioButton(QStringLiteral("All"), this);
    All_RB->setGeometry(12, 10, 120, 20);
    All_RB->setChecked(true);
    Sel_RB = new QRadioButton(QStringLiteral("Selected"), this);
    Sel_RB->setGeometry(12, 34, 120, 20);
    range->addButton(All_RB);
    range->addButton(Sel_RB);
    auto *format = new QButtonGroup(this);
    Hex_RB = new QRadioButton(QStringLiteral("Hex-String"), this);
    Hex_RB->setGeometry(150, 10, 130, 20);
    Hex_RB->setChecked(true);
    Bin_RB = new QRadioButton(QStringLiteral("Binary"), this);
    Bin_RB->setGeometry(150, 34, 130, 20);
    format->addButton(Hex_RB);
    format->addButton(Bin_RB);
    Append_CB = new QCheckBox(QStringLiteral("Append"), this);
    Append_CB->setGeometry(12, 70, 120, 20);
    Csv_CB = new QCheckBox(QStringLiteral("CSV"), this);
    Csv_CB->setGeometry(150, 70, 60, 20);
    Prfx_CB = new QCheckBox(QStringLiteral("Prfx"), this);
    Prfx_CB->setGeometry(150, 96, 60, 20);
    Prfx_Edit = new QLineEdit(QStringLiteral("0x"), this);
    Prfx_Edit->setMaxLength(2);
    Prfx_Edit->setGeometry(212, 94, 40, 24);
    Save_BitBtn = new QPushButton(QStringLiteral("Save"), this);
    Save_BitBtn->setDefault(true);
    Save_BitBtn->setGeometry(104, 134, 86, 28);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cacel"), this);
    Cancel_BitBtn->setGeometry(198, 134, 86, 28);
    connect(Save_BitBtn, &QPushButton::clicked, this, &TSave_Form::Save);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // With Append the file is added to, so there is nothing to replace and nothing to ask.
    AskSavePath = [this] {
        return QFileDialog::getSaveFileName(this, {}, {}, {}, nullptr,
                                            Append_CB->isChecked() ? QFileDialog::DontConfirmOverwrite
                                                                   : QFileDialog::Options());
    };
}

void TSave_Form::showEvent(QShowEvent *event)
{
    const bool marked = m_grid->SelLength() > 0;
    Sel_RB->setEnabled(marked);
    if (!marked)
        All_RB->setChecked(true);
    QDialog::showEvent(event);
}

void TSave_Form::Save()
{
    const QString path = AskSavePath ? AskSavePath() : QString();
    if (!path.isEmpty()) {
        const bool binary = Bin_RB->isChecked();
        SaveOutcome outcome;
        if (Sel_RB->isChecked() && Sel_RB->isEnabled()) {
            outcome = StartSave(path, binary, m_grid->SelLength(), m_grid->SelStart());
        } else {
            const std::int64_t oldStart = m_grid->SelStart(), oldLength = m_grid->SelLength();
            m_grid->SetSelStart(0);
            m_grid->SetSelLength(m_grid->DataSize());
            outcome = StartSave(path, binary, m_grid->DataSize(), 0);
            m_grid->SetSelStart(oldStart);
            m_grid->SetSelLength(oldLength);
        }
        if (!outcome.ok) {
            if (OnError)
                OnError(outcome.error);
            else
                QMessageBox::critical(this, QStringLiteral("Error"), outcome.error);
        }
    }
    accept();
}

SaveOutcome TSave_Form::StartSave(const QString &Path, bool Binary, std::int64_t Length, std::int64_t Start)
{
    SaveRequest request;
    request.target = Path;
    request.source = m_grid->Buffer() ? m_grid->Buffer()->SharedStream() : nullptr;
    request.start = Start;
    request.length = Length;
    request.append = Append_CB->isChecked();
    request.format = Binary ? SaveFormat::Binary : Csv_CB->isChecked() ? SaveFormat::Csv : SaveFormat::HexText;
    if (Csv_CB->isChecked() && Prfx_CB->isChecked())
        request.prefix = Prfx_Edit->text();
    request.shownFile = ShownFile();

    // A wait window of its own per save: progress or a completion still queued for it is
    // dropped with it.
    TWait_Form wait(this);
    SaveOutcome outcome;
    bool finished = false;
    TSaveThread thread(std::move(request), [&wait](std::int64_t chunks, std::int64_t done) {
        QMetaObject::invokeMethod(&wait, [&wait, chunks, done] { wait.OnSaveProgress(chunks, done); },
                                  Qt::QueuedConnection);
    });
    thread.Start([&](const SaveOutcome &o) {
        QMetaObject::invokeMethod(
            &wait,
            [&, o] {
                outcome = o;
                finished = true;
                wait.accept();
            },
            Qt::QueuedConnection);
    });
    wait.exec();
    if (!finished) { // the wait window was closed early: the thread is stopped and joined
        thread.Stop();
        outcome.stopped = true;
        outcome.error = QStringLiteral("Saving was stopped.");
    }
    return outcome;
}

} // namespace nibblet
