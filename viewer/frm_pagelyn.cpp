#include "viewer/frm_pagelyn.h"

#include "components/BevelLabel.h"
#include "components/bytesource.h"
#include "routines/formplacement.h"
#include "viewer/engine/picturedecode.h"
#include "viewer/engine/workcopy.h"
#include "viewer/fr_qkhex.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/fr_qkimage.h"
#include "viewer/fr_qktext.h"
#include "viewer/fr_qkvideo.h"
#include "viewer/frm_about.h"
#include "viewer/xmlview/fr_qkxml.h"
#include "platform/folders.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace pagelyn;

namespace {

const QString WindowName = QStringLiteral("dozed_qk");
constexpr int ButtonSize = 40;
constexpr int TopPanelHeight = 47;
constexpr int StatusPanelHeight = 51;
constexpr TColor LabelTextColor = 0x80FFFF;

QColor colorOf(TColor Color)
{
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

void fillBackground(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &caption, bool view)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setAutoRaise(true);
    // Speed buttons: the keyboard stays with the view, and Esc with the window.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(view);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(12);
    button->setFont(font);
    fillBackground(button, QColor(0xD4, 0xD0, 0xC8));
    setTextColor(button, colorOf(0x800000));
    return button;
}

TBevelLabel *statusLabel(QWidget *parent, const QString &name)
{
    auto *label = new TBevelLabel(parent);
    label->setObjectName(name);
    label->setFixedHeight(20);
    label->LabelFill()->SetfpKind(bevellabel::fkGrad);
    label->LabelFill()->SetfpStyle(gsVertical);
    label->LabelFill()->SetfpColor1(0x3C3C3C);
    label->LabelFill()->SetfpColor2(0x000000);
    label->LabelBorder()->SetfpWidth(1);
    label->LabelBorder()->SetfpColor(0x515151);
    setTextColor(label, colorOf(LabelTextColor));
    return label;
}

QLabel *statusCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    setTextColor(label, Qt::white);
    return label;
}

QString sizeText(std::int64_t Size)
{
    // Whole numbers with the thousands separator of the system's locale.
    return QLocale::system().toString(qlonglong(Size));
}

} // namespace

