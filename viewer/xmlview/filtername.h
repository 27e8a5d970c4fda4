#pragma once
// "Parameter Longnames": the result's parameter names as a tree of their dotted segments, so a
// full name can be picked instead of typed.
#include "longnametree.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace xmlview {

class TFilterName_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TFilterName_Form(QWidget *parent = nullptr);

    // Where the names come from; asked when the dialog is shown and its tree is out of date.
    std::function<QStringList()> NameList;
    // The view's result has changed: the next showing builds the tree anew.
    void MarkTreeOutOfDate() { m_treeBuilt = false; }
    bool TreeBuilt() const { return m_treeBuilt; }

    // The picked full name; empty after "Cancel" or with no node focused.
    const QString &Result() const { return m_result; }

    QTreeWidget *tree() const { return VST; }
    QLineEdit *longnameEdit() const { return Longname_Edit; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildTree();
    QString FocusedName() const;
    void OkClick();

    QTreeWidget *VST;
    QLineEdit *Longname_Edit;
    QWidget *m_editPanel;
    QWidget *m_buttonPanel;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    LongNameTree m_names;
    QString m_result;
    bool m_treeBuilt = false;
};

} // namespace xmlview
