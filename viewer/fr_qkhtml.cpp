#include "viewer/fr_qkhtml.h"

#include "viewer/engine/browsersetup.h"
#include "viewer/engine/filekind.h"
#include "viewer/frm_pageprops.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <array>
#include <atomic>

namespace pagelyn {

namespace {

// Pages whose file name does not say HTML are handed over under this scheme, with their type.
const QByteArray PageScheme = QByteArrayLiteral("viewed-page");

bool isLocalAddress(const QUrl &Address)
{
    const QString scheme = Address.scheme();
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")
           || scheme == QLatin1String(PageScheme);
}

bool NamedAsHtml(const QFileInfo &File)
{
    const QString suffix = File.suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

bool HoldsHtml(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) && IsHtmlStream(file);
}

} // namespace

// Serves the one page the frame shows as text/html, whatever its name; any other address of the
// scheme is not found, so the page reaches no other file through it.
class PageSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void SetPage(const QString &Path) { m_path = Path; }
    static QUrl AddressOf(const QString &Path)
    {
        QUrl address;
        address.setScheme(QString::fromLatin1(PageScheme));
        address.setPath(Path);
        return address;
    }

    void requestStarted(QWebEngineUrlRequestJob *Job) override
    {
        auto *file = new QFile(m_path, Job);
        if (Job->requestUrl().path() != m_path || !file->open(QIODevice::ReadOnly)) {
            Job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        Job->reply(QByteArrayLiteral("text/html"), file);
    }

private:
    QString m_path;
};

// Lets only local and inline addresses through; every other request, from an image to a
// frame's content, is refused before it leaves the engine.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &Info) override
    {
        if (isLocalAddress(Info.requestUrl()))
            return;
        Info.block(true);
        Count();
    }

    void Count() { ++m_blocked; }
    int Blocked() const { return m_blocked; }

private:
    std::atomic<int> m_blocked{0};
};

// A page that never navigates away to a remote address, whether by a link, a refresh or a form.
class LocalOnlyPage : public QWebEnginePage
{
public:
    LocalOnlyPage(QWebEngineProfile *Profile, LocalOnlyInterceptor *Guard, QObject *Parent)
        : QWebEnginePage(Profile, Parent), m_guard(Guard)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &Address, NavigationType, bool) override
    {
        if (isLocalAddress(Address))
            return true;
        m_guard->Count();
        return false;
    }

private:
    LocalOnlyInterceptor *m_guard;
};

} // namespace pagelyn

using namespace pagelyn;

namespace {

// Before any window and any browser class exists: every program that can show this view composes
// its windows alike from the start, whichever window shows a page first, and knows the scheme
// its pages are handed over under.
void PrepareViewerPages()
{
    ComposeWindowsThroughOpenGL();
    QWebEngineUrlScheme scheme(PageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(PrepareViewerPages)

namespace {

constexpr std::array<double, 5> SizeZoom{0.7, 0.85, 1.0, 1.15, 1.3};
constexpr int MediumSize = 2;

// The bar keeps the desktop's colours whatever its host paints around it: the viewer's main
// window is black, and flat buttons and captions take their colours from their parent.
void UseDesktopColours(QWidget *Bar)
{
    const QPalette desktop = QGuiApplication::palette();
    QPalette own = Bar->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                                         QPalette::Base, QPalette::Text})
            own.setColor(group, role, desktop.color(group, role));
    }
    Bar->setPalette(own);
    Bar->setAutoFillBackground(true);
}

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

double THtmlFile_Frame::ZoomOfSize(int Index)
{
    return SizeZoom.at(size_t(std::clamp(Index, 0, int(SizeZoom.size()) - 1)));
}

THtmlFile_Frame::THtmlFile_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HtmlFile_Frame1"));
    Top_Panel = new QWidget(this);
    Top_Panel->setFixedHeight(30);
    Back_TB = flatButton(Top_Panel, QStringLiteral("Back_TB"), QStringLiteral("Back"));
    Fwd_TB = flatButton(Top_Panel, QStringLiteral("Fwd_TB"), QStringLiteral("Fwd"));
    Stop_TB = flatButton(Top_Panel, QStringLiteral("Stop_TB"), QStringLiteral("Stop"));
    Info_TB = flatButton(Top_Panel, QStringLiteral("Info_TB"), QStringLiteral("Info"));
    Size_ComboBox = new QComboBox(Top_Panel);
    Size_ComboBox->setObjectName(QStringLiteral("Size_ComboBox"));
    Size_ComboBox->addItems({QStringLiteral("smallest"), QStringLiteral("small"), QStringLiteral("medium"),
                             QStringLiteral("large"), QStringLiteral("largest")});
    Size_ComboBox->setCurrentIndex(MediumSize);
    auto *top = new QHBoxLayout(Top_Panel);
    top->setContentsMargins(4, 2, 4, 2);
    for (QToolButton *button : {Back_TB, Fwd_TB, Stop_TB, Info_TB})
        top->addWidget(button);
    top->addSpacing(12);
    auto *fontCaption = new QLabel(QStringLiteral("Font"), Top_Panel);
    fontCaption->setObjectName(QStringLiteral("Font_Label"));
    top->addWidget(fontCaption);
    top->addWidget(Size_ComboBox);
    top->addStretch(1);
    UseDesktopColours(Top_Panel);

