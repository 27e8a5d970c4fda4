#include "plugins/pluginentryform.h"

#include "engine/datadefs.h"
#include "routines/shortenpath.h"
#include "platform/colorref.h"
#include "plugins/dialogbuttonbar.h"
#include "plugins/pluginsetuphost.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPluginEntryForm::TPluginEntryForm(const char *Name, const QString &DesignCaption, const QString &LibraryGroup,
                                   const QString &ParamGroup, QString StartFolder, QString HelpTopic,
                                   QWidget *parent)
    : QDialog(parent), m_startFolder(std::move(StartFolder))
{
    setObjectName(QLatin1String(Name));
    setCaption(DesignCaption);
    resize(480, 520);
    Name_Edit = new QLineEdit;
    Name_Edit->setObjectName(QStringLiteral("Name_Edit"));
    Dll_Panel = new QWidget;
    Dll_Panel->setObjectName(QStringLiteral("Dll_Panel"));
    Dll_Panel->setAutoFillBackground(true);
    File_Label = new QLabel;
    File_Label->setObjectName(QStringLiteral("File_Label"));
    auto *panelLayout = new QHBoxLayout(Dll_Panel);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(File_Label);
    DllFn_TB = new QToolButton;
    DllFn_TB->setObjectName(QStringLiteral("DllFn_TB"));
    DllFn_TB->setText(QStringLiteral("..."));
    DllFn_TB->setToolTip(QStringLiteral("Select Decoder-DLL"));
    auto *library = new QWidget;
    auto *libraryRow = new QHBoxLayout(library);
    libraryRow->setContentsMargins(0, 0, 0, 0);
    libraryRow->addWidget(Dll_Panel, 1);
    libraryRow->addWidget(DllFn_TB);
    Param_Memo = new QPlainTextEdit;
    Param_Memo->setObjectName(QStringLiteral("Param_Memo"));
    AddInfo_Memo = new QPlainTextEdit;
    AddInfo_Memo->setObjectName(QStringLiteral("AddInfo_Memo"));
    Help_TB = new QPushButton(QStringLiteral("Help"));
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    const DialogButtonBar buttons = MakeDialogButtonBar(Help_TB);
    OK_BitBtn = buttons.OK;
    Cancel_BitBtn = buttons.Cancel;
    m_column = new QVBoxLayout(this);
    insertGroup(-1, QStringLiteral("Name"), Name_Edit, 0);
    insertGroup(-1, LibraryGroup, library, 0);
    insertGroup(-1, ParamGroup, Param_Memo, 1);
    insertGroup(-1, QStringLiteral("Add-Info"), AddInfo_Memo, 1);
    m_column->addLayout(buttons.Layout);
    connect(DllFn_TB, &QToolButton::clicked, this, &TPluginEntryForm::DllFn_TBClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QPushButton::clicked, this, [HelpTopic] { ShowPluginHelp(HelpTopic); });
}

void TPluginEntryForm::insertGroup(int Position, const QString &Title, QWidget *Content, int Stretch)
{
    auto *box = new QGroupBox(Title);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(Content);
    m_column->insertWidget(Position, box, Stretch);
}

void TPluginEntryForm::setCaption(const QString &Caption)
{
    setWindowTitle(QStringLiteral("[%1] ").arg(GetInstanceNo()) + Caption);
}

void TPluginEntryForm::clearFields(const QString &Caption)
{
    setCaption(Caption);
    Name_Edit->clear();
    File_Label->clear();
    AddInfo_Memo->clear();
    Param_Memo->clear();
    DllFileName.clear();
    DllFn_TB->setEnabled(true);
    QPalette palette = Dll_Panel->palette();
    palette.setColor(QPalette::Window, platform::toQColor(0xF0FCFF));
    Dll_Panel->setPalette(palette);
}

void TPluginEntryForm::showLibrary()
{
    File_Label->setText(ShortenPathToWidth(DllFileName, File_Label->fontMetrics(), 420));
}

void TPluginEntryForm::DllFn_TBClick()
{
    const QString file =
        FilePicker ? FilePicker()
                   : QFileDialog::getOpenFileName(this, QString(), m_startFolder,
                                                  QStringLiteral("Plug-in library (*.so);;All (*)"), nullptr,
                                                  QFileDialog::DontUseNativeDialog);
    if (!file.isEmpty())
        libraryChosen(file);
}
