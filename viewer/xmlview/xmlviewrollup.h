#pragma once
// Rolls the XML view up to its menu bar and down again on a right click into the bar's free area
// (the strip that stands for the view's caption).
#include <QObject>

class QMenuBar;
class QWidget;

namespace xmlview {

class XmlViewMainMenu;

class XmlViewRollUp : public QObject
{
    Q_OBJECT

public:
    static constexpr int viewMinimumHeight = 350;
    static constexpr int treeMinimumHeight = 100;

    XmlViewRollUp(QWidget *view, QWidget *tree, XmlViewMainMenu *menu);

    bool isRolledUp() const { return m_rolledUp; }
    void toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_view;
    QWidget *m_tree;
    XmlViewMainMenu *m_menu;
    int m_height = 0;
    bool m_rolledUp = false;
};

} // namespace xmlview
