#pragma once
// Base of the windowed owner-drawn controls, which can serve as a handle that drags the control,
// its parent or its window about; and the timed luminance fade that hover effects use.
#include "components/gengraf.h"
#include "components/propertyobject.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

enum THitTest { htNone, htSelf, htParent, htForm };

class TOwnControl : public QWidget
{
    Q_OBJECT
public:
    explicit TOwnControl(QWidget *parent = nullptr);

    THitTest HitTest() const { return m_hitTest; }
    void SetHitTest(THitTest Value) { m_hitTest = Value; }

    // Shown as plain text.
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Value);

signals:
    void mouseEntered(TOwnControl *Sender);
    void mouseLeft(TOwnControl *Sender);
    void mouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Pos);
    void mouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Pos);
    void mouseMoved(Qt::KeyboardModifiers Modifiers, QPoint Pos);
    void clicked();

protected:
    // Left press and release; descendants add their state logic around these.
    virtual void WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers);
    virtual void WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *dragTarget();
    void dragBy(QPointF GlobalPos);

    THitTest m_hitTest = htNone;
    bool m_pressed = false;       // left press under a hit-test mode, before the first move
    bool m_dragging = false;      // moving the target by hand, until the release
    bool m_clickTracking = false; // a plain left press that a release inside completes to a click
    QPointF m_lastGlobal;
    QString m_hint;
};

// Receiver of the colours of a light effect: Color is a plain RGB value, TargetCode tells the
// receiver's effects apart.
class TLightColorReceiver
{
public:
    virtual void WMLightColor(TColor Color, std::int32_t TargetCode) = 0;

protected:
    ~TLightColorReceiver() = default;
};

// Steps the luminance from a start colour towards a base colour (or beyond it by an amount)
// on a timer and hands every colour to its target at once.
class TLightEffectCtrl : public QObject, public PropertyObject
{
    Q_OBJECT
public:
    explicit TLightEffectCtrl(QObject *parent = nullptr);

    // Target is the object that receives the colours; it must be a TLightColorReceiver and may
    // go away while the effect runs.
    void Start(TColor StartColour, TColor BaseColour, int Interval, QObject *Target, bool Brighten,
               std::int32_t Amount, std::int32_t StepWidth);
    void Stop();
    virtual void Step();

    bool IsRunning() const { return m_timer.isActive(); }
    bool IsPaused() const { return m_paused; }
    std::int32_t TargetCode() const { return m_targetCode; }
    void SetTargetCode(std::int32_t Value) { m_targetCode = Value; }

    std::int32_t leLuminance() const { return m_leLuminance; }
    std::int32_t leLumStepWidth() const { return m_leLumStepWidth; }
    bool leOn() const { return m_leOn; }
    std::int32_t leTimer() const { return m_leTimer; }
    void SetleOn(bool Value);
    void SetleTimer(std::int32_t Value);
    void SetleLuminance(std::int32_t Value);
    void SetleLumStepWidth(std::int32_t Value);

private:
    THLSColor m_start;
    THLSColor m_base;
    std::int32_t m_position = 0;
    std::int32_t m_range = 0;
    std::int32_t m_amount = 0;
    std::int32_t m_step = 0;
    bool m_brighten = false;
    QPointer<QObject> m_target;
    std::int32_t m_leLuminance = 0;
    std::int32_t m_leLumStepWidth = 0;
    bool m_leOn = false;
    std::int32_t m_leTimer = 0;
    std::int32_t m_targetCode = 0;
    bool m_paused = false;
    // One timer for the object's life: an effect that has ended leaves it stopped.
    QTimer m_timer;
};
