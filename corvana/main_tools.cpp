// The main window's three user tools: their buttons, and a run that hands the selected text to
// the tool's program in a file of the temporary folder.
#include "corvana/main.h"

#include "plugins/processorslots.h"
#include "plugins/fr_tools.h"

#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "engine/tickcount.h"
#include "engine/usertools.h"
#include "platform/colorref.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QToolButton>

namespace {

// The box carries the main window's caption.
void showToolError(const QWidget *Window, const QString &Text)
{
    MsgDialog(1, Window->windowTitle(), Text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

// Clears the clipboard flag however the run ends, so an area handed to a tool never becomes the
// input of a later run.
class ClipboardFlagReset
{
public:
    ~ClipboardFlagReset() { ToolInputFromClipboard = false; }
};

} // namespace

QToolButton *TMain_Form::ToolButton(int Tool) const
{
    switch (Tool) {
    case 1:
        return Tool_TB1;
    case 2:
        return Tool_TB2;
    case 3:
        return Tool_TB3;
    default:
        return nullptr;
    }
}

void TMain_Form::CreateToolEntries()
{
    for (int j = 1; j <= 3; ++j) {
        TToolSettings &tool = IniSettings.Tools[std::size_t(j - 1)];
        tool = TToolSettings();
        tool.ToolName = QStringLiteral("Tool_") + QString::number(j);
        tool.ToolCaption = QStringLiteral("T") + QString::number(j);
        // The editor frame of the tool, shown on the settings dialog's Tools page.
        auto *frame = new TTool_Frame(this);
        frame->setObjectName(QStringLiteral("ToolFrame_") + QString::number(j));
        frame->hide();
        ToolFrames[std::size_t(j - 1)] = frame;
        QToolButton *button = ToolButton(j);
        connect(button, &QToolButton::clicked, this, [this, j] { RunToolApplication(j); });
    }
}

void TMain_Form::FreeToolFrames()
{
    for (QPointer<QWidget> &frame : ToolFrames) {
        delete frame.data();
        frame = nullptr;
    }
}

void TMain_Form::SetToolButtonState(QToolButton *Button, bool Enabled)
{
    Button->setEnabled(Enabled);
    QPalette palette = Button->palette();
    const QColor color = platform::toQColor(platform::ColorRef(Enabled ? 0x000080 : 0x808080));
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, color);
    Button->setPalette(palette);
}

void TMain_Form::UpdateToolButtons()
{
    for (int j = 1; j <= 3; ++j) {
        QToolButton *button = ToolButton(j);
        TToolSettings &tool = IniSettings.Tools[std::size_t(j - 1)];
        SetToolButtonState(button, false);
        if (tool.ToolName.isEmpty())
            tool.ToolName = QStringLiteral("Tool_") + QString::number(j);
        button->setToolTip(tool.ToolName);
        if (tool.ToolCaption.isEmpty())
            tool.ToolCaption = QStringLiteral("T") + QString::number(j);
        button->setText(tool.ToolCaption);
        if (QFileInfo(tool.ToolApp).isFile())
            SetToolButtonState(button, true);
    }
}

std::optional<QByteArray> TMain_Form::RunToolPreProcessor(std::int32_t ProcIdx, const QByteArray &Text)
{
    // The profile pre-processor slot: the processor loaded there before is replaced.
    TProcessorSlot &slot = DecodeLibraries->PreProcessor;
    LoadPreProcessor(slot, ProcIdx, ProfileProcFolder);
    if (!slot.HoldsModule())
        return std::nullopt;
    return RunPreProcessor(Text, QByteArray(), slot);
}

void TMain_Form::RunToolApplication(int Tool)
{
    QByteArray text;
    if (ToolInputFromClipboard)
        text = QGuiApplication::clipboard()->text().toUtf8();
    else
        GetSelectedText(3, text, false);
    RunToolOnText(Tool, text);
}

void TMain_Form::RunToolOnText(int Tool, QByteArray Text)
{
    const ClipboardFlagReset reset;
    if (Tool < 1 || Tool > 3)
        return;
    const TToolSettings &tool = IniSettings.Tools[std::size_t(Tool - 1)];
    if (!QFileInfo(tool.ToolApp).isFile()) {
        showToolError(this, QStringLiteral("Tool-Application not found!"));
        return;
    }
    if (Text.isEmpty()) {
        showToolError(this, QStringLiteral("nothing selected"));
        return;
    }
    const std::optional<QString> suffix = engine::ToolFileSuffix(tool.ToolFileExt);
    if (!suffix) {
        showToolError(this, QStringLiteral("File-Ext not allowed: ") + tool.ToolFileExt);
        return;
    }
    if (tool.ToolProcIdx != -1) {
        if (const std::optional<QByteArray> processed = RunToolPreProcessor(tool.ToolProcIdx, Text))
            Text = *processed;
        else
            showToolError(this, QStringLiteral("data-proccesor could not be loaded"));
    }
    const engine::ToolFileResult file = engine::WriteToolFile(TempFolder, QString::number(GetTickCount64()), *suffix,
                                                                engine::ToolFileText(tool, Text));
    if (file.FileName.isEmpty()) {
        showToolError(this, file.Error);
        return;
    }
    QString error;
    if (!engine::StartToolProgram(tool.ToolApp, engine::ToolArguments(tool, file.FileName), &error))
        showToolError(this, QStringLiteral("Tool-Application could not be started!\r\n") + error);
}