    // An own profile kept in memory: nothing of a shown page is stored, and the guard below
    // applies to every request of its pages.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_interceptor = new LocalOnlyInterceptor(m_profile);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    m_pages = new PageSchemeHandler(m_profile);
    m_profile->installUrlSchemeHandler(PageScheme, m_pages);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto *page = new LocalOnlyPage(m_profile, m_interceptor, this);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // Scripts of a foreign file could still reach out past the request guard (peer connections);
    // the page is shown without them.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    WebBrowser1->setPage(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Top_Panel);
    layout->addWidget(WebBrowser1, 1);

    connect(Back_TB, &QToolButton::clicked, WebBrowser1, &QWebEngineView::back);
    connect(Fwd_TB, &QToolButton::clicked, WebBrowser1, &QWebEngineView::forward);
    connect(Stop_TB, &QToolButton::clicked, WebBrowser1, &QWebEngineView::stop);
    connect(Info_TB, &QToolButton::clicked, this, &THtmlFile_Frame::Info_TBClick);
    connect(Size_ComboBox, &QComboBox::activated, this, &THtmlFile_Frame::Size_ComboBoxChange);
    for (QWebEnginePage::WebAction action : {QWebEnginePage::Back, QWebEnginePage::Forward})
        connect(page->action(action), &QAction::changed, this, &THtmlFile_Frame::CommandStateChange);
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        m_loaded = false;
        CommandStateChange();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool Ok) {
        m_loading = false;
        m_loaded = Ok;
        CommandStateChange();
        emit loadFinished(Ok);
    });
    CommandStateChange();
}

THtmlFile_Frame::~THtmlFile_Frame()
{
    // The pages go before their profile, as the engine requires.
    QWebEnginePage *page = WebBrowser1->page();
    delete WebBrowser1;
    delete page;
}

void THtmlFile_Frame::CommandStateChange()
{
    QWebEnginePage *page = WebBrowser1->page();
    Back_TB->setEnabled(page->action(QWebEnginePage::Back)->isEnabled());
    Fwd_TB->setEnabled(page->action(QWebEnginePage::Forward)->isEnabled());
    Stop_TB->setEnabled(m_loading);
    Info_TB->setEnabled(m_loaded);
}

void THtmlFile_Frame::PrepareBrowser()
{
    // The view is already a child of this frame; nothing to re-parent.
    WebBrowser1->setParent(this);
}

bool THtmlFile_Frame::Navigate(const QString &Path)
{
    const QFileInfo file(Path);
    if (!file.isFile())
        return false;
    const QString path = file.absoluteFilePath();
    // A page chosen by its content goes with its type; otherwise the name decides, as for any
    // file. An absolute path: the engine refuses relative file addresses.
    if (!NamedAsHtml(file) && HoldsHtml(path)) {
        m_pages->SetPage(path);
        WebBrowser1->setUrl(PageSchemeHandler::AddressOf(path));
    } else {
        WebBrowser1->setUrl(QUrl::fromLocalFile(path));
    }
    return true;
}

void THtmlFile_Frame::ResetFontChoice()
{
    // The list and the page agree again: the zoom goes back with the list.
    Size_ComboBox->setCurrentIndex(MediumSize);
    WebBrowser1->setZoomFactor(ZoomOfSize(MediumSize));
}

void THtmlFile_Frame::Size_ComboBoxChange(int Index)
{
    WebBrowser1->setZoomFactor(ZoomOfSize(Index));
}

void THtmlFile_Frame::Info_TBClick()
{
    if (!m_loaded)
        return;
    // A page handed over with its type is still the local file.
    QUrl address = WebBrowser1->url();
    if (address.scheme() == QLatin1String(PageScheme))
        address = QUrl::fromLocalFile(address.path());
    TPageProperties_Form properties(WebBrowser1->title(), address, this);
    properties.exec();
}

int THtmlFile_Frame::BlockedRequests() const
{
    return m_interceptor->Blocked();
}
