#include "downloader/frm_download.h"

#include "components/BevelLabel.h"
#include "components/CanvasPanelEx.h"
#include "components/LedLabel.h"
#include "routines/monitorroutines.h"
#include "routines/textroutines.h"
#include "downloader/closerequest.h"
#include "downloader/downloaderdialog.h"
#include "downloader/flashprogressbar.h"
#include "platform/colorref.h"
#include "platform/messages.h"
#include "platform/process.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include <ctime>
#include <unistd.h>

using namespace downloader;

namespace {

constexpr int kWidth = 355;
constexpr int kHeight = 169;

struct StateLook
{
    const char *text;
    platform::ColorRef color;
    const char *caption;
    int tag;
    int image;
};
constexpr StateLook kStates[] = {
    {"Ready", 0xFFFF80, "Start Download", 0, 1},
    {"Downloading", 0x80FFFF, "Break", 1, 0},
    {"Failure (", 0x8080FF, "Start Download", 0, 1},
    {"Success", 0x80FF00, "Start Download", 0, 1},
};

// The icons of ImageList1, drawn here; the bottom-left pixel carries the transparent colour.
QImage buttonImage(bool download)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (download) {
        painter.setBrush(QColor(0x00, 0x80, 0x30));
        painter.drawRect(6, 1, 4, 7);
        const QPointF arrow[] = {{2, 7}, {14, 7}, {8, 13}};
        painter.drawPolygon(arrow, 3);
        painter.drawRect(2, 13, 12, 2);
    } else {
        painter.setBrush(QColor(0xC0, 0x20, 0x20));
        painter.drawEllipse(1, 1, 13, 13);
        painter.setBrush(Qt::white);
        painter.drawRect(5, 5, 6, 6);
    }
    painter.end();
    image.setPixelColor(0, 15, Qt::white);
    return image;
}

QLabel *textLabel(QWidget *parent, const QString &text, const QRect &geometry, platform::ColorRef color)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(color));
    label->setPalette(palette);
    return label;
}

TBevelLabel *valueLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new TBevelLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->LabelFill()->SetfpKind(ledlabel::fkGrad);
    label->LabelFill()->SetfpColor1(0x303030);
    label->LabelFill()->SetfpColor2(0x606060);
    label->LabelBevelOuter()->SetbpWidth(1);
    label->LabelBevelOuter()->SetbpColor1(0x202020);
    label->LabelBevelOuter()->SetbpColor2(0xA0A0A0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(0x80FFFF));
    label->setPalette(palette);
    return label;
}

