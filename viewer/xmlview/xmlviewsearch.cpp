#include "xmlviewsearch.h"

#include "filtername.h"
#include "fr_xmlview.h"
#include "gonode.h"
#include "search.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

namespace xmlview {

XmlViewSearch::XmlViewSearch(TXmlView_Frame &view)
    : QObject(&view), m_view(view), m_engine(*view.model()), m_searchForm(new TSearch_Form),
      m_goToForm(new TGoTo_Form)
{
    connect(view.action(QStringLiteral("Search_TB")), &QAction::triggered, this, &XmlViewSearch::Search_TBClick);
    connect(view.action(QStringLiteral("GoMark_TB")), &QAction::triggered, this, &XmlViewSearch::GoMark_TBClick);
    connect(view.action(QStringLiteral("GoNumber_TB")), &QAction::triggered, this, &XmlViewSearch::GoNumber_TBClick);
    if (QAction *clearMark = view.action(QStringLiteral("mi_ClearMark")))
        connect(clearMark, &QAction::triggered, this, &XmlViewSearch::pmiClearMarkClick);
    connect(view.model(), &ResultTreeModel::documentReplaced, this, &XmlViewSearch::resetAfterLoad);
    connect(view.tree()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_engine.setCurrentMessage(m_view.model()->tree().messageNo(m_view.model()->rowAt(current)));
            });
    resetAfterLoad();
}

// The windows stand on the desktop of their own, not inside the view's window: the view frees them.
XmlViewSearch::~XmlViewSearch()
{
    delete m_searchForm;
    delete m_goToForm;
}

TSearch_Form *XmlViewSearch::searchForm() const
{
    return m_searchForm;
}

TGoTo_Form *XmlViewSearch::goToForm() const
{
    return m_goToForm;
}

void XmlViewSearch::resetAfterLoad()
{
    m_engine.reset();
    marksChanged();
    const ResultTree &tree = m_view.model()->tree();
    QStringList captions;
    for (int k = 0; tree.isLoaded() && k < tree.extraColumnCount(); ++k)
        captions.append(tree.extraColumnCaption(k));
    if (m_searchForm)
        m_searchForm->setExtraColumns(captions);
}

void XmlViewSearch::UseLongNamePicker(TFilterName_Form *picker)
{
    if (!m_searchForm || !picker)
        return;
    const QPointer<TFilterName_Form> held(picker);
    m_searchForm->setLongNamePicker([held](QWidget *) -> std::optional<QString> {
        if (!held || held->exec() != QDialog::Accepted || held->Result().isEmpty())
            return std::nullopt;
        return held->Result();
    });
}

QAction *XmlViewSearch::markCommand(const char *name) const
{
    return m_view.action(QLatin1String(name));
}

void XmlViewSearch::marksChanged()
{
    m_view.MarksChanged(MarkCount() > 0);
}

void XmlViewSearch::showBeside(QWidget *window, bool &placed)
{
    if (!placed) {
        const QRect owner = m_view.window()->frameGeometry();
        window->move(owner.center() - QPoint(window->width() / 2, window->height() / 2));
        placed = true;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void XmlViewSearch::information(QWidget *over, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, over);
    box.exec();
}

void XmlViewSearch::Search_TBClick()
{
    if (!m_view.isDocumentLoaded() || !m_searchForm)
        return;
    m_searchForm->setOwningView(this);
    showBeside(m_searchForm, m_searchPlaced);
}

void XmlViewSearch::searchWindowShown()
{
    const TreeRow focused = m_view.focusedRow();
    m_engine.setSearchNode(focused.isNull() ? m_engine.firstRow() : focused);
}

void XmlViewSearch::MarkAllMatches()
{
    if (!m_searchForm)
        return;
    const SearchSettings settings = m_searchForm->settings();
    if (!settings.markResult)
        return;
    m_engine.markAllMatches(settings);
    marksChanged();
    m_view.tree()->viewport()->update();
}

void XmlViewSearch::focusFound(const TreeRow &row, bool centred)
{
    QTreeView *tree = m_view.tree();
    const QModelIndex index = m_view.model()->shownIndexOf(row, ParameterColumn);
    if (!index.isValid())
        return;
    tree->setCurrentIndex(index);
    tree->scrollTo(index, centred ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

void XmlViewSearch::actAsTreeClick()
{
    m_engine.setCurrentMessage(m_view.model()->tree().messageNo(m_view.focusedRow()));
    emit treeClickRequested();
}

void XmlViewSearch::FindNext()
{
    if (!m_searchForm)
        return;
    const SearchSettings settings = m_searchForm->settings();
    m_view.BeginBusy();
    const TreeRow found = m_engine.findNext(m_view.focusedRow(), settings);
    m_view.EndBusy();
    m_view.bringToFront();
    if (!found.isNull()) {
        focusFound(found, true);
        if (m_view.tree()->isVisible())
            m_view.tree()->setFocus();
        actAsTreeClick();
    } else {
        // The window stays on top: out of the way while the box is up.
        m_searchForm->hide();
        information(&m_view, QStringLiteral("End of Data reached !"));
        m_searchForm->show();
        m_view.bringToFront();
    }
    if (settings.markResult)
        m_view.tree()->viewport()->update();
    m_searchForm->Next_BitBtn->setEnabled(true);
}

void XmlViewSearch::UpdateViewCounts()
{
    m_engine.updateViewCounts();
}

void XmlViewSearch::ClearMarks()
{
    m_engine.clearMarks();
    marksChanged();
}

void XmlViewSearch::pmiClearMarkClick()
{
    ClearMarks();
    m_view.tree()->viewport()->update();
}

void XmlViewSearch::GoMark_TBClick()
{
    if (!m_view.isDocumentLoaded() || MarkCount() == 0)
        return;
    const TreeRow row = m_engine.nextMark(m_view.focusedRow());
    if (row.isNull())
        return;
    focusFound(row, true);
    for (const char *toolWindow : {"Input_TB", "AddInfo_TB", "Value_TB"}) {
        if (markCommand(toolWindow)->isChecked()) {
            actAsTreeClick();
            break;
        }
    }
    UpdateViewCounts();
}

void XmlViewSearch::GoNumber_TBClick()
{
    if (!m_view.isDocumentLoaded() || !m_goToForm)
        return;
    m_goToForm->setOwningView(this);
    showBeside(m_goToForm, m_goToPlaced);
}

void XmlViewSearch::GoToMessage(int n)
{
    const TreeRow message = m_engine.messageNode(n);
    if (message.isNull())
        return;
    if (!m_engine.isMessageVisible(message)) {
        // Out of the box's way at the screen's right edge while it is up.
        const QPoint before = m_goToForm ? m_goToForm->pos() : QPoint();
        if (m_goToForm && m_goToForm->screen())
            m_goToForm->move(m_goToForm->screen()->availableGeometry().right() - m_goToForm->frameGeometry().width(),
                             before.y());
        information(m_goToForm ? static_cast<QWidget *>(m_goToForm) : &m_view, QStringLiteral("Message is not visible !"));
        if (m_goToForm)
            m_goToForm->move(before);
        return;
    }
    focusFound(message, false);
    actAsTreeClick();
}

} // namespace xmlview
