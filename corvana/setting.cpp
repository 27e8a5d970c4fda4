#include "corvana/setting.h"

#include "corvana/cl_appdownloader.h"
#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "sharedforms/instancecaption.h"
#include "corvana/main.h"
#include "routines/monitorroutines.h"
#include "routines/shortenpath.h"
#include "filters/frm_addlines.h"
#include "live/ipcbinding.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_decoderbtn.h"
#include "plugins/fr_decoderset.h"
#include "plugins/fr_preprocset.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_profileset.h"
#include "plugins/fr_resviewerset.h"
#include "plugins/fr_tools.h"
#include "plugins/fr_viewer.h"
#include "plugins/pluginsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TSetting_Form> Setting_Form;

namespace {

constexpr platform::ColorRef kTreeColor = 0xF0FCFF;
constexpr int kTreeWidth = 160;
constexpr int kBottomHeight = 41;
constexpr int kBrowserLabelWidth = 420;

QSpinBox *spin(QWidget *parent, const char *name, int minimum, int maximum, int step, const QRect &geometry)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setGeometry(geometry);
    return box;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *caption = new QLabel(text, parent);
    caption->setGeometry(geometry);
    return caption;
}

QGroupBox *group(QWidget *parent, const QString &title, const QRect &geometry, const char *name = nullptr)
{
    auto *box = new QGroupBox(title, parent);
    if (name)
        box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

TColorPickButton *colorButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *button = new TColorPickButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// A frame that a configuration list editor or selector of the plug-in side fills.
QFrame *hostFrame(QWidget *parent, const char *name, const QRect &geometry = {})
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (geometry.isValid())
        frame->setGeometry(geometry);
    return frame;
}

QWidget *page(QTabWidget *pages, const char *name)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    pages->addTab(sheet, QString());
    return sheet;
}

void fillFrame(QWidget *sheet, QWidget *frame)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void setPanelColors(QLabel *panel, platform::ColorRef background, platform::ColorRef text)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, platform::toQColor(background));
    palette.setColor(QPalette::WindowText, platform::toQColor(text));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

} // namespace

TSetting_Form::TSetting_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Setting_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 - Settings")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(753, 569);

    Set_VST = new QTreeWidget(this);
    Set_VST->setObjectName(QStringLiteral("Set_VST"));
    Set_VST->setHeaderHidden(true);
    // The tree is always open, so its root needs no fold arrow and its caption gets the room.
    Set_VST->setRootIsDecorated(false);
    Set_VST->setItemsExpandable(false);
    Set_VST->setGeometry(0, 0, kTreeWidth, height() - kBottomHeight);
    QPalette treePalette = Set_VST->palette();
    treePalette.setColor(QPalette::Base, platform::toQColor(kTreeColor));
    treePalette.setColor(QPalette::Highlight, platform::toQColor(0x800000));
    treePalette.setColor(QPalette::HighlightedText, Qt::white);
    Set_VST->setPalette(treePalette);
    Settings_PageControl = new QTabWidget(this);
    Settings_PageControl->setObjectName(QStringLiteral("Settings_PageControl"));
    Settings_PageControl->setGeometry(kTreeWidth, 0, width() - kTreeWidth, height() - kBottomHeight);
    TabSheet_General = page(Settings_PageControl, "TabSheet_General");
    TabSheet_DecoderProfile = page(Settings_PageControl, "TabSheet_DecoderProfile");
    TabSheet_Profile = page(Settings_PageControl, "TabSheet_Profile");
    TabSheet_Decoder = page(Settings_PageControl, "TabSheet_Decoder");
    TabSheet_Proc = page(Settings_PageControl, "TabSheet_Proc");
    TabSheet_Viewer = page(Settings_PageControl, "TabSheet_Viewer");
    TabSheet_Tools = page(Settings_PageControl, "TabSheet_Tools");
    // Shown with the window.
    Set_VST->hide();
    Settings_PageControl->hide();

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Bottom_Panel->setGeometry(0, height() - kBottomHeight, width(), kBottomHeight);
    Help_TB = new QToolButton(Bottom_Panel);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setGeometry(8, 6, 30, 29);
    OK_BitBtn = new QPushButton(QStringLiteral("OK"), Bottom_Panel);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    Button1 = new QPushButton(Bottom_Panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->hide();
    for (QPushButton *button : {OK_BitBtn, Cancel_BitBtn})
        button->setFixedSize(90, 29);
    layoutBottomPanel();

    buildGeneralPage();
    buildDecodingPage();
    buildListPages();
    buildToolsPage();
    BuildSettingsTree();
    SetPluginSetupHost(this);

    connect(Set_VST, &QTreeWidget::currentItemChanged, this, [this] { ShowFocusedPage(); });
    connect(OK_BitBtn, &QPushButton::clicked, this, [this] {
        OK_BitBtnClick();
        accept();
    });
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QToolButton::clicked, this, [] {
        if (Main_Form)
            Main_Form->ShowHelp(QStringLiteral("Help/index.html#3%20Configuration"));
    });

    // The IPC library's version, when the library is bound and answers.
    IpcVer_Label->setText(QStringLiteral("n/a"));
    if (const auto version = ipcEntryPoints().sIpcLibVersion) {
        char buffer[64] = {};
        version(buffer, int(sizeof buffer) - 1);
        if (buffer[0] != '\0')
            IpcVer_Label->setText(QString::fromUtf8(buffer));
    }
}

