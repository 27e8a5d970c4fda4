#include "xmlviewoutput.h"

#include "frm_statistic.h"
#include "fr_xmlview.h"
#include "p_xml2html.h"
#include "resultxmlwriter.h"
#include "saveopt.h"
#include "viewer/fr_qkhtml.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeView>

namespace xmlview {

XmlViewOutputs::XmlViewOutputs(TXmlView_Frame *view) : QObject(view), m_view(view) {}

XmlViewOutputs::~XmlViewOutputs() = default;

TStatistic_Form *XmlViewOutputs::statisticWindow() const
{
    return m_statistics;
}

TSaveOpt_Form *XmlViewOutputs::saveOptions() const
{
    return m_saveOptions;
}

THtmlFile_Frame *XmlViewOutputs::webDisplay() const
{
    return m_web;
}

void XmlViewOutputs::CreateViewWindows()
{
    if (!m_saveOptions) {
        m_saveOptions = new TSaveOpt_Form(m_view);
        m_view->raiseOnActivation(ActivationRaiser::SaveResult, m_saveOptions);
    }
    if (!m_statistics) {
        m_statistics = new TStatistic_Form(m_view);
        m_view->raiseOnActivation(ActivationRaiser::Statistics, m_statistics);
    }
    if (m_wired)
        return;
    m_wired = true;
    connect(m_view->action(QStringLiteral("Statistic_TB")), &QAction::triggered, this, &XmlViewOutputs::Statistic_TBClick);
    connect(m_view->action(QStringLiteral("Web_TB")), &QAction::triggered, this, &XmlViewOutputs::Web_TBClick);
    connect(m_view->action(QStringLiteral("Save_TB")), &QAction::triggered, this, &XmlViewOutputs::SaveResult);
    if (QAction *exit = m_view->action(QStringLiteral("mi_Exit")))
        connect(exit, &QAction::triggered, m_view, &TXmlView_Frame::ReleaseViewWindows);
    m_view->tree()->installEventFilter(this);
    m_view->xmlMemo()->installEventFilter(this);
}

void XmlViewOutputs::ReleaseViewWindows()
{
    delete m_saveOptions;
    delete m_statistics;
}

void XmlViewOutputs::LoadStarted()
{
    m_loadTimer.start();
}

void XmlViewOutputs::ResultLoaded()
{
    m_loadMs = m_loadTimer.isValid() ? m_loadTimer.elapsed() : 0;
    m_pageUpToDate = false;
    m_pageInView = false;
}

void XmlViewOutputs::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, m_view);
    box.exec();
}

void XmlViewOutputs::Statistic_TBClick()
{
    if (!m_view->isDocumentLoaded())
        return;
    const ResultTree &tree = m_view->model()->tree();
    const TreeRow message = tree.messageOf(m_view->focusedRow());
    if (message.isNull()) {
        showError(QStringLiteral("Select a message to show corresponding statistic data!"));
        return;
    }
    const std::optional<ResultStatistics> statistics = ReadStatistics(tree.document(), message.node);
    if (!statistics) {
        showError(QStringLiteral("Statistics not available !"));
        return;
    }
    m_last = *statistics;
    if (m_statistics)
        m_statistics->ShowStatistics(m_last.inputDataLength, shownAnalyzedLength(m_last), m_last.errorCode,
                                     m_last.errorDescription,
                                     m_loadMs < 10 ? QStringLiteral("< 10") : QString::number(m_loadMs));
}

QString XmlViewOutputs::htmlFileName() const
{
    return m_pageFolder.filePath(QStringLiteral("QvResult.html"));
}

void XmlViewOutputs::Web_TBClick()
{
    m_view->action(QStringLiteral("Web_TB"))->setChecked(true);
    m_view->action(QStringLiteral("Tree_TB"))->setChecked(false);
    m_view->action(QStringLiteral("XML_TB"))->setChecked(false);
    if (!m_view->isDocumentLoaded())
        return;
    m_view->EnableViewCommands(false);
    m_view->xmlMemo()->hide();
    if (!m_pageUpToDate) {
        QString why;
        if (!m_pageFolder.isValid() || !WriteHtmlView(m_view->model()->tree().document(), htmlFileName(), &why)) {
            showError(QStringLiteral("HTML output could not be created !"));
            m_view->Tree_TBClick();
            return;
        }
        m_pageUpToDate = true;
    }
    if (!m_pageInView) {
        // The engine starts on the page only when the machine has the memory to show it, or the
        // user takes the risk; otherwise the tree stays, and the next press asks again.
        if (!m_pageGuard.MayShow(htmlFileName())) {
            m_view->Tree_TBClick();
            return;
        }
        if (!m_web) {
            m_web = new THtmlFile_Frame(m_view);
            m_web->setObjectName(QStringLiteral("WebDisplay"));
            if (auto *layout = qobject_cast<QBoxLayout *>(m_view->layout()))
                layout->insertWidget(layout->indexOf(m_view->tree()) + 1, m_web, 1);
        }
        m_web->ResetFontChoice();
        m_web->Navigate(htmlFileName());
        m_pageInView = true;
    }
    m_view->tree()->hide();
    m_web->show();
    m_view->SetFilterBarVisible(false);
}

void XmlViewOutputs::hideWebDisplay()
{
    if (m_web)
        m_web->hide();
}

bool XmlViewOutputs::eventFilter(QObject *watched, QEvent *event)
{
    // The tree and the XML text each take the web display's place.
    if (event->type() == QEvent::ShowToParent && (watched == m_view->tree() || watched == m_view->xmlMemo())) {
        hideWebDisplay();
        m_view->action(QStringLiteral("Web_TB"))->setChecked(false);
    }
    return QObject::eventFilter(watched, event);
}

void XmlViewOutputs::SaveResult()
{
    if (!m_view->isDocumentLoaded())
        return;
    const ResultTree &tree = m_view->model()->tree();
    if (m_saveOptions) {
        int visible = 0;
        for (int i = 0; i < tree.messageCount(); ++i)
            visible += m_view->model()->isMessageHidden(i) ? 0 : 1;
        m_saveOptions->Prepare(tree.messageCount(), visible, 0);
    }
    // Without a folder from the host, the result's own folder, not wherever a dialog was last.
    const QString folder = m_saveFolder.isEmpty() ? QFileInfo(m_view->fileName()).absolutePath() : m_saveFolder;
    QFileDialog dialog(m_view, QStringLiteral("Save File"), folder);
    dialog.setObjectName(QStringLiteral("ResultSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("XML File (*.xml)"), QStringLiteral("HTML File (*.html)"),
                           QStringLiteral("Text File (*.txt)"), QStringLiteral("All (*.*)")});
    dialog.selectNameFilter(dialog.nameFilters().first());
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString why;
    if (!saveResultXml(tree.document(), dialog.selectedFiles().first(), &why))
        showError(QStringLiteral("Result could not be saved !\n\n") + why);
}

} // namespace xmlview
