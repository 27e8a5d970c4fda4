#pragma once
// What the chooser windows of the plug-in lists share: a list frame filling the window above a
// bar with Help, OK and Cancel. The caller sets the selection, shows the window modally and
// reads the selection back, whichever button closed it: the row the user left focused.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>

class QPushButton;
class QToolButton;
class TPluginListFrame;

class TListChooserForm : public QDialog
{
    Q_OBJECT
public:
    // Edit and Delete of the list on or off.
    void SetEditable(bool Value);
    bool Editable() const { return m_editable; }

    QWidget *Bottom_Panel;
    QToolButton *Help_TB;
    QPushButton *OK_BitBtn, *Cancel_BitBtn;

protected:
    // Placement: the registry name of the window's size ("" keeps none); FixedWidth > 0 holds
    // the width.
    TListChooserForm(TPluginListFrame *Frame, const QString &Caption, QString Placement, int FixedWidth,
                     const QString &HelpTopic, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;
    // Hands the selection to the frame before ShowList, and takes it back after CloseList.
    virtual void toFrame() = 0;
    virtual void fromFrame() = 0;

    TPluginListFrame *m_frame;

private:
    QString m_placement;
    bool m_editable = true;
};

class TEntryListFrame;

// A chooser of one entry by its idx (processors, profiles, result viewers).
class TEntryChooserForm : public TListChooserForm
{
    Q_OBJECT
public:
    std::optional<std::int32_t> Selected;
    // Shows the window as a chooser without editing, focused on Current; the focused entry then.
    std::optional<std::int32_t> Choose(std::optional<std::int32_t> Current);

protected:
    TEntryChooserForm(TEntryListFrame *Frame, const QString &Caption, QString Placement, int FixedWidth,
                      const QString &HelpTopic, QWidget *parent);
    void toFrame() override;
    void fromFrame() override;

private:
    TEntryListFrame *m_entryFrame;
};

// The one chooser of its kind: the one made at start-up, else one made now under Owner's window.
template<typename Form>
Form &ChooserInstance(QPointer<Form> &Global, QWidget *Owner)
{
    if (!Global)
        Global = new Form(Owner ? Owner->window() : nullptr);
    return *Global;
}