void TSetting_Form::layoutBottomPanel()
{
    Cancel_BitBtn->move(Bottom_Panel->width() - Cancel_BitBtn->width() - 8, 6);
    OK_BitBtn->move(Cancel_BitBtn->x() - OK_BitBtn->width() - 4, 6);
}

void TSetting_Form::buildGeneralPage()
{
    QWidget *p = TabSheet_General;
    QGroupBox *input = group(p, QStringLiteral("Input"), {8, 6, 570, 80});
    label(input, QStringLiteral("max. FileSize"), {10, 22, 90, 22});
    Size_SpinEdit = spin(input, "Size_SpinEdit", 1, 10, 1, {100, 22, 60, 24});
    label(input, QStringLiteral("GByte"), {164, 22, 50, 22});
    label(input, QStringLiteral("max. Lines (million]"), {220, 22, 130, 22});
    MaxLines_SpinEdit = spin(input, "MaxLines_SpinEdit", 1, 900, 10, {350, 22, 70, 24});
    label(input, QStringLiteral("Chunks / Files"), {10, 50, 90, 22});
    Chunk_SpinEdit = spin(input, "Chunk_SpinEdit", 50, 1000, 50, {100, 50, 70, 24});
    Split_SpinEdit = spin(input, "Split_SpinEdit", 0, 10000, 500, {350, 50, 70, 24});
    Split_SpinEdit->hide();
    connect(Split_SpinEdit, &QSpinBox::valueChanged, this, [this] { Chunk_SpinEdit->setEnabled(true); });

    QGroupBox *display = group(p, QStringLiteral("Display Options"), {8, 90, 570, 178});
    QGroupBox *panel = group(display, QStringLiteral("Panel"), {10, 18, 270, 104});
    Preview_Panel = new QLabel(QStringLiteral("Preview"), panel);
    Preview_Panel->setObjectName(QStringLiteral("Preview_Panel"));
    Preview_Panel->setAlignment(Qt::AlignCenter);
    Preview_Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Preview_Panel->setGeometry(10, 20, 150, 74);
    label(panel, QStringLiteral("Color"), {170, 22, 40, 24});
    MainBkgnd_CPB = colorButton(panel, "MainBkgnd_CPB", {214, 22, 44, 24});
    MainFont_Button = new QPushButton(QStringLiteral("Font"), panel);
    MainFont_Button->setObjectName(QStringLiteral("MainFont_Button"));
    MainFont_Button->setGeometry(170, 62, 88, 28);
    connect(MainFont_Button, &QPushButton::clicked, this, &TSetting_Form::MainFont_ButtonClick);

    QGroupBox *cursor = group(display, QStringLiteral("Cursor"), {290, 18, 270, 104});
    BackSel_Panel = new QLabel(cursor);
    BackSel_Panel->setObjectName(QStringLiteral("BackSel_Panel"));
    BackSel_Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BackSel_Panel->setGeometry(10, 20, 150, 74);
    SelPreview_Panel = new QLabel(QStringLiteral("Preview"), BackSel_Panel);
    SelPreview_Panel->setObjectName(QStringLiteral("SelPreview_Panel"));
    SelPreview_Panel->setAlignment(Qt::AlignCenter);
    // Centred vertically in its panel, over the panel's whole width.
    SelPreview_Panel->setGeometry(0, (BackSel_Panel->height() - 24) / 2, BackSel_Panel->width(), 24);
    label(cursor, QStringLiteral("Font"), {170, 22, 40, 24});
    SelFore_CPB = colorButton(cursor, "SelFore_CPB", {214, 22, 44, 24});
    label(cursor, QStringLiteral("Color"), {170, 62, 40, 24});
    SelBack_CPB = colorButton(cursor, "SelBack_CPB", {214, 62, 44, 24});

    QGroupBox *longLine = group(display, QStringLiteral("Row > 1024 Chars"), {10, 126, 270, 46});
    label(longLine, QStringLiteral("Font-Color"), {10, 18, 80, 22});
    LongLine_CPB = colorButton(longLine, "LongLine_CPB", {100, 16, 44, 24});
    FltResult_CB = new QCheckBox(QStringLiteral("Show Filter-Result Window"), display);
    FltResult_CB->setObjectName(QStringLiteral("FltResult_CB"));
    FltResult_CB->setGeometry(300, 140, 260, 22);

    QGroupBox *live = group(p, QStringLiteral("Live-Data"), {8, 272, 570, 80});
    LiveStatus_CB = new QCheckBox(QStringLiteral("Auto-Start"), live);
    LiveStatus_CB->setObjectName(QStringLiteral("LiveStatus_CB"));
    LiveStatus_CB->setGeometry(10, 24, 120, 22);
    QGroupBox *grabber = group(live, QStringLiteral("Data-Grabber"), {140, 14, 420, 64});
    label(grabber, QStringLiteral("Thread Sleep-Time"), {10, 24, 120, 22});
    Thread_SpinEdit = spin(grabber, "Thread_SpinEdit", 10, 1000, 10, {130, 24, 70, 24});
    label(grabber, QStringLiteral("ms"), {204, 24, 24, 22});
    label(grabber, QStringLiteral("Monitor Lines"), {240, 24, 96, 22});
    Lines_SpinEdit = spin(grabber, "Lines_SpinEdit", 0, 100, 10, {336, 24, 70, 24});

    QGroupBox *help = group(p, QStringLiteral("Help"), {8, 356, 570, 54});
    label(help, QStringLiteral("Browser"), {10, 20, 56, 24});
    BrowserFile_Label = new QLabel(help);
    BrowserFile_Label->setObjectName(QStringLiteral("BrowserFile_Label"));
    BrowserFile_Label->setGeometry(66, 20, kBrowserLabelWidth + 8, 24);
    setPanelColors(BrowserFile_Label, kTreeColor, 0);
    BrowserFn_TB = new QToolButton(help);
    BrowserFn_TB->setObjectName(QStringLiteral("BrowserFn_TB"));
    BrowserFn_TB->setText(QStringLiteral("..."));
    BrowserFn_TB->setToolTip(QStringLiteral("Select Browser"));
    BrowserFn_TB->setGeometry(500, 20, 28, 24);
    ClearBrowser_TB = new QToolButton(help);
    ClearBrowser_TB->setObjectName(QStringLiteral("ClearBrowser_TB"));
    ClearBrowser_TB->setText(QStringLiteral("X"));
    ClearBrowser_TB->setToolTip(QStringLiteral("Clear Browser"));
    ClearBrowser_TB->setGeometry(532, 20, 28, 24);
    connect(BrowserFn_TB, &QToolButton::clicked, this, &TSetting_Form::BrowserFn_TBClick);
    connect(ClearBrowser_TB, &QToolButton::clicked, this, [this] {
        IniSettings.IniHelpBrowserFn.clear();
        BrowserFile_Label->clear();
    });

    Updata_GB = group(p, QStringLiteral("Version-Update"), {8, 414, 570, 52}, "Updata_GB");
    AutoUpdate_CB = new QCheckBox(QStringLiteral("auto-check for update"), Updata_GB);
    AutoUpdate_CB->setObjectName(QStringLiteral("AutoUpdate_CB"));
    AutoUpdate_CB->setGeometry(10, 20, 200, 24);
    CheckUpdat_TB = new QToolButton(Updata_GB);
    CheckUpdat_TB->setObjectName(QStringLiteral("CheckUpdat_TB"));
    CheckUpdat_TB->setText(QStringLiteral("Check for Update"));
    CheckUpdat_TB->setGeometry(400, 18, 160, 26);
    connect(CheckUpdat_TB, &QToolButton::clicked, this, &TSetting_Form::CheckUpdat_TBClick);

    label(p, QStringLiteral("IPC-Lib version:"), {14, 470, 110, 22});
    IpcVer_Label = label(p, QStringLiteral("n/a"), {124, 470, 200, 22});
    IpcVer_Label->setObjectName(QStringLiteral("IpcVer_Label"));
}