TCanvasPanelEx *button(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *panel = new TCanvasPanelEx(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->SetCaption(caption);
    panel->CaptionProp()->SetcpVertAlign(cvMiddle);
    panel->Shape()->SetshShape(psRoundRect);
    panel->Fill()->SetfpKind(canvaspanelex::fkGrad);
    panel->PanelMain()->SetbmBorderLineColor(0x404040);
    panel->BevelProp()->SetbpWidth(0);
    return panel;
}

// Milliseconds since the system started, as the list file is named.
std::uint64_t tickCount()
{
    timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

} // namespace

TDownloader_Form::TDownloader_Form(TSkiffetStart Start, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_start(std::move(Start))
{
    setObjectName(QStringLiteral("Downloader_Form"));
    Start_Timer.setSingleShot(true);
    Start_Timer.setInterval(500);
    connect(&Start_Timer, &QTimer::timeout, this, &TDownloader_Form::StartDownload);
    m_images[0] = buttonImage(false);
    m_images[1] = buttonImage(true);
    BuildWindow();
    FormCreate();
}

TDownloader_Form::~TDownloader_Form()
{
    m_listDownloader.reset();
    m_fileDownloader.reset();
}

void TDownloader_Form::BuildWindow()
{
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    Top_Panel = new TCanvasPanelEx(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->setGeometry(0, 0, kWidth, 24);
    Top_Panel->SetHitTest(htForm);
    Top_Panel->Fill()->SetfpKind(canvaspanelex::fkGrad);
    Top_Panel->Fill()->SetfpColor1(0x602000);
    Top_Panel->Fill()->SetfpColor2(0xC08040);
    Top_Panel->CaptionProp()->SetcpVertAlign(cvMiddle);
    Top_Panel->CaptionProp()->SetcpAlignment(caLeft);
    Top_Panel->CaptionProp()->SetcpXpos(8);
    Top_Panel->BevelProp()->SetbpWidth(0);
    QPalette captionPalette = Top_Panel->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    Top_Panel->setPalette(captionPalette);

    Exit_TB = button(Top_Panel, "Exit_TB", QRect(kWidth - 24, 3, 20, 18), QStringLiteral("X"));
    Exit_TB->SetHint(QStringLiteral("Exit"));
    ButtonLook(Exit_TB, Look::Leave);

    const platform::ColorRef labelColor = 0xC0C0C0;
    textLabel(this, QStringLiteral("Version"), QRect(10, 30, 105, 16), labelColor);
    textLabel(this, QStringLiteral("old"), QRect(125, 30, 105, 16), labelColor);
    textLabel(this, QStringLiteral("Size [bytes]"), QRect(240, 30, 105, 16), labelColor);
    NewVer_Label = valueLabel(this, "NewVer_Label", QRect(10, 47, 105, 22));
    OldVer_Label = valueLabel(this, "OldVer_Label", QRect(125, 47, 105, 22));
    Size_Label = valueLabel(this, "Size_Label", QRect(240, 47, 105, 22));

    ProgressBar = new TFlashProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(10, 78, 335, 14);

    Path_Label = textLabel(this, {}, QRect(10, 94, 335, 16), 0x80FF00);
    Path_Label->setObjectName(QStringLiteral("Path_Label"));
    QFont small = Path_Label->font();
    small.setPixelSize(10);
    Path_Label->setFont(small);

    Start_TB = button(this, "Start_TB", QRect(112, 112, 130, 28), QStringLiteral("Start Download"));
    Start_TB->SetPicture(m_images[1]);
    Start_TB->ImageProp()->SetipImage(true);
    Start_TB->ImageProp()->SetipLeft(6);
    Start_TB->ImageProp()->SetipTop(6);
    Start_TB->CaptionProp()->SetcpXpos(10); // clear of the icon
    ButtonLook(Start_TB, Look::Leave);

    textLabel(this, QStringLiteral("Admin"), QRect(6, 149, 40, 16), labelColor);
    Admin_Led = new TLedLabel(this);
    Admin_Led->setObjectName(QStringLiteral("Admin_Led"));
    Admin_Led->setGeometry(46, 151, 12, 12);
    Admin_Led->LedColor()->SetllColor(ledlabel::lcdGreen);
    Admin_Led->LedShape()->SetshShape(psEllipse);
    Status_Label = textLabel(this, QStringLiteral("Ready"), QRect(140, 149, 209, 16), 0xFFFF80);
    Status_Label->setObjectName(QStringLiteral("Status_Label"));
    Status_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (TCanvasPanelEx *b : {Start_TB, Exit_TB}) {
        connect(b, &TOwnControl::mouseEntered, this, [this, b] { ButtonLook(b, Look::Enter); });
        connect(b, &TOwnControl::mouseLeft, this, [this, b] { ButtonLook(b, Look::Leave); });
        connect(b, &TOwnControl::mouseDown, this, [this, b] { ButtonLook(b, Look::Down); });
        connect(b, &TOwnControl::mouseUp, this, [this, b] { ButtonLook(b, Look::Up); });
    }
    connect(Start_TB, &TOwnControl::clicked, this, &TDownloader_Form::Start_TBClick);
    connect(Exit_TB, &TOwnControl::mouseUp, this, [this] { CloseForm(); });
}

void TDownloader_Form::ButtonLook(TCanvasPanelEx *Button, Look Kind)
{
    if (Button == Start_TB && m_startTag == 1)
        return;
    struct
    {
        platform::ColorRef fill1, fill2, text;
    } colours {};
    switch (Kind) {
    case Look::Enter:
    case Look::Up: colours = {0xCCBABA, 0xFFFFFF, 0x800000}; break;
    case Look::Leave: colours = {0x999999, 0xF2F2F2, 0x800000}; break;
    case Look::Down: colours = {0xAA6666, 0xFFE8E8, 0xFFFF00}; break;
    }
    Button->Fill()->SetfpColor1(colours.fill1);
    Button->Fill()->SetfpColor2(colours.fill2);
    QPalette palette = Button->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(colours.text));
    Button->setPalette(palette);
    if (Kind != Look::Down)
        Button->ImageProp()->SetipGrayScale(Kind == Look::Leave);
    Button->update();
}

TDownloaderEnv TDownloader_Form::Env() const
{
    return {m_folder ? m_folder->Path() : QString(), m_start.Http};
}

void TDownloader_Form::FormCreate()
{
    // 1.
    m_elevated = ::geteuid() == 0;
    ProgressBar->SetValue(0);
    // 2. and 3.
    m_config = TDownloaderConfig();
    if (!ReadConfig(m_start.ConfigFile, m_config)) {
        m_ended = true;
        return;
    }
    // 4.
    if (!InitHttps()) {
        Ask(2, QStringLiteral("SSL initialization failed"), QStringLiteral("OK"));
        m_ended = true;
        return;
    }
    // 5. The list and the setup go into a folder of our own, out of reach of other users.
    m_folder = TDownloadFolder::Create(m_start.TempParent);
    if (!m_folder) {
        OnDownloadError(nullptr, ErrStore);
        return;
    }
    m_listFile = m_folder->Path() + QString::number(tickCount()) + QStringLiteral("_Skiffet.xml");
    // 6.
    m_listDownloader =
        std::make_unique<TDownloader>(m_config.appName, m_config.updUrl, m_listFile, m_config.currVersion, nullptr, Env());
    m_listDownloader->OnDone = [this](TDownloader *d) { OnListDone(d); };
    m_listDownloader->OnError = [this](TDownloader *d, std::int32_t code) { OnDownloadError(d, code); };
    m_listDownloader->CheckUpdate();
    // The window stays hidden until a newer version is found.
}

std::int32_t TDownloader_Form::Ask(std::int32_t DlgType, const QString &Text, const QString &Button1,
                                   const QString &Button2)
{
    return MsgDialog(m_config.appMonIdx, {DlgType, m_config.appName, Text, Button1, Button2, {}});
}

void TDownloader_Form::FreeDownloader(std::unique_ptr<TDownloader> &Downloader)
{
    // Often freed from inside its own delivery: it stops now and goes once the delivery has
    // returned; as our child it is joined with the window at the latest.
    if (Downloader) {
        Downloader->Stop();
        Downloader->setParent(this);
        Downloader.release()->deleteLater();
    }
}

void TDownloader_Form::OnListDone(TDownloader *Sender)
{
    // 1.
    m_updateInfo = TUpdateInfo();
    SetState(0);
    // 2.
    if (Sender->IsNewVersion()) {
        if (Ask(3, QStringLiteral("A new version is available - do you want to install it?"), QStringLiteral("Yes"),
                QStringLiteral("No")) != 1) {
            FreeDownloader(m_listDownloader);
            CloseForm();
            return;
        }
        // A window id that no longer names the caller's window is left alone.
        if (IsProgramWindow(m_config.appHwnd, m_config.appName)) {
            if (Ask(3, QStringLiteral("The current application has to be closed - are you sure?"),
                    QStringLiteral("Yes"), QStringLiteral("No")) != 1) {
                FreeDownloader(m_listDownloader);
                CloseForm();
                return;
            }
            PostCloseRequest(m_config.appHwnd, (m_config.flags & 1) != 0);
            Delay(100);
        }
        Sender->GetInfo(m_updateInfo);
        int left = 0, top = 0;
        CenterOnMonitor(m_config.appMonIdx, kWidth, kHeight, left, top);
        move(left, top);
        show();
        Admin_Led->SetLedOn(m_elevated);
        ShowUpdateInfo();
        SetState(0);
        if (m_config.autoStart != 0) {
            SetState(1);
            Start_Timer.start();
        }
    } else {
        // 3. A list that could not be read says so instead of claiming there is no update.
        if (m_config.appVerHint != 0) {
            if (Sender->ListRead())
                Ask(3, QStringLiteral("There is no new version available!"), QStringLiteral("OK"));
            else
                Ask(1, QStringLiteral("The update list could not be read!"), QStringLiteral("OK"));
        }
        CloseForm();
    }
    // 4.
    FreeDownloader(m_listDownloader);
}

void TDownloader_Form::ShowUpdateInfo()
{
    NewVer_Label->SetCaption(MaskBuildNumber(m_updateInfo.NewVersion));
    OldVer_Label->SetCaption(MaskBuildNumber(m_updateInfo.CurrentVersion));
    Top_Panel->SetCaption(m_updateInfo.ProgramName + QStringLiteral(" Download"));
    Size_Label->SetCaption(QString::fromLatin1(GroupDigits(QByteArray::number(qlonglong(m_updateInfo.Size)), 3, '.')));
}

void TDownloader_Form::SetState(int State)
{
    m_state = State;
    const StateLook &look = kStates[State];
    QString text = QString::fromLatin1(look.text);
    if (State == 2)
        text += QString::number(m_lastError) + QLatin1Char(')');
    Status_Label->setText(text);
    QPalette palette = Status_Label->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(look.color));
    Status_Label->setPalette(palette);
    Start_TB->SetCaption(QString::fromLatin1(look.caption));
    m_startTag = look.tag;
    Start_TB->SetPicture(m_images[look.image]);
    if (State != 3) {
        Path_Label->clear();
        Path_Label->setToolTip({});
    }
}

void TDownloader_Form::StartDownload()
{
    m_startTag = 0;
    ButtonLook(Start_TB, Look::Up);
    FreeDownloader(m_fileDownloader);
    m_fileDownloader = std::make_unique<TDownloader>(m_config.appName, m_updateInfo.BaseUrl, m_updateInfo.FileName,
                                                     QString(), this, Env());
    m_fileDownloader->OnDone = [this](TDownloader *d) { OnFileDone(d); };
    m_fileDownloader->OnError = [this](TDownloader *d, std::int32_t code) { OnDownloadError(d, code); };
    m_fileDownloader->DownloadFile();
    SetState(1);
}

void TDownloader_Form::Start_TBClick()
{
    if (m_startTag == 0) {
        StartDownload();
        return;
    }
    // "Break": the downloader goes, and its worker delivers nothing more.
    Start_Timer.stop();
    FreeDownloader(m_fileDownloader);
    SetState(0);
    ProgressBar->SetValue(0);
}

bool TDownloader_Form::event(QEvent *event)
{
    if (event->type() == platform::WindowMessageEvent::eventType()) {
        const auto *message = static_cast<platform::WindowMessageEvent *>(event);
        if (message->message() == WM_DOWNLOAD_PROGRESS)
            OnProgressMessage(message->wParam(), message->lParam());
        return true;
    }
    return QWidget::event(event);
}

void TDownloader_Form::OnProgressMessage(std::uintptr_t WParam, std::intptr_t LParam)
{
    if (WParam == 1) {
        ProgressBar->SetValue(LParam);
        ProgressBar->repaint();
    } else if (WParam == 2) {
        ProgressBar->SetRange(0, LParam);
    }
}

void TDownloader_Form::OnFileDone(TDownloader *Sender)
{
    m_downloadedFile = Sender->TargetPath();
    // Only a setup whose bytes match the checksum of the update list is ever run; the length was
    // already checked against the announced size.
    const bool verified = !m_updateInfo.Sha256.isEmpty() && Sender->ReceivedSha256() == m_updateInfo.Sha256;
    FreeDownloader(m_fileDownloader);
    SetState(3);
    Path_Label->setText(Path_Label->fontMetrics().elidedText(m_downloadedFile, Qt::ElideMiddle, Path_Label->width()));
    Path_Label->setToolTip(m_downloadedFile);
    if (m_config.appSetup != 0 && m_config.autoStart != 0 && QFileInfo(m_downloadedFile).isFile() && verified) {
        if (StartSetup(m_downloadedFile)) {
            CloseForm();
            return;
        }
        Ask(1, QStringLiteral("The setup could not be started!") + QStringLiteral("\r\n") + m_downloadedFile,
            QStringLiteral("OK"));
    }
}

bool TDownloader_Form::StartSetup(const QString &File)
{
    // Executable for the user only, and only now that its bytes are checked; started directly.
    if (!QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    return platform::startProgram(File, {});
}

void TDownloader_Form::OnDownloadError(TDownloader *Sender, std::int32_t Code)
{
    m_downloadedFile.clear();
    m_lastError = Code;
    if (Sender) {
        m_lastError = Sender->ErrorCode();
        FreeDownloader(Sender == m_listDownloader.get() ? m_listDownloader : m_fileDownloader);
    }
    SetState(2);
    Ask(1, QStringLiteral("Error - Download failure! (") + QString::number(Code) + QLatin1Char(')'), QStringLiteral("OK"));
    CloseForm();
}

void TDownloader_Form::CloseForm()
{
    if (isVisible())
        close();
    else
        FormClose();
}

void TDownloader_Form::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TDownloader_Form::FormClose()
{
    if (m_ended)
        return;
    m_ended = true;
    Start_Timer.stop();
    if (!m_listFile.isEmpty() && QFileInfo::exists(m_listFile))
        QFile::remove(m_listFile);
    FreeDownloader(m_listDownloader);
    FreeDownloader(m_fileDownloader);
    // The folder stays only while it holds the setup.
    if (m_folder)
        m_folder->RemoveIfEmpty();
    emit closed();
}
