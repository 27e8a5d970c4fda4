#pragma once
// The item model of the XML result view: a ResultTree shown as a multi-column tree, the fields of
// a message built when the message is first expanded.
#include "components/treemodel/lazytreemodel.h"
#include "resulttree.h"
#include "rowmarks.h"

#include <QColor>
#include <QIcon>

#include <functional>
#include <vector>

namespace xmlview {

class ResultTreeModel : public LazyTreeModel
{
    Q_OBJECT

public:
    // The index of the node image a row shows (0 open branch, 1 closed branch, 2 attribute), -1 none.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    // Whether a search marked the row; the tree paints marked rows on a background of their own.
    static constexpr int MarkedRole = Qt::UserRole + 2;

    explicit ResultTreeModel(QObject *parent = nullptr);

    ResultTree &tree() { return m_tree; }
    const ResultTree &tree() const { return m_tree; }

    // Loads a file in place of what the model shows; on failure the model is empty.
    bool load(const QString &fileName, const BuildOptions &options, LoadError *error = nullptr);
    void clear();
    // Builds the fields of every message not hidden; the view then shows them.
    bool populateAllMessages();

    TreeRow rowAt(const QModelIndex &index) const;
    QModelIndex indexOf(const TreeRow &row, int column = 0) const;

    // The deepest level a tree view is given to expand: its layout recurses once per expanded
    // level, so a result nested a hundred thousand levels would take the stack down. Rows below
    // it are shown through their ancestor at that level.
    static constexpr int MaxShownDepth = 1000;
    // 0 for a top-level row.
    int depthOf(const QModelIndex &index) const;
    // The index of Row, or of its ancestor at MaxShownDepth when it lies deeper.
    QModelIndex shownIndexOf(const TreeRow &row, int column = 0) const;
    QModelIndex messageIndex(int message) const { return index(message, 0); }

    // Messages a filter hides; the search steps over them.
    void setMessageHidden(int message, bool hidden);
    bool isMessageHidden(int message) const;
    const std::vector<bool> &hiddenMessages() const { return m_hidden; }

    // The rows a search marked (MarkedRole). A load starts without.
    RowMarks &marks() { return m_marks; }
    const RowMarks &marks() const { return m_marks; }

    void setImagesShown(bool shown);
    void setImages(const QList<QIcon> &images) { m_images = images; }
    void setExpandedTest(std::function<bool(const QModelIndex &)> isExpanded) { m_isExpanded = std::move(isExpanded); }
    // Whether a message's fields could not all be read ("pos" without a number).
    bool lastPopulateSound() const { return m_lastPopulateSound; }

    int columnCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Another document (or none) took the place of the shown one; a model reset alone can also
    // mean that the fields of the messages were built.
    void documentReplaced();

protected:
    int topLevelCount() const override;
    quintptr topLevelId(int row) const override;
    int shownChildCount(quintptr id) const override;
    std::optional<quintptr> childId(quintptr id, int row) const override;
    QModelIndex parentIndex(quintptr id) const override;
    bool mayHaveChildren(quintptr id) const override;

private:
    static quintptr idOf(const TreeRow &row);
    static TreeRow rowOf(quintptr id);
    QVariant foreground(const TreeRow &row, int column) const;

    ResultTree m_tree;
    std::vector<bool> m_hidden;
    RowMarks m_marks;
    bool m_imagesShown = true;
    QList<QIcon> m_images;
    std::function<bool(const QModelIndex &)> m_isExpanded;
    bool m_lastPopulateSound = true;
};

} // namespace xmlview
