#pragma once
// The HTML view: Back, Forward, Stop and Info buttons, the text size list, and the page in the
// browser engine. A local file is shown as it is, but it never reaches the network: only file
// and inline (data, blob) addresses are loaded, and local content may not read other files.
#include <QFrame>
#include <QUrl>

class QComboBox;
class QToolButton;
class QWebEngineProfile;
class QWebEngineView;

namespace pagelyn {
class LocalOnlyInterceptor;
class PageSchemeHandler;
}

class THtmlFile_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit THtmlFile_Frame(QWidget *parent = nullptr);
    ~THtmlFile_Frame() override;

    QWidget *Top_Panel;
    QToolButton *Back_TB;
    QToolButton *Fwd_TB;
    QToolButton *Stop_TB;
    QToolButton *Info_TB;
    QComboBox *Size_ComboBox;
    QWebEngineView *WebBrowser1;

    // The zoom factors of the five text sizes, "smallest" to "largest".
    static double ZoomOfSize(int Index);

    void PrepareBrowser();
    // Starts loading the local file; false when the path names no file. HTML content is shown
    // as a page whatever the file's name.
    bool Navigate(const QString &Path);
    void ResetFontChoice();
    void Info_TBClick();
    void Size_ComboBoxChange(int Index);
    // Requests the engine wanted and was refused, for the tests and the log.
    int BlockedRequests() const;

signals:
    void loadFinished(bool Ok);

private:
    void CommandStateChange();

    QWebEngineProfile *m_profile;
    pagelyn::LocalOnlyInterceptor *m_interceptor;
    pagelyn::PageSchemeHandler *m_pages;
    bool m_loading = false;
    bool m_loaded = false;
};
