#include "filters/frm_copyarea.h"

#include "engine/clTextList.h"
#include "sharedforms/instancecaption.h"
#include "engine/mainsettings.h"
#include "engine/tickcount.h"
#include "sharedforms/waitprogress.h"
#include "engine/areatext.h"
#include "filters/filterhost.h"
#include "filters/filterwidgets.h"
#include "engine/lineexport.h"
#include "engine/usertools.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

QPointer<TCopyArea_Form> CopyArea_Form;

namespace {

// The clipboard is offered for areas up to this many rows past the first.
constexpr std::int32_t kClipboardRowLimit = 1000;

} // namespace

TCopyArea_Form::TCopyArea_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CopyArea_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Copy Selected Area")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(237, 262);

    Heading_Label = new QLabel(QStringLiteral("Copy the selected Area to"), this);
    Heading_Label->setObjectName(QStringLiteral("Heading_Label"));
    Heading_Label->setGeometry(8, 6, 221, 20);
    int top = 30;
    const auto radio = [this, &top](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(16, top, 213, 22);
        top += 22;
        return button;
    };
    Filter_RB = radio("Filter_RB", QStringLiteral("Filter-Panel"));
    Main_RB = radio("Main_RB", QStringLiteral("Main-Panel"));
    Clip_RB = radio("Clip_RB", QStringLiteral("Clipboard"));
    File_RB = radio("File_RB", QStringLiteral("File"));
    Decoder_RB = radio("Decoder_RB", QStringLiteral("Decoder"));
    for (int i = 0; i < 3; ++i)
        Tool_RB[std::size_t(i)] = radio(QStringLiteral("Tool_RB%1").arg(i + 1).toLatin1().constData(),
                                        QStringLiteral("Tool-%1").arg(i + 1));
    Filter_RB->setChecked(true);

    const auto strip = filterwidgets::makeHelpOkCancelStrip(this, 237, 262, 70);
    Bottom_Panel = strip.Panel;
    BitBtn1 = strip.Help;
    OK_Button = strip.OK;
    Cancel_Button = strip.Cancel;

    connect(OK_Button, &QPushButton::clicked, this, &TCopyArea_Form::OK_ButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.6.20 Select Area"));
    });
}

void TCopyArea_Form::SetArea(bool FilterPanel, std::int32_t First, std::int32_t Last, std::int32_t Mode)
{
    m_last = Last;
    m_first = First;
    m_filterPanel = FilterPanel;
    if (FilterPanel) {
        if (Filter_RB->isChecked())
            Main_RB->setChecked(true);
        Filter_RB->setEnabled(false);
    } else {
        Filter_RB->setEnabled(true);
        if (Tool_RB[1]->isChecked())
            Filter_RB->setChecked(true);
    }
    Decoder_RB->setEnabled(true);
    if (Mode == 1) {
        Filter_RB->setChecked(true);
        Decoder_RB->setEnabled(false);
    }
}

void TCopyArea_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TCopyArea_Form::giveWayIfDisabled(QRadioButton *Button)
{
    if (!Button->isChecked() || Button->isEnabled())
        return;
    // An area of the result grid cannot go back into it: there the main view takes over.
    (Filter_RB->isEnabled() ? Filter_RB : Main_RB)->setChecked(true);
}

void TCopyArea_Form::FormShow()
{
    ToolInputFromClipboard = false;
    Clip_RB->setEnabled(std::int64_t(m_last) - m_first <= kClipboardRowLimit);
    giveWayIfDisabled(Clip_RB);
    for (int i = 1; i <= 3; ++i) {
        QRadioButton *tool = Tool_RB[std::size_t(i - 1)];
        tool->setEnabled(m_hooks.ToolEnabled && m_hooks.ToolEnabled(i));
        tool->setText(QStringLiteral("Tool-%1 [%2]").arg(i).arg(IniSettings.Tools[std::size_t(i - 1)].ToolName));
        giveWayIfDisabled(tool);
    }
}

engine::AreaRows TCopyArea_Form::areaRows() const
{
    const TCardinalArray *list = m_filterPanel && m_hooks.ShownResultList ? &m_hooks.ShownResultList() : nullptr;
    return engine::AreaRows{*TextList, LineRecords, list, m_first, m_last};
}

std::optional<TStringObject> TCopyArea_Form::GetAreaLineRecord(std::int32_t Row) const
{
    return TextList ? areaRows().record(Row) : std::nullopt;
}

void TCopyArea_Form::OK_ButtonClick()
{
    if (!TextList) {
        accept();
        return;
    }
    const engine::AreaRows rows = areaRows();
    if (Clip_RB->isChecked())
        QGuiApplication::clipboard()->setText(QString::fromUtf8(rows.text()));
    if (File_RB->isChecked())
        writeAreaFile();
    for (int i = 1; i <= 3; ++i) {
        if (!Tool_RB[std::size_t(i - 1)]->isChecked() || !m_hooks.RunTool)
            continue;
        // The text goes to the tool in memory; the user's clipboard stays as it was.
        ToolInputFromClipboard = true;
        m_hooks.RunTool(i, rows.text());
    }
    accept();
}

void TCopyArea_Form::writeAreaFile()
{
    const QString name = QString::number(GetTickCount64()) + QStringLiteral(".log");
    const QString proposed = ProposedSavePath(IniSettings.SaveDir, name, TempFolder);
    const QString chosen = m_hooks.SavePicker ? m_hooks.SavePicker(proposed)
                                              : AskSaveFileName(this, proposed, QStringLiteral("All (*)"));
    if (chosen.isEmpty())
        return;
    IniSettings.SaveDir = SaveFolderOf(chosen);
    const engine::AreaRows rows = areaRows();
    engine::ExportResult result;
    {
        const TWaitProgress wait(this, rows.count());
        result = engine::ExportLinesToFile(chosen, rows.count(), rows.lines(), [&wait](std::int64_t done) {
            wait.Report(done);
            return true;
        });
    }
    if (!result.ok())
        MsgDialog(1, QStringLiteral("Corvana64"), result.Error, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}
