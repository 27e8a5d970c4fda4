#include "plugins/fr_tools.h"

#include "plugins/fr_preproc.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int kRowHeight = 30, kEditLeft = 150;
}

TTool_Frame::TTool_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Tool_Frame"));
    Name_Edit = edit("Name_Edit", QStringLiteral("Name (Hint)"), 0, 25, &TToolSettings::ToolName);
    Caption_Edit = edit("Caption_Edit", QStringLiteral("Caption"), 1, 3, &TToolSettings::ToolCaption);
    App_Edit = edit("App_Edit", QStringLiteral("Application"), 2, 0, &TToolSettings::ToolApp);
    App_Edit->resize(App_Edit->width() - 30, App_Edit->height());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setGeometry(App_Edit->geometry().right() + 4, App_Edit->y(), 26, 24);
    connect(SpeedButton1, &QToolButton::clicked, this, &TTool_Frame::SpeedButton1Click);
    FileParam_Edit = edit("FileParam_Edit", QStringLiteral("File-Param"), 3, 0, &TToolSettings::ToolFileParam);
    Params_Edit = edit("Params_Edit", QStringLiteral("additional Params"), 4, 0, &TToolSettings::ToolParams);
    AddToFile_Edit = edit("AddToFile_Edit", QStringLiteral("insert at the beginning"), 5, 0, &TToolSettings::ToolAddToFile);
    FileExt_Edit = edit("FileExt_Edit", QStringLiteral("File-Ext"), 6, 3, &TToolSettings::ToolFileExt);
    auto *label = new QLabel(QStringLiteral("Data Pre-Processing"), this);
    label->setGeometry(8, 8 + 7 * kRowHeight, kEditLeft - 12, 24);
    PreProcessor_Frame1 = new TPreProcessor_Frame(this);
    PreProcessor_Frame1->setObjectName(QStringLiteral("PreProcessor_Frame1"));
    PreProcessor_Frame1->move(kEditLeft, 6 + 7 * kRowHeight);
}

QLineEdit *TTool_Frame::edit(const char *Name, const QString &Label, int Row, int MaxLength, QString TToolSettings::*Field)
{
    auto *label = new QLabel(Label, this);
    label->setGeometry(8, 8 + Row * kRowHeight, kEditLeft - 12, 24);
    auto *line = new QLineEdit(this);
    line->setObjectName(QLatin1String(Name));
    line->setGeometry(kEditLeft, 8 + Row * kRowHeight, MaxLength > 0 && MaxLength <= 3 ? 60 : 380, 24);
    if (MaxLength > 0)
        line->setMaxLength(MaxLength);
    // Each edit writes its field at once, so the copy always holds what is shown.
    connect(line, &QLineEdit::textChanged, this, [this, Field](const QString &Text) { Entry.*Field = Text; });
    return line;
}

void TTool_Frame::SetEntry(const TToolSettings &Tool)
{
    Entry = Tool;
    const TToolSettings shown = Tool; // the edits' change handlers write into Entry meanwhile
    Name_Edit->setText(shown.ToolName);
    App_Edit->setText(shown.ToolApp);
    FileParam_Edit->setText(shown.ToolFileParam);
    Params_Edit->setText(shown.ToolParams);
    AddToFile_Edit->setText(shown.ToolAddToFile);
    Caption_Edit->setText(shown.ToolCaption);
    FileExt_Edit->setText(shown.ToolFileExt);
    Entry = shown;
    PreProcessor_Frame1->SetSizeAndItem(shown.ToolProcIdx);
}

void TTool_Frame::GetEntry(TToolSettings &Tool)
{
    Entry.ToolProcIdx = PreProcessor_Frame1->SelectedIdxOr(-1);
    Tool = Entry;
}

void TTool_Frame::SpeedButton1Click()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Application"), App_Edit->text());
    if (!file.isEmpty())
        App_Edit->setText(file);
}