void TSetting_Form::buildDecodingPage()
{
    QWidget *p = TabSheet_DecoderProfile;
    QGroupBox *defaults = group(p, QStringLiteral("Decoder (Default)"), {8, 6, 570, 140});
    Profile_RB = new QRadioButton(QStringLiteral("Decoder Profile"), defaults);
    Profile_RB->setObjectName(QStringLiteral("Profile_RB"));
    Profile_RB->setGeometry(10, 24, 130, 22);
    Profile_Frame1 = hostFrame(defaults, "Profile_Frame1", {140, 20, 420, 30});
    ProfileSelector = new TProfile_Frame;
    fillFrame(Profile_Frame1, ProfileSelector);
    Decoder_RB = new QRadioButton(QStringLiteral("Decoder"), defaults);
    Decoder_RB->setObjectName(QStringLiteral("Decoder_RB"));
    Decoder_RB->setGeometry(10, 60, 130, 22);
    Decoder_RB->setChecked(true);
    Decoder_Frame1 = hostFrame(defaults, "Decoder_Frame1", {140, 56, 420, 30});
    DecoderSelector = new TDecoder_Frame;
    fillFrame(Decoder_Frame1, DecoderSelector);
    label(defaults, QStringLiteral("Result Viewer"), {28, 96, 110, 22});
    ResultViewer_Frame1 = hostFrame(defaults, "ResultViewer_Frame1", {140, 92, 420, 30});
    ResultViewerSelector = new TResultViewer_Frame;
    fillFrame(ResultViewer_Frame1, ResultViewerSelector);
    connect(Profile_RB, &QRadioButton::clicked, this, &TSetting_Form::UpdateDecoderSelectors);
    connect(Decoder_RB, &QRadioButton::clicked, this, &TSetting_Form::UpdateDecoderSelectors);

    QGroupBox *result = group(p, QStringLiteral("Decoder Result"), {8, 150, 570, 60});
    label(result, QStringLiteral("Result Output"), {10, 24, 90, 22});
    DecoderResult_ComboBox = new QComboBox(result);
    DecoderResult_ComboBox->setObjectName(QStringLiteral("DecoderResult_ComboBox"));
    DecoderResult_ComboBox->addItems({QStringLiteral("single window - single result"),
                                      QStringLiteral("multiple windows - single result"),
                                      QStringLiteral("single window - multiple results")});
    DecoderResult_ComboBox->setGeometry(100, 22, 250, 26);
    label(result, QStringLiteral("Max. Decodings"), {370, 24, 100, 22});
    MaxDecodings_SpinEdit = spin(result, "MaxDecodings_SpinEdit", 100, 1000000, 100, {470, 22, 90, 26});

    auto *buttons = new QLabel(QStringLiteral("  Additional Decoder Buttons"), p);
    buttons->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttons->setGeometry(8, 216, 570, 30);
    DecBtn_SpinEdit = spin(buttons, "DecBtn_SpinEdit", 0, 5, 1, {220, 3, 60, 24});
    connect(DecBtn_SpinEdit, &QSpinBox::valueChanged, this, &TSetting_Form::UpdateDecoderButtonTabs);
    DecBtn_PageControl = new QTabWidget(p);
    DecBtn_PageControl->setObjectName(QStringLiteral("DecBtn_PageControl"));
    DecBtn_PageControl->setGeometry(8, 250, 570, 240);
    for (int k = 1; k <= 5; ++k) {
        QWidget *sheet = page(DecBtn_PageControl, QStringLiteral("TabSheet_Btn%1").arg(k).toLatin1().constData());
        DecBtn_PageControl->setTabText(k - 1, QStringLiteral("Decoder-%1").arg(k));
        TabSheet_Btn[std::size_t(k - 1)] = sheet;
        QFrame *frame = hostFrame(sheet, QStringLiteral("DecoderBtn_Frame%1").arg(k).toLatin1().constData());
        fillFrame(sheet, frame);
        DecoderBtn_Frame[std::size_t(k - 1)] = frame;
        auto *editor = new TDecoderBtn_Frame(frame);
        fillFrame(frame, editor);
        DecoderBtn_Frames[std::size_t(k - 1)] = editor;
    }
}

