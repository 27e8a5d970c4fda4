#pragma once
// What the four selector frames share: a bevel label with the chosen item's name ("none" when
// nothing is chosen) and a flat button that opens the matching list as a chooser. A frame holds
// the chosen item's id and looks the entry up each time it is read, so a deleted entry simply
// reads as none.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QToolButton;
class TBevelLabel;

class TSelectorFrame : public QWidget
{
    Q_OBJECT
public:
    TBevelLabel *Label;
    QToolButton *Button;

    // Enabled or disabled, with the label fill $F0FCFF or $EAEAEA.
    void SetSelected(bool On);
    QString LabelText() const;
    // Narrows or widens the label to Width for a window with less room; the button follows it.
    void SetLabelWidth(int Width);
    // Replaces the button's own chooser (a window that chooses and then does more); empty
    // restores it.
    std::function<void()> ButtonHandler;

signals:
    // The chosen item changed through the button.
    void itemChosen();

protected:
    TSelectorFrame(const char *Name, const char *LabelName, const char *ButtonName, const QString &Hint,
                   QWidget *parent);
    void setLabel(const QString &Text);
    // Frame height := label height + 2, width := button right + 2.
    void fitSize();
    virtual void choose() = 0;
};

// A selector of one list entry by its idx: the profile, processor and result viewer selectors.
class TEntrySelectorFrame : public TSelectorFrame
{
    Q_OBJECT
public:
    void SetSizeAndItem(std::int32_t Idx);
    // Shows the entry of Idx, or "none" and nothing chosen when the list has none.
    void ShowItem(std::int32_t Idx);
    // The chosen entry's idx when it still exists.
    std::optional<std::int32_t> SelectedIdx() const;
    // SelectedIdx, or Fallback for none.
    std::int32_t SelectedIdxOr(std::int32_t Fallback) const { return SelectedIdx().value_or(Fallback); }

protected:
    using TSelectorFrame::TSelectorFrame;
    // The name of the entry of Idx; none when the list has no such entry.
    virtual std::optional<QString> nameOf(std::int32_t Idx) const = 0;
    // Runs the chooser with the current choice; what it hands back.
    virtual std::optional<std::int32_t> runChooser(std::optional<std::int32_t> Current) = 0;
    void choose() override;

private:
    std::optional<std::int32_t> m_idx;
};
