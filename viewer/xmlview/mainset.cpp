#include "mainset.h"

#include "xmlviewhelp.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace xmlview {
namespace {

QCheckBox *box(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TMainSetting_Form::TMainSetting_Form(XmlViewSettings &settings, QString dataFolder, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_dataFolder(std::move(dataFolder))
{
    setObjectName(QStringLiteral("MainSetting_Form"));
    setWindowTitle(QStringLiteral("Settings"));
    Pages = new QTabWidget(this);

    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    auto *tree = new QGroupBox(QStringLiteral("Tree Options"), general);
    auto *treeGrid = new QGridLayout(tree);
    treeGrid->addWidget(new QLabel(QStringLiteral("Columns"), tree), 0, 0);
    No_CB = box("No_CB", QStringLiteral("No."), tree);
    Pos_CB = box("Pos_CB", QStringLiteral("Pos."), tree);
    Len_CB = box("Len_CB", QStringLiteral("Length"), tree);
    Description_CB = box("Description_CB", QStringLiteral("Description"), tree);
    treeGrid->addWidget(No_CB, 0, 1);
    treeGrid->addWidget(Pos_CB, 0, 2);
    treeGrid->addWidget(Len_CB, 0, 3);
    treeGrid->addWidget(Description_CB, 0, 4);
    treeGrid->addWidget(new QLabel(QStringLiteral("Display"), tree), 1, 0);
    SmallFont_CB = box("SmallFont_CB", QStringLiteral("Small Font"), tree);
    Images_CB = box("Images_CB", QStringLiteral("Images"), tree);
    Root_CB = box("Root_CB", QStringLiteral("Show Root"), tree);
    treeGrid->addWidget(SmallFont_CB, 1, 1);
    treeGrid->addWidget(Images_CB, 1, 2);
    treeGrid->addWidget(Root_CB, 1, 3);
    treeGrid->addWidget(new QLabel(QStringLiteral("Initialization"), tree), 2, 0);
    NoIniTree_RB = new QRadioButton(QStringLiteral("no Initialization"), tree);
    NoIniTree_RB->setObjectName(QStringLiteral("NoIniTree_RB"));
    IniThresh_RB = new QRadioButton(QStringLiteral("Initialization Threshold"), tree);
    IniThresh_RB->setObjectName(QStringLiteral("IniThresh_RB"));
    Threshold_SpinEdit = new QSpinBox(tree);
    Threshold_SpinEdit->setObjectName(QStringLiteral("Threshold_SpinEdit"));
    Threshold_SpinEdit->setRange(0, std::numeric_limits<int>::max());
    Threshold_SpinEdit->setSingleStep(100);
    treeGrid->addWidget(NoIniTree_RB, 2, 1);
    treeGrid->addWidget(IniThresh_RB, 2, 2, 1, 2);
    treeGrid->addWidget(Threshold_SpinEdit, 2, 4);
    generalLayout->addWidget(tree);
    SaveOptions_Group = new QGroupBox(QStringLiteral("Save Options"), general);
    (new QHBoxLayout(SaveOptions_Group))->addWidget(SaveInput_CB = box("SaveInput_CB", QStringLiteral("Save Input Data"), SaveOptions_Group));
    generalLayout->addWidget(SaveOptions_Group);
    ToolWindows_Group = new QGroupBox(QStringLiteral("Tool Windows"), general);
    auto *tools = new QHBoxLayout(ToolWindows_Group);
    tools->addWidget(new QLabel(QStringLiteral("Automatic Docking"), ToolWindows_Group));
    tools->addWidget(Input_CB = box("Input_CB", QStringLiteral("Input Data"), ToolWindows_Group));
    tools->addWidget(Value_CB = box("Value_CB", QStringLiteral("Value"), ToolWindows_Group));
    tools->addWidget(Info_CB = box("Info_CB", QStringLiteral("Add. Info"), ToolWindows_Group));
    tools->addWidget(ToolDisplay_CB = box("ToolDisplay_CB", QStringLiteral("Display at start"), ToolWindows_Group));
    generalLayout->addWidget(ToolWindows_Group);
    generalLayout->addStretch();
    Pages->addTab(general, QStringLiteral("General"));

    auto *input = new QWidget;
    auto *inputOptions = new QGroupBox(QStringLiteral("Options"), input);
    auto *inputLayout = new QVBoxLayout(inputOptions);
    inputLayout->addWidget(InputFront_CB = box("InputFront_CB", QStringLiteral("Bring Window to Front"), inputOptions));
    inputLayout->addWidget(HexMode_CB = box("HexMode_CB", QStringLiteral("Hex Mode"), inputOptions));
    inputLayout->addWidget(ShowAscii_CB = box("ShowAscii_CB", QStringLiteral("Show ASCII"), inputOptions));
    (new QVBoxLayout(input))->addWidget(inputOptions);
    Pages->addTab(input, QStringLiteral("Input Data"));

    auto *filter = new QWidget;
    auto *filterOptions = new QGroupBox(QStringLiteral("Options"), filter);
    auto *filterLayout = new QGridLayout(filterOptions);
    filterLayout->addWidget(LoadFilter_CB = box("LoadFilter_CB", QStringLiteral("Load Filter"), filterOptions), 0, 0);
    filterLayout->addWidget(OnlyFileMode_CB = box("OnlyFileMode_CB", QStringLiteral("only File Mode"), filterOptions), 0, 1);
    Filter_Label = new QLabel(filterOptions);
    Filter_Label->setObjectName(QStringLiteral("Filter_Label"));
    Filter_Label->setFixedWidth(380);
    Filter_Label->setFrameShape(QFrame::Panel);
    Filter_Button = new QPushButton(QStringLiteral("..."), filterOptions);
    Filter_Button->setObjectName(QStringLiteral("Filter_Button"));
    Filter_Button->setToolTip(QStringLiteral("Filter Ini-File"));
    filterLayout->addWidget(Filter_Label, 1, 0, 1, 2);
    filterLayout->addWidget(Filter_Button, 1, 2);
    (new QVBoxLayout(filter))->addWidget(filterOptions);
    Pages->addTab(filter, QStringLiteral("Filter"));

    OK_Button = new QPushButton(QStringLiteral("OK"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    Help_Button = new QPushButton(QStringLiteral("Help"), this);
    Help_Button->setObjectName(QStringLiteral("Help_Button"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Help_Button);
    buttons->addStretch();
    buttons->addWidget(OK_Button);
    buttons->addWidget(Cancel_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);

    connect(OK_Button, &QPushButton::clicked, this, [this] {
        copyToSettings();
        accept();
    });
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    HelpFolder = xmlViewHelpFolder();
    connect(Help_Button, &QPushButton::clicked, this, [this] { ShowXmlViewHelp(helpContext(), this, HelpFolder); });
    connect(IniThresh_RB, &QRadioButton::toggled, Threshold_SpinEdit, &QWidget::setEnabled);
    connect(LoadFilter_CB, &QCheckBox::toggled, OnlyFileMode_CB, &QWidget::setEnabled);
    AskFilterFile = [this](const QString &start) -> std::optional<QString> {
        const QString picked = QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("INI (*.ini);;All (*)"));
        return picked.isEmpty() ? std::nullopt : std::optional<QString>(picked);
    };
    connect(Filter_Button, &QPushButton::clicked, this, [this] {
        const QString start = m_settings.FilterFile.isEmpty() ? m_dataFolder : QFileInfo(m_settings.FilterFile).absolutePath();
        if (const std::optional<QString> picked = AskFilterFile(start))
            m_settings.FilterFile = *picked; // at once: Cancel keeps it too
        showFilterFile();
    });
}

void TMainSetting_Form::EnableDecoderResultControls(bool on)
{
    for (QCheckBox *box : {Pos_CB, Len_CB, Description_CB, Input_CB})
        box->setEnabled(on);
    Pages->setTabVisible(inputPage, on);
}

int TMainSetting_Form::helpContext() const
{
    return SettingsHelp + 1 + Pages->currentIndex();
}

void TMainSetting_Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowXmlViewHelp(helpContext(), this, HelpFolder);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMainSetting_Form::showFilterFile()
{
    Filter_Label->setText(QFontMetrics(Filter_Label->font()).elidedText(m_settings.FilterFile, Qt::ElideMiddle, 380));
    Filter_Label->setToolTip(m_settings.FilterFile);
}

void TMainSetting_Form::showEvent(QShowEvent *event)
{
    SaveOptions_Group->hide();
    OnlyFileMode_CB->hide();
    Root_CB->setText(QStringLiteral("Show Root"));
    Pages->setCurrentIndex(0);
    const XmlViewSettings &s = m_settings;
    No_CB->setChecked(s.No);
    Pos_CB->setChecked(s.Pos);
    Len_CB->setChecked(s.Len);
    Description_CB->setChecked(s.Description);
    SmallFont_CB->setChecked(s.SmallFont);
    Images_CB->setChecked(s.Images);
    Root_CB->setChecked(s.Root);
    (s.IniTree ? IniThresh_RB : NoIniTree_RB)->setChecked(true);
    Threshold_SpinEdit->setValue(s.IniThreshold);
    Threshold_SpinEdit->setEnabled(s.IniTree);
    SaveInput_CB->setChecked(s.SaveInput);
    Input_CB->setChecked(s.IniInput);
    Value_CB->setChecked(s.IniValue);
    Info_CB->setChecked(s.IniInfo);
    ToolDisplay_CB->setChecked(s.IniDisp);
    InputFront_CB->setChecked(s.InputFront);
    HexMode_CB->setChecked(s.HexMode);
    ShowAscii_CB->setChecked(s.ShowAscii);
    LoadFilter_CB->setChecked(s.IniFilter);
    OnlyFileMode_CB->setChecked(s.OnlyFileMode);
    OnlyFileMode_CB->setEnabled(s.IniFilter);
    showFilterFile();
    if (Mode == 0)
        FontChanged = false;
    QDialog::showEvent(event);
}

void TMainSetting_Form::copyToSettings()
{
    XmlViewSettings &s = m_settings;
    if (SmallFont_CB->isChecked() != s.SmallFont)
        FontChanged = true;
    s.No = No_CB->isChecked();
    s.Pos = Pos_CB->isChecked();
    s.Len = Len_CB->isChecked();
    s.Description = Description_CB->isChecked();
    s.SmallFont = SmallFont_CB->isChecked();
    s.Images = Images_CB->isChecked();
    s.Root = Root_CB->isChecked();
    s.IniTree = IniThresh_RB->isChecked();
    s.IniThreshold = Threshold_SpinEdit->value();
    s.SaveInput = SaveInput_CB->isChecked();
    s.IniInput = Input_CB->isChecked();
    s.IniValue = Value_CB->isChecked();
    s.IniInfo = Info_CB->isChecked();
    s.IniDisp = ToolDisplay_CB->isChecked();
    s.InputFront = InputFront_CB->isChecked();
    s.HexMode = HexMode_CB->isChecked();
    s.ShowAscii = ShowAscii_CB->isChecked();
    s.IniFilter = LoadFilter_CB->isChecked();
    s.OnlyFileMode = OnlyFileMode_CB->isChecked();
}

} // namespace xmlview