void TSetting_Form::buildListPages()
{
    const auto listFrame = [](QWidget *sheet, const char *name) {
        QFrame *frame = hostFrame(sheet, name);
        fillFrame(sheet, frame);
        return frame;
    };
    ProfileSet_Frame = listFrame(TabSheet_Profile, "ProfileSet_Frame");
    DecoderSet_Frame = listFrame(TabSheet_Decoder, "DecoderSet_Frame");
    PreProcSet_Frame = listFrame(TabSheet_Proc, "PreProcSet_Frame");
    ResultViewerSet_Frame1 = listFrame(TabSheet_Viewer, "ResultViewerSet_Frame1");
    ProfileList = new TProfileSet_Frame;
    DecoderList = new TDecoderSet_Frame;
    PreProcList = new TPreProcSet_Frame;
    ResultViewerList = new TResultViewerSet_Frame1;
    const std::pair<QFrame *, TPluginListFrame *> lists[] = {{ProfileSet_Frame, ProfileList},
                                                             {DecoderSet_Frame, DecoderList},
                                                             {PreProcSet_Frame, PreProcList},
                                                             {ResultViewerSet_Frame1, ResultViewerList}};
    for (const auto &[host, list] : lists) {
        fillFrame(host, list);
        list->InitList();
    }
}

