#pragma once
// What the XML view makes of its result besides the tree: the statistics of a message, the web
// display of the whole result, and the result saved as XML.
#include "resultstatistics.h"
#include "viewer/pageguard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

class THtmlFile_Frame;

namespace xmlview {

class TSaveOpt_Form;
class TStatistic_Form;
class TXmlView_Frame;

class XmlViewOutputs final : public QObject
{
    Q_OBJECT

public:
    explicit XmlViewOutputs(TXmlView_Frame *view);
    ~XmlViewOutputs() override;

    void CreateViewWindows();
    void ReleaseViewWindows();
    void LoadStarted();
    void ResultLoaded();

    void Statistic_TBClick();
    void Web_TBClick();
    void SaveResult();
    // The initial folder of the save dialog, given by the host.
    void setSaveFolder(const QString &folder) { m_saveFolder = folder; }
    // The web page of the current result: in a folder of the view's own, never a user's file.
    QString htmlFileName() const;
    bool pageUpToDate() const { return m_pageUpToDate; }
    // Asks before a page the machine may not have the memory to show goes to the web display.
    void setPageGuard(pagelyn::PageMemoryGuard guard) { m_pageGuard = std::move(guard); }

    TStatistic_Form *statisticWindow() const;
    TSaveOpt_Form *saveOptions() const;
    THtmlFile_Frame *webDisplay() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showError(const QString &text);
    void hideWebDisplay();

    TXmlView_Frame *m_view;
    QPointer<TStatistic_Form> m_statistics;
    QPointer<TSaveOpt_Form> m_saveOptions;
    QPointer<THtmlFile_Frame> m_web;
    QTemporaryDir m_pageFolder;
    QString m_saveFolder;
    ResultStatistics m_last;
    QElapsedTimer m_loadTimer;
    qint64 m_loadMs = 0;
    bool m_pageUpToDate = false;
    // The web display holds the current page; false while a page waits for the user's word.
    bool m_pageInView = false;
    pagelyn::PageMemoryGuard m_pageGuard;
    bool m_wired = false;
};

} // namespace xmlview
