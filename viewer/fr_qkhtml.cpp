#include "viewer/fr_qkhtml.h"

#include "viewer/frm_pageprops.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <array>
#include <atomic>

namespace pagelyn {

namespace {

bool isLocalAddress(const QUrl &Address)
{
    const QString scheme = Address.scheme();
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

} // namespace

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

constexpr std::array<double, 5> SizeZoom{0.7, 0.85, 1.0, 1.15, 1.3};
constexpr int MediumSize = 2;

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
    top->addWidget(new QLabel(QStringLiteral("Font"), Top_Panel));
    top->addWidget(Size_ComboBox);
    top->addStretch(1);

    // An own profile kept in memory: nothing of a shown page is stored, and the guard below
    // applies to every request of its pages.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_interceptor = new LocalOnlyInterceptor(m_profile);
    m_profile->setUrlRequestInterceptor(m_interceptor);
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
    // An absolute path: the engine refuses relative file addresses.
    WebBrowser1->setUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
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
    TPageProperties_Form properties(WebBrowser1->title(), WebBrowser1->url(), this);
    properties.exec();
}

int THtmlFile_Frame::BlockedRequests() const
{
    return m_interceptor->Blocked();
}