// The settings dialog's own list frames stay editable; they show the lists while it is open.
void TSetting_Form::ReloadSettingFrames()
{
    if (!isVisible())
        return;
    for (TPluginListFrame *list : std::initializer_list<TPluginListFrame *>{ProfileList, DecoderList, PreProcList,
                                                                          ResultViewerList}) {
        list->CloseList();
        list->ShowList();
    }
    ProfileSelector->ShowItem(ProfileSelector->SelectedIdxOr(-2));
    const TDecoderMsgId message = DecoderSelector->SelectedId();
    DecoderSelector->ShowItem(message.DecoderIdx, message.Sid);
    ResultViewerSelector->ShowItem(ResultViewerSelector->SelectedIdxOr(-2));
}

void TSetting_Form::ValidateDecoderButtons()
{
    ValidateDecoderButtonIds();
}

void TSetting_Form::ShowHelp(const QString &Keyword)
{
    if (Main_Form)
        Main_Form->ShowHelp(Keyword);
}

TSetting_Form::~TSetting_Form()
{
    if (PluginSetupHost() == this)
        SetPluginSetupHost(nullptr);
}

void TSetting_Form::done(int Result)
{
    if (isVisible())
        for (TPluginListFrame *list : std::initializer_list<TPluginListFrame *>{ProfileList, DecoderList, PreProcList,
                                                                              ResultViewerList})
            list->CloseList();
    QDialog::done(Result);
}

void TSetting_Form::buildToolsPage()
{
    Tool_PageControl = new QTabWidget(TabSheet_Tools);
    Tool_PageControl->setObjectName(QStringLiteral("Tool_PageControl"));
    fillFrame(TabSheet_Tools, Tool_PageControl);
    const QString blanks(10, QLatin1Char(' '));
    for (int j = 1; j <= 3; ++j) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("Tool_Panel%1").arg(j));
        new QVBoxLayout(panel);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        Tool_PageControl->addTab(panel, blanks + QStringLiteral("Tool-%1").arg(j) + blanks);
        Tool_Panel[std::size_t(j - 1)] = panel;
    }
}

void TSetting_Form::placeToolFrames()
{
    if (!Main_Form)
        return;
    for (std::size_t j = 0; j < 3; ++j) {
        QWidget *frame = Main_Form->ToolFrames[j];
        if (!frame || frame->parentWidget() == Tool_Panel[j])
            continue;
        frame->setParent(Tool_Panel[j]);
        Tool_Panel[j]->layout()->addWidget(frame);
        frame->show();
    }
}

// ---- Navigation ----

// The root stands at the tree's left edge; a font too wide for the fixed width even there is
// made smaller rather than cutting the caption short.
QFont TSetting_Form::fittedRootFont(QFont Font, const QString &Caption) const
{
    const int textMargins = 2 * (Set_VST->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Set_VST) + 1);
    const int room = Set_VST->width() - 2 * Set_VST->frameWidth() - textMargins;
    while (QFontMetrics(Font).horizontalAdvance(Caption) > room && Font.pointSizeF() > 6)
        Font.setPointSizeF(Font.pointSizeF() - 0.5);
    return Font;
}

