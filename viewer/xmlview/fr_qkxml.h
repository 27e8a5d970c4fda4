#pragma once
// The file viewer's XML view: hosts one XML result view, with buttons that expand and collapse
// the whole tree and a search over the tree's rows through the search box.
#include "treesearch.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace xmlview {

class TFltSearch_Form;
class TXmlView_Frame;

class TXmlFile_Frame : public QWidget
{
    Q_OBJECT

public:
    // A load expands the whole tree only up to this many rows: beyond it the view would hold an
    // item of every field of every message. A larger file shows its top rows expanded one level
    // when there are few of them (the root and its messages), else its messages collapsed.
    static constexpr std::size_t autoExpandRowLimit = 200000;
    static constexpr int autoExpandTopRowLimit = 1000;

    // DataFolder holds the view's "xmlview.ini" and the search history; empty: the folder that
    // CreateXmlView is given.
    explicit TXmlFile_Frame(QWidget *parent = nullptr, QString dataFolder = {});
    ~TXmlFile_Frame() override;

    void CreateXmlView(const QString &folder);
    void CloseXmlView();
    // Sets the view up for the file viewer, loads the file and expands the tree.
    bool ShowFile(const QString &fileName);
    // The search box the main window made; without one the frame makes its own.
    void setSearchBox(TFltSearch_Form *searchBox);
    TFltSearch_Form *searchBox() const;

    void Expand_TBClick();
    void Collapse_TBClick();
    void Find_TBClick();
    // One search step with the search box's settings; false and "not found" when nothing matched.
    bool SearchXmlTree();

    TXmlView_Frame *xmlView() const;
    QToolButton *Expand_TB = nullptr;
    QToolButton *Collapse_TB = nullptr;
    QToolButton *Find_TB = nullptr;

private:
    QPointer<TXmlView_Frame> m_view;
    QPointer<TFltSearch_Form> m_searchBox;
    QString m_folder;
    QString m_dataFolder;
};

} // namespace xmlview