TPagelyn_Form::TPagelyn_Form(const QString &WorkFolder, const ViewerArguments &Arguments, QWidget *parent)
    : QWidget(parent), OpenUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }), m_opening(WorkFolder),
      m_arguments(Arguments)
{
    setObjectName(QStringLiteral("Pagelyn_Form"));
    setWindowTitle(QStringLiteral("Pagelyner"));
    fillBackground(this, Qt::black);

    BuildTopPanel();
    View_Panel = new QWidget(this);
    View_Panel->setObjectName(QStringLiteral("View_Panel"));
    auto *views = new QGridLayout(View_Panel);
    views->setContentsMargins(0, 0, 0, 0);
    TextFile_Frame1 = new TTextFile_Frame(View_Panel);
    HexFile_Frame1 = new THexFile_Frame(View_Panel);
    QK_Image_Frame1 = new TQK_Image_Frame(View_Panel);
    VideoFile_Frame1 = new TVideoFile_Frame(View_Panel);
    connect(VideoFile_Frame1, &TVideoFile_Frame::PlaybackFailed, this,
            [this](const QString &Message) { ShowNote(ErrorNote(Message)); });
    // The XML view keeps its settings and search history in the viewer's data folder.
    const QString dataFolder = QDir(platform::userConfigFolder()).filePath(QStringLiteral("Pelgrane/Pagelyn"));
    QDir().mkpath(dataFolder);
    XmlFile_Frame1 = new xmlview::TXmlFile_Frame(View_Panel, dataFolder);
    XmlFile_Frame1->CreateXmlView(WorkFolder);
    for (QWidget *frame : std::initializer_list<QWidget *>{TextFile_Frame1, HexFile_Frame1, QK_Image_Frame1,
                                                           VideoFile_Frame1, XmlFile_Frame1}) {
        fillBackground(frame, QColor(0xF0, 0xF0, 0xF0));
        views->addWidget(frame, 0, 0);
        frame->hide();
    }
    BuildStatusPanel();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Top_Panel);
    layout->addWidget(View_Panel, 1);
    layout->addWidget(Status_Panel);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setNameFilter(QStringLiteral("All (*.*)"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setNameFilter(QStringLiteral("All (*.*)"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // The save copies over an existing file as the viewer's own rule says; no second question.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    AskFileToOpen = [this]() -> std::optional<QString> {
        if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
            return std::nullopt;
        return OpenDialog1->selectedFiles().constFirst();
    };
    AskFileToSave = [this](const QString &Suggested) -> std::optional<QString> {
        SaveDialog1->selectFile(Suggested);
        if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
            return std::nullopt;
        return SaveDialog1->selectedFiles().constFirst();
    };

    About_Form = new TAbout_Form(this);

    setAcceptDrops(true);
    FMediaExt = MediaExtensions();
    ResetViews();
    resize(850, 600);
}

TPagelyn_Form::~TPagelyn_Form() = default;

void TPagelyn_Form::BuildTopPanel()
{
    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->setFixedHeight(TopPanelHeight);
    fillBackground(Top_Panel, Qt::black);
    Open_TB = toolButton(Top_Panel, QStringLiteral("Open_TB"), QStringLiteral("Open"), false);
    Save_TB = toolButton(Top_Panel, QStringLiteral("Save_TB"), QStringLiteral("Save"), false);
    Hex_TB = toolButton(Top_Panel, QStringLiteral("Hex_TB"), QStringLiteral("Bin"), true);
    Text_TB = toolButton(Top_Panel, QStringLiteral("Text_TB"), QStringLiteral("Text"), true);
    Xml_TB = toolButton(Top_Panel, QStringLiteral("Xml_TB"), QStringLiteral("XML"), true);
    Web_TB = toolButton(Top_Panel, QStringLiteral("Web_TB"), QStringLiteral("HTML"), true);
    Img_TB = toolButton(Top_Panel, QStringLiteral("Img_TB"), QStringLiteral("Img"), true);
    Video_TB = toolButton(Top_Panel, QStringLiteral("Video_TB"), QStringLiteral("A/V"), true);
    OS_TB = toolButton(Top_Panel, QStringLiteral("OS_TB"), QStringLiteral("OS"), false);
    About_TB = toolButton(Top_Panel, QStringLiteral("About_TB"), QStringLiteral("About"), false);
    Exit_TB = toolButton(Top_Panel, QStringLiteral("Exit_TB"), QStringLiteral("Exit"), false);
    for (int i = 0; i < 5; ++i) {
        auto *divider = new QFrame(Top_Panel);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedSize(2, ButtonSize);
        setTextColor(divider, QColor(0x51, 0x51, 0x51));
        m_dividers << divider;
    }

    connect(Open_TB, &QToolButton::clicked, this, &TPagelyn_Form::Open_TBClick);
    connect(Save_TB, &QToolButton::clicked, this, &TPagelyn_Form::Save_TBClick);
    connect(Hex_TB, &QToolButton::clicked, this, &TPagelyn_Form::Hex_TBClick);
    connect(Text_TB, &QToolButton::clicked, this, &TPagelyn_Form::Text_TBClick);
    connect(Xml_TB, &QToolButton::clicked, this, &TPagelyn_Form::Xml_TBClick);
    connect(Web_TB, &QToolButton::clicked, this, &TPagelyn_Form::Web_TBClick);
    connect(Img_TB, &QToolButton::clicked, this, &TPagelyn_Form::Img_TBClick);
    connect(Video_TB, &QToolButton::clicked, this, &TPagelyn_Form::Video_TBClick);
    connect(OS_TB, &QToolButton::clicked, this, &TPagelyn_Form::OS_TBClick);
    connect(About_TB, &QToolButton::clicked, this, &TPagelyn_Form::About_TBClick);
    connect(Exit_TB, &QToolButton::clicked, this, &QWidget::close);
}

void TPagelyn_Form::BuildStatusPanel()
{
    Status_Panel = new QWidget(this);
    Status_Panel->setObjectName(QStringLiteral("Status_Panel"));
    Status_Panel->setFixedHeight(StatusPanelHeight);
    fillBackground(Status_Panel, colorOf(0x1B1B1B));
    auto *grid = new QGridLayout(Status_Panel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    File_Label = statusLabel(Status_Panel, QStringLiteral("File_Label"));
    OrigSize_label = statusLabel(Status_Panel, QStringLiteral("OrigSize_label"));
    Zip_Label = statusLabel(Status_Panel, QStringLiteral("Zip_Label"));
    ProcFile_Label = statusLabel(Status_Panel, QStringLiteral("ProcFile_Label"));
    ProcSize_Label = statusLabel(Status_Panel, QStringLiteral("ProcSize_Label"));
    Zip_Label->SetCaption(QStringLiteral("ZIP"));
    Zip_Label->setFixedWidth(40);
    OrigSize_label->setFixedWidth(120);
    ProcSize_Label->setFixedWidth(120);
    grid->addWidget(statusCaption(Status_Panel, QStringLiteral("Input")), 0, 0);
    grid->addWidget(File_Label, 0, 1);
    grid->addWidget(OrigSize_label, 0, 2);
    grid->addWidget(statusCaption(Status_Panel, QStringLiteral("Byte")), 0, 3);
    grid->addWidget(Zip_Label, 0, 4);
    grid->addWidget(statusCaption(Status_Panel, QStringLiteral("Process")), 1, 0);
    grid->addWidget(ProcFile_Label, 1, 1);
    grid->addWidget(ProcSize_Label, 1, 2);
    grid->addWidget(statusCaption(Status_Panel, QStringLiteral("Byte")), 1, 3);
    grid->setColumnStretch(1, 1);
}

void TPagelyn_Form::Top_PanelResize()
{
    const int top = (TopPanelHeight - ButtonSize) / 2;
    int x = 8;
    auto place = [&](QWidget *widget, int gapAfter) {
        widget->move(x, top);
        x += widget->width() + gapAfter;
    };
    place(Open_TB, 4);
    place(Save_TB, 8);
    place(m_dividers[0], 8);
    place(Hex_TB, 8);
    place(m_dividers[1], 8);
    place(Text_TB, 4);
    place(Xml_TB, 4);
    place(Web_TB, 8);
    place(m_dividers[2], 8);
    place(Img_TB, 4);
    place(Video_TB, 8);
    place(m_dividers[3], 8);
    place(OS_TB, 0);
    m_dividers[4]->hide();
    Exit_TB->move(Top_Panel->width() - 8 - ButtonSize, top);
    About_TB->move(Exit_TB->x() - 4 - ButtonSize, top);
}

void TPagelyn_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Top_PanelResize();
}

void TPagelyn_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    int top = 50, left = 50, width = 850, height = 600;
    RestoreFormBounds(WindowName, top, left, width, height);
    setGeometry(left, top, width, height);
    UpdateFileLabels();
    FLastWorkFile.clear();
    // Later, from the event loop: the size limit and a cancelled dialog both close the window.
    if (m_arguments.fileNamed)
        QTimer::singleShot(0, this, [this] { OpenViewedFile(m_arguments.file); });
}

void TPagelyn_Form::closeEvent(QCloseEvent *event)
{
    const QRect bounds = geometry();
    SaveFormBounds(WindowName, bounds.top(), bounds.left(), bounds.width(), bounds.height());
    HideActiveFrame();
    FData.reset();
    if (!FWorkFile.isEmpty())
        QFile::remove(FWorkFile);
    if (!FProcFile.isEmpty())
        QFile::remove(FProcFile);
    event->accept();
}

void TPagelyn_Form::keyPressEvent(QKeyEvent *event)
{
    // F1 calls no help. Esc closes only when it reaches the window itself, not when a view
    // control had the focus and passed it on.
    if (event->key() == Qt::Key_F1) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QWidget *focus = focusWidget();
        if (!focus || !View_Panel->isAncestorOf(focus)) {
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TPagelyn_Form::ResetViews()
{
    FUnpacked = false;
    FViewKind = vkNone;
    for (QWidget *frame :
         std::initializer_list<QWidget *>{QK_Image_Frame1, HexFile_Frame1, FHtmlFrame, VideoFile_Frame1, XmlFile_Frame1}) {
        if (!frame)
            continue;
        frame->hide();
        if (FActiveFrame == frame)
            FActiveFrame = nullptr;
    }
    VideoFile_Frame1->SetupPlayer();
    // When playback is impossible the button stays usable: pressing it tells why.
    Video_TB->setEnabled(true);
    Video_TB->setToolTip(VideoFile_Frame1->UnavailableReason());
    VideoFile_Frame1->ReleasePlayer();
}

bool TPagelyn_Form::MediaPlaybackAvailable() const
{
    return VideoFile_Frame1->IsAvailable();
}

void TPagelyn_Form::HideActiveFrame()
{
    if (FActiveFrame == VideoFile_Frame1)
        VideoFile_Frame1->StopPlayback();
    if (FActiveFrame)
        FActiveFrame->hide();
    FActiveFrame = nullptr;
}

void TPagelyn_Form::ShowFrame(QWidget *Frame, TViewKind Kind)
{
    HideActiveFrame();
    Frame->show();
    FActiveFrame = Frame;
    FViewKind = Kind;
    m_anyFrameShown = true;
}

void TPagelyn_Form::SetZipLamp(TBevelLabel *Label, bool On)
{
    const TColor font = On ? 0x80FF80 : 0x515151;
    const TColor fill = On ? 0x008000 : 0x515151;
    setTextColor(Label, colorOf(font));
    Label->LabelFill()->SetfpColor1(fill);
    Label->LabelFill()->SetfpColor2(0x000000);
    Label->LabelBorder()->SetfpColor(fill);
    Label->update();
}

void TPagelyn_Form::UpdateFileLabels()
{
    const QString workName = QFileInfo(FWorkFile).fileName();
    File_Label->SetCaption(workName);
    File_Label->setToolTip(workName);
    SetZipLamp(Zip_Label, FUnpacked);
    OrigSize_label->SetCaption(sizeText(FOrigSize));
    ProcSize_Label->SetCaption(sizeText(FProcSize));
    const QString procName = QFileInfo(FProcFile).fileName();
    ProcFile_Label->SetCaption(procName);
    ProcFile_Label->setToolTip(procName);
    PressViewButton(FViewKind);
}

void TPagelyn_Form::PressViewButton(TViewKind Kind)
{
    QToolButton *pressed = nullptr;
    switch (Kind) {
    case vkImage: pressed = Img_TB; break;
    case vkHex: pressed = Hex_TB; break;
    case vkText: pressed = Text_TB; break;
    case vkHtml: pressed = Web_TB; break;
    case vkMedia: pressed = Video_TB; break;
    case vkXml: pressed = Xml_TB; break;
    case vkNone: return;
    }
    for (QToolButton *button : {Hex_TB, Text_TB, Xml_TB, Web_TB, Img_TB, Video_TB})
        button->setChecked(button == pressed);
}

void TPagelyn_Form::ShowNote(const ViewerNote &Note)
{
    QMessageBox box(Note.kind == ViewerNote::Kind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    Note.Caption(), Note.text, QMessageBox::Ok, this);
    box.exec();
}

void TPagelyn_Form::ShowNotes(const ViewerNotes &Notes)
{
    for (const ViewerNote &note : Notes)
        ShowNote(note);
}

void TPagelyn_Form::OpenViewedFile(const QString &Path)
{
    const PreparedFile prepared = m_opening.Prepare(Path);
    FOrigSize = prepared.origSize;
    if (prepared.status == PreparedFile::Status::TooLarge) {
        ShowNotes(prepared.notes);
        close();
        return;
    }
    ResetViews();
    ShowNotes(prepared.notes);
    if (!prepared.workFile.isEmpty())
        FWorkFile = prepared.workFile;
    std::shared_ptr<ByteSource> data;
    if (prepared.status == PreparedFile::Status::Prepared)
        data = FileByteSource::Open(prepared.procFile);
    if (!data) {
        OpenFileByDialog();
        UpdateFileLabels();
        return;
    }
    FProcFile = prepared.procFile;
    FUnpacked = prepared.unpacked;
    FData = std::move(data);
    FLastWorkFile = FWorkFile;
    FProcSize = FData->Size();

    QImage picture;
    switch (ChooseView(FProcFile, FMediaExt, MediaPlaybackAvailable(), picture)) {
    case vkImage:
        ShowAsImage(FProcFile);
        break;
    case vkHtml:
        if (!ShowHtmlFrame(FProcFile))
            ShowHexFrame();
        break;
    case vkMedia:
        if (!ShowVideoFrame(FProcFile))
            ShowHexFrame();
        break;
    case vkXml:
        if (!ShowXmlFrame(FProcFile))
            ShowHexFrame();
        break;
    default:
        ShowHexFrame();
        break;
    }
    UpdateFileLabels();
}

void TPagelyn_Form::OpenFileByDialog()
{
    if (!FWorkFile.isEmpty())
        OpenDialog1->setDirectory(QFileInfo(FWorkFile).absolutePath());
    if (const std::optional<QString> picked = AskFileToOpen ? AskFileToOpen() : std::nullopt) {
        OpenChosenFile(*picked);
        return;
    }
    // Cancelled: the last file again from its work copy; with none left to show, the end, so
    // that a cancel never leads to the dialog once more.
    if (FWorkFile.isEmpty() || FLastWorkFile.isEmpty() || !QFileInfo(FLastWorkFile).isFile())
        close();
    else
        OpenViewedFile(FLastWorkFile);
}

void TPagelyn_Form::OpenChosenFile(const QString &Chosen)
{
    if (Chosen == FWorkFile)
        return;
    // The processed file itself may be picked from the work folder: it is opened, not deleted.
    const QString chosen = QFileInfo(Chosen).absoluteFilePath();
    for (const QString &old : {FWorkFile, FProcFile}) {
        if (!old.isEmpty() && QFileInfo(old).absoluteFilePath() != chosen)
            QFile::remove(old);
    }
    OpenViewedFile(Chosen);
}

namespace {

QString droppedFile(const QMimeData *Data)
{
    if (!Data || !Data->hasUrls())
        return {};
    for (const QUrl &url : Data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void TPagelyn_Form::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TPagelyn_Form::dropEvent(QDropEvent *event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: the opening may show messages and dialogs of its own.
    QTimer::singleShot(0, this, [this, file] { OpenChosenFile(file); });
}

bool TPagelyn_Form::ShowAsImage(const QString &Path)
{
    const QImage picture = DecodePicture(Path);
    if (picture.width() <= 0)
        return false;
    QK_Image_Frame1->Image1->SetPicture(picture);
    QK_Image_Frame1->H_Label->SetCaption(QString::number(picture.height()));
    QK_Image_Frame1->W_Label->SetCaption(QString::number(picture.width()));
    // The frame fills the view panel; the picture control is all of it but the size panel.
    const QSize control(View_Panel->width(), View_Panel->height() - QK_Image_Frame1->Info_Panel->height());
    QK_Image_Frame1->Image1->SetStretch(picture.width() > control.width() || picture.height() > control.height());
    ShowFrame(QK_Image_Frame1, vkImage);
    return true;
}

void TPagelyn_Form::ShowHexFrame()
{
    HexFile_Frame1->ShowData(FData);
    ShowFrame(HexFile_Frame1, vkHex);
}

bool TPagelyn_Form::ShowTextFrame()
{
    // The frame reads the processed file where it lies; no copy of it is made.
    std::shared_ptr<ByteSource> data = FData ? FData : std::make_shared<MemoryByteSource>(QByteArray());
    if (!TextFile_Frame1->LoadTextBytes(std::move(data)))
        return false;
    ShowFrame(TextFile_Frame1, vkText);
    return true;
}

THtmlFile_Frame *TPagelyn_Form::HtmlFile_Frame()
{
    if (!FHtmlFrame) {
        FHtmlFrame = new THtmlFile_Frame(View_Panel);
        static_cast<QGridLayout *>(View_Panel->layout())->addWidget(FHtmlFrame, 0, 0);
        FHtmlFrame->hide();
    }
    return FHtmlFrame;
}

bool TPagelyn_Form::ShowHtmlFrame(const QString &Path)
{
    return ShowHtml(Path) == HtmlShowing::Shown;
}

TPagelyn_Form::HtmlShowing TPagelyn_Form::ShowHtml(const QString &Path)
{
    if (!QFileInfo(Path).isFile())
        return HtmlShowing::NoFile;
    // Asked before the current view goes: "No" leaves it as it was.
    if (!FPageGuard.MayShow(Path))
        return HtmlShowing::Declined;
    HideActiveFrame();
    THtmlFile_Frame *frame = HtmlFile_Frame();
    frame->PrepareBrowser();
    if (!frame->Navigate(Path))
        return HtmlShowing::NoFile;
    ShowFrame(frame, vkHtml);
    frame->ResetFontChoice();
    return HtmlShowing::Shown;
}

bool TPagelyn_Form::ShowVideoFrame(const QString &Path)
{
    if (!MediaPlaybackAvailable())
        return false;
    VideoFile_Frame1->SetupPlayer();
    ShowFrame(VideoFile_Frame1, vkMedia);
    VideoFile_Frame1->PlayFile(Path);
    return true;
}

void TPagelyn_Form::ShowFailure(const QString &Message)
{
    ShowNote(ErrorNote(Message));
    FallBackToHex();
}

void TPagelyn_Form::FallBackToHex()
{
    if (!m_anyFrameShown)
        ShowHexFrame();
}

QString TPagelyn_Form::ViewNotAvailableText(const QString &ViewName)
{
    return QStringLiteral("The %1 view is not available here.").arg(ViewName);
}

void TPagelyn_Form::ShowViewNotAvailable(const QString &ViewName)
{
    ShowNote(InformationNote(ViewNotAvailableText(ViewName)));
    FallBackToHex();
    UpdateFileLabels();
}

void TPagelyn_Form::Hex_TBClick()
{
    ShowHexFrame();
    UpdateFileLabels();
}

void TPagelyn_Form::Text_TBClick()
{
    ShowTextFrame();
    UpdateFileLabels();
}

void TPagelyn_Form::Img_TBClick()
{
    if (!ShowAsImage(FProcFile))
        ShowFailure(QStringLiteral("No Image detected!"));
    UpdateFileLabels();
}

void TPagelyn_Form::Xml_TBClick()
{
    switch (ShowXml(FProcFile)) {
    case XmlShowing::Shown: break;
    case XmlShowing::NotXml: ShowFailure(QStringLiteral("No XML detected!")); break;
    case XmlShowing::LoadFailed: FallBackToHex(); break;
    }
    UpdateFileLabels();
}

bool TPagelyn_Form::ShowXmlFrame(const QString &Path)
{
    return ShowXml(Path) == XmlShowing::Shown;
}

TPagelyn_Form::XmlShowing TPagelyn_Form::ShowXml(const QString &Path)
{
    QFile data(Path);
    if (Path.isEmpty() || !data.open(QIODevice::ReadOnly) || !IsXmlStream(data))
        return XmlShowing::NotXml;
    data.close();
    if (!XmlFile_Frame1->ShowFile(Path))
        return XmlShowing::LoadFailed;
    ShowFrame(XmlFile_Frame1, vkXml);
    return XmlShowing::Shown;
}

void TPagelyn_Form::Web_TBClick()
{
    if (ShowHtml(FProcFile) == HtmlShowing::NoFile)
        ShowFailure(QStringLiteral("No HTML detected!"));
    UpdateFileLabels();
}

void TPagelyn_Form::Video_TBClick()
{
    if (!ShowVideoFrame(FProcFile)) {
        const QString why = VideoFile_Frame1->UnavailableReason();
        ShowFailure(why.isEmpty() ? QStringLiteral("No Media detected!") : QStringLiteral("No Media detected!\n") + why);
    }
    UpdateFileLabels();
}

void TPagelyn_Form::Save_TBClick()
{
    if (FProcFile.isEmpty() || !QFileInfo(FProcFile).isFile())
        return;
    const std::optional<QString> picked = AskFileToSave ? AskFileToSave(QFileInfo(FProcFile).fileName()) : std::nullopt;
    if (!picked)
        return;
    const QString target = *picked;
    const CopyResult copied = CopyWorkFile(FProcFile, target);
    if (!copied.ok)
        ShowNote(ErrorNote(QStringLiteral("\"%1\" could not be saved: %2").arg(target, copied.error)));
}

void TPagelyn_Form::OS_TBClick()
{
    if (!FProcFile.isEmpty() && QFileInfo(FProcFile).isFile() && OpenUrl)
        OpenUrl(QUrl::fromLocalFile(FProcFile));
}

void TPagelyn_Form::About_TBClick()
{
    About_Form->exec();
}