void TSetting_Form::BuildSettingsTree()
{
    Set_VST->clear();
    m_nodes.clear();
    const struct
    {
        const char *caption;
        int page;
    } pages[] = {{"General", 0},         {"Decoding", 1},       {"Decoder Profiles", 2}, {"Decoders", 3},
                 {"Data Processors", 4}, {"Result Viewers", 5}, {"Tools", 6}};
    m_nodes.push_back({0, 0, QStringLiteral("Corvana64 Settings"), QString(), -1});
    auto *root = new QTreeWidgetItem(Set_VST, {m_nodes.back().sCaption});
    root->setData(0, Qt::UserRole, 0);
    for (const auto &p : pages) {
        const QString caption = QString::fromLatin1(p.caption);
        m_nodes.push_back({std::int32_t(m_nodes.size()), 1, caption, caption.leftJustified(16, QLatin1Char(' ')), p.page});
        auto *item = new QTreeWidgetItem(root, {caption});
        item->setData(0, Qt::UserRole, m_nodes.back().iId);
    }
    for (int k = 0; k < Settings_PageControl->count(); ++k)
        ShowSettingsPage(k, false, QString());
    Set_VST->expandAll();
    QFont bold = Set_VST->font();
    bold.setBold(true);
    root->setFont(0, fittedRootFont(bold, root->text(0)));
    root->setForeground(0, platform::toQColor(0x000080));
    for (int k = 0; k < root->childCount(); ++k) {
        root->child(k)->setFont(0, bold);
        root->child(k)->setForeground(0, platform::toQColor(0x800000));
    }
}

const TSettingsNodeData *TSetting_Form::NodeData(const QTreeWidgetItem *Item) const
{
    if (!Item || Item->treeWidget() != Set_VST)
        return nullptr;
    const int id = Item->data(0, Qt::UserRole).toInt();
    return id >= 0 && std::size_t(id) < m_nodes.size() ? &m_nodes[std::size_t(id)] : nullptr;
}

void TSetting_Form::ShowSettingsPage(int Page, bool Show, const QString &Caption)
{
    if (Page < 0 || Page >= Settings_PageControl->count())
        return;
    Settings_PageControl->setTabVisible(Page, Show);
    Settings_PageControl->setTabText(Page, Caption);
    if (Show)
        Settings_PageControl->setCurrentIndex(Page);
}

void TSetting_Form::ShowFocusedPage()
{
    if (Main_Form && Main_Form->AppClosing())
        return;
    for (int k = 0; k < Settings_PageControl->count(); ++k)
        ShowSettingsPage(k, false, QString());
    QTreeWidgetItem *item = Set_VST->currentItem();
    const TSettingsNodeData *node = NodeData(item);
    if (node && node->iPage == -1 && item->childCount() > 0) {
        // The root has no page of its own: its first child takes the focus.
        Set_VST->setCurrentItem(item->child(0));
        return;
    }
    if (node && node->iPage != -1)
        ShowSettingsPage(node->iPage, true, node->sTabCaption);
}

void TSetting_Form::SelectSettingsPage(int Page)
{
    Set_VST->clearSelection();
    QTreeWidgetItem *root = Set_VST->topLevelItem(0);
    for (int k = 0; root && k < root->childCount(); ++k) {
        const TSettingsNodeData *node = NodeData(root->child(k));
        if (node && node->iPage == Page) {
            Set_VST->setCurrentItem(root->child(k));
            root->child(k)->setSelected(true);
            break;
        }
    }
    ShowFocusedPage();
}

// ---- Show and OK ----

