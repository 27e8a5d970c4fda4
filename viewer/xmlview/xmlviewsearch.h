#pragma once
// The XML result view's search, marks and go-to as the user sees them: the "Search" and
// "GoTo Message" windows, what a search step, a mark or a message number does to the tree, and
// the mark commands' enabled state. The stepping itself is ResultSearch's.
#include "resultsearch.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace xmlview {

class TFilterName_Form;
class TGoTo_Form;
class TSearch_Form;
class TXmlView_Frame;

class XmlViewSearch : public QObject
{
    Q_OBJECT

public:
    // Wires the view's "Search", "Goto Next Mark" and "Goto Message" buttons (and the menu item
    // "Clear Mark" where the view has it) and makes both windows.
    explicit XmlViewSearch(TXmlView_Frame &view);
    ~XmlViewSearch() override;

    TSearch_Form *searchForm() const;
    TGoTo_Form *goToForm() const;
    ResultSearch &engine() { return m_engine; }

    void Search_TBClick();
    void MarkAllMatches();
    void FindNext();
    void UpdateViewCounts();
    void ClearMarks();
    void pmiClearMarkClick();
    void GoMark_TBClick();
    void GoNumber_TBClick();
    void GoToMessage(int n);
    // "Get Longname" of the search window opens the view's long-name picker.
    void UseLongNamePicker(TFilterName_Form *picker);

    int MarkCount() const { return m_engine.markCount(); }
    int MessageCount() const { return m_engine.messageCount(); }
    int CurrentMessage() const { return m_engine.currentMessage(); }

    // The search window starts where the view's focus is.
    void searchWindowShown();

signals:
    // A step put the focus on a row as a click on the tree would: the tool windows follow it.
    void treeClickRequested();

private:
    void resetAfterLoad();
    void focusFound(const TreeRow &row, bool centred);
    void actAsTreeClick();
    void showBeside(QWidget *window, bool &placed);
    // Tells the view whether any row is marked: its mark commands follow.
    void marksChanged();
    void information(QWidget *over, const QString &text);
    QAction *markCommand(const char *name) const;

    TXmlView_Frame &m_view;
    ResultSearch m_engine;
    QPointer<TSearch_Form> m_searchForm;
    QPointer<TGoTo_Form> m_goToForm;
    bool m_searchPlaced = false;
    bool m_goToPlaced = false;
};

} // namespace xmlview
