#pragma once
// The image view: the picture centred, shrunk to fit with its aspect kept when it is larger than
// the view, and its size in pixels below it.
#include <QFrame>
#include <QImage>

class TBevelLabel;

namespace pagelyn {

// The picture control: centres the picture; stretched, it scales it to fit, keeping its aspect.
class TPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit TPictureView(QWidget *parent = nullptr);
    void SetPicture(const QImage &Picture);
    const QImage &Picture() const { return m_picture; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool Value);
    // Where the picture is painted, in the control's coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};

} // namespace pagelyn

class TQK_Image_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TQK_Image_Frame(QWidget *parent = nullptr);

    pagelyn::TPictureView *Image1;
    QWidget *Info_Panel;
    TBevelLabel *H_Label;
    TBevelLabel *W_Label;
};