void TSetting_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSetting_Form::FormShow()
{
    const TMainSettings &s = IniSettings;
    Updata_GB->setVisible(GetInstanceNo() == 1);
    Set_VST->show();
    Settings_PageControl->show();
    DialogFont = QFont(s.MainFontName, s.MainFontSize);
    DialogFontColor = platform::ColorRef(s.MainFontColor);
    MainBkgnd_CPB->SetColor(platform::ColorRef(s.MainBkgndColor));
    m_openDir = s.MainOpenDir;
    m_saveDir = s.MainSaveDir;
    m_configDir = s.MainConfigDir;
    m_dllDir = s.MainDllDir;
    UpdateFontPreview();
    SelFore_CPB->SetColor(platform::ColorRef(s.MainSelForeColor));
    SelBack_CPB->SetColor(platform::ColorRef(s.MainSelBackColor));
    UpdateCursorPreview();
    Chunk_SpinEdit->setValue(s.ChunkSize);
    Split_SpinEdit->setValue(s.SplitSize);
    Size_SpinEdit->setValue(s.FileSize);
    MaxLines_SpinEdit->setValue(s.MaxLines);
    LongLine_CPB->SetColor(platform::ColorRef(s.LongLineColor));
    Decoder_RB->setChecked(s.Decoder);
    Profile_RB->setChecked(!s.Decoder);
    DecBtn_SpinEdit->setValue(DecoderButtonsShown);
    for (int k = 1; k <= DecoderButtonCount; ++k)
        DecoderBtn_Frames[std::size_t(k - 1)]->SetEntry(&DecoderButtons[k]);
    ProfileSelector->SetSizeAndItem(s.DecoderProfIdx);
    DecoderSelector->SetSizeAndItem(s.DecoderIdx, s.DecoderSid);
    ResultViewerSelector->SetSizeAndItem(s.DecoderResultViewer);
    for (TPluginListFrame *list : std::initializer_list<TPluginListFrame *>{ProfileList, DecoderList, PreProcList,
                                                                          ResultViewerList})
        list->ShowList();
    UpdateDecoderSelectors();
    UpdateDecoderButtonTabs();
    DecoderResult_ComboBox->setCurrentIndex(s.DecoderResultMode < DecoderResult_ComboBox->count() ? s.DecoderResultMode : 0);
    LiveStatus_CB->setChecked(s.ShowLiveStatus);
    Lines_SpinEdit->setValue(s.Grab.MonLines);
    Thread_SpinEdit->setValue(s.Grab.ThrdSleep);
    FltResult_CB->setChecked(s.ShowFilterResult);
    SelectSettingsPage(0);
    UpdateDecoderButtonTabs();
    Chunk_SpinEdit->setEnabled(true);
    MaxDecodings_SpinEdit->setValue(s.MaxDecodings);
    showBrowserFile();
    AutoUpdate_CB->setChecked(s.IniUpdate_Auto);
    const bool downloader = Main_Form && Main_Form->Downloader && Main_Form->Downloader->Available();
    AutoUpdate_CB->setEnabled(downloader);
    CheckUpdat_TB->setEnabled(downloader);
    placeToolFrames();
    if (Main_Form)
        for (std::size_t j = 0; j < 3; ++j)
            if (auto *tool = qobject_cast<TTool_Frame *>(Main_Form->ToolFrames[j]))
                tool->SetEntry(IniSettings.Tools[j]);
    Tool_PageControl->setCurrentIndex(0);
    DecBtn_PageControl->setCurrentIndex(0);
}

void TSetting_Form::OK_BitBtnClick()
{
    TMainSettings &s = IniSettings;
    s.MainFontName = DialogFont.family();
    s.MainFontColor = std::int32_t(DialogFontColor);
    s.MainFontSize = DialogFont.pointSize();
    s.MainBkgndColor = std::int32_t(MainBkgnd_CPB->Color());
    s.MainOpenDir = m_openDir;
    s.MainSaveDir = m_saveDir;
    s.MainConfigDir = m_configDir;
    s.MainDllDir = m_dllDir;
    s.MainSelForeColor = std::int32_t(SelFore_CPB->Color());
    s.MainSelBackColor = std::int32_t(SelBack_CPB->Color());
    s.ChunkSize = Chunk_SpinEdit->value();
    s.SplitSize = Split_SpinEdit->value();
    s.FileSize = Size_SpinEdit->value();
    DecoderButtonsShown = DecBtn_SpinEdit->value();
    s.MaxLines = MaxLines_SpinEdit->value();
    s.LongLineColor = std::int32_t(LongLine_CPB->Color());
    s.Decoder = Decoder_RB->isChecked();
    s.DecoderProfIdx = ProfileSelector->SelectedIdxOr(-1);
    const TDecoderMsgId message = DecoderSelector->SelectedId();
    s.DecoderIdx = message.DecoderIdx;
    s.DecoderSid = message.Sid;
    s.DecoderResultViewer = ResultViewerSelector->SelectedIdxOr(0);
    // The buttons' entries come from the decoder button frames.
    for (int k = 1; k <= DecoderButtonCount; ++k)
        DecoderBtn_Frames[std::size_t(k - 1)]->GetEntry(DecoderButtons[k]);
    QString error;
    if (!SaveDecoderBtnList(DecoderBtnXmlFile, &error))
        MsgDialog(1, QStringLiteral("Corvana64"), QStringLiteral("could not save ") + DecoderBtnXmlFile +
                      QStringLiteral(":\r\n") + error, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
    s.DecoderResultMode = std::uint8_t(DecoderResult_ComboBox->currentIndex());
    s.ShowLiveStatus = LiveStatus_CB->isChecked();
    s.Grab.MonLines = Lines_SpinEdit->value();
    s.Grab.ThrdSleep = Thread_SpinEdit->value();
    s.ShowFilterResult = FltResult_CB->isChecked();
    s.MaxDecodings = MaxDecodings_SpinEdit->value();
    s.IniUpdate_Auto = AutoUpdate_CB->isChecked();
    if (Main_Form) {
        for (std::size_t j = 0; j < 3; ++j)
            if (auto *tool = qobject_cast<TTool_Frame *>(Main_Form->ToolFrames[j]))
                tool->GetEntry(s.Tools[j]);
        // The grids take the new font, their rows measured with it.
        Main_Form->ApplyDisplaySettings();
        Main_Form->UpdateToolButtons();
        Main_Form->SaveSettings();
    }
}

void TSetting_Form::ShowProfilesUpdateNote()
{
    MsgDialog(2, QStringLiteral("Corvana64"), QStringLiteral("Note : Your Decoder-Profiles have to be updated!"),
              QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
    // The profile page shows the message types the decoders have now.
    ReloadSettingFrames();
    SelectSettingsPage(2);
}

// ---- Previews and the smaller commands ----

void TSetting_Form::UpdateFontPreview()
{
    setPanelColors(Preview_Panel, MainBkgnd_CPB->Color(), DialogFontColor);
    Preview_Panel->setFont(DialogFont);
    setPanelColors(BackSel_Panel, MainBkgnd_CPB->Color(), DialogFontColor);
    QFont backFont = BackSel_Panel->font();
    backFont.setFamily(DialogFont.family());
    BackSel_Panel->setFont(backFont);
}

void TSetting_Form::UpdateCursorPreview()
{
    setPanelColors(SelPreview_Panel, SelBack_CPB->Color(), SelFore_CPB->Color());
    SelPreview_Panel->setFont(DialogFont);
    SelPreview_Panel->resize(BackSel_Panel->width() - 4, SelPreview_Panel->height());
}

void TSetting_Form::UpdateDecoderButtonTabs()
{
    int shown = DecBtn_SpinEdit->value();
    bool any = false;
    for (int k = 0; k < 5; ++k) {
        const bool visible = shown > 0;
        if (visible)
            --shown;
        DecBtn_PageControl->setTabVisible(k, visible);
        any = any || visible;
    }
    DecBtn_PageControl->setVisible(any);
}

void TSetting_Form::UpdateDecoderSelectors()
{
    const bool byProfile = Profile_RB->isChecked();
    Profile_Frame1->setEnabled(byProfile);
    Decoder_Frame1->setEnabled(!byProfile);
    ResultViewer_Frame1->setEnabled(!byProfile);
    ProfileSelector->SetSelected(byProfile);
    DecoderSelector->SetSelected(!byProfile);
    ResultViewerSelector->SetSelected(!byProfile);
}

void TSetting_Form::MainFont_ButtonClick()
{
    std::optional<QFont> chosen;
    if (FontPicker) {
        chosen = FontPicker(DialogFont);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, DialogFont, this);
        if (ok)
            chosen = font;
    }
    if (chosen)
        DialogFont = *chosen;
    UpdateFontPreview();
}

void TSetting_Form::BrowserFn_TBClick()
{
    const QString file = BrowserPicker ? BrowserPicker()
                                       : QFileDialog::getOpenFileName(this, QString(), QString(), QString(), nullptr,
                                                                      QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    IniSettings.IniHelpBrowserFn = file;
    showBrowserFile();
}

void TSetting_Form::showBrowserFile()
{
    BrowserFile_Label->setText(
        ShortenPathToWidth(IniSettings.IniHelpBrowserFn, BrowserFile_Label->fontMetrics(), kBrowserLabelWidth));
}

void TSetting_Form::CheckUpdat_TBClick()
{
    if (!Main_Form || !Main_Form->Downloader)
        return;
    Main_Form->Downloader->SetVerHint(true);
    Main_Form->RunDownloader(MonitorAtPoint(x(), y()));
}
