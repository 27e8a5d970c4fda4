// Types through XTest into this program's own focused line edit and checks what arrives.
#include "platform/keysim.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint16_t kShift = 0x10;

struct PressedKey
{
    int qtKey;
    quint32 keySym;
    bool operator==(const PressedKey &) const = default;
};

// Records the key presses that reach the line edit, with the key's X11 symbol.
class KeyRecorder : public QObject
{
public:
    std::vector<PressedKey> pressed;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            pressed.push_back({key->key(), key->nativeVirtualKey()});
        }
        return false;
    }
};

class KeySimX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sink = platform::createX11KeyEventSink();
        ASSERT_NE(m_sink, nullptr) << "needs an X11 display with XTest";
        m_edit.installEventFilter(&m_recorder);
        m_edit.show();
        m_edit.activateWindow();
        m_edit.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_edit));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_edit.hasFocus(); }));
    }

    void tap(std::uint16_t virtualKey, bool extended = false)
    {
        EXPECT_TRUE(m_sink->keyEvent(virtualKey, true, extended)) << virtualKey;
        EXPECT_TRUE(m_sink->keyEvent(virtualKey, false, extended)) << virtualKey;
    }

    bool awaitPresses(std::size_t count)
    {
        return QTest::qWaitFor([&] { return m_recorder.pressed.size() >= count; });
    }

    std::unique_ptr<platform::KeyEventSink> m_sink;
    QLineEdit m_edit;
    KeyRecorder m_recorder;
};

TEST_F(KeySimX11Test, TypesTextWithShift)
{
    m_sink->keyEvent(kShift, true, false);
    tap('A');
    m_sink->keyEvent(kShift, false, false);
    for (std::uint16_t key : {std::uint16_t('B'), std::uint16_t('1'), std::uint16_t(0x20), std::uint16_t(0xBD),
                              std::uint16_t('X'), std::uint16_t(0x08)})
        tap(key);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_edit.text() == "Ab1 -"; })) << m_edit.text().toStdString();
}

TEST_F(KeySimX11Test, ExtendedFlagPicksTheVariant)
{
    const struct
    {
        std::uint16_t virtualKey;
        bool extended;
        PressedKey expected;
    } cases[] = {
        {0x0D, false, {Qt::Key_Return, XK_Return}},  {0x0D, true, {Qt::Key_Enter, XK_KP_Enter}},
        {0x11, false, {Qt::Key_Control, XK_Control_L}}, {0x11, true, {Qt::Key_Control, XK_Control_R}},
        {0x12, false, {Qt::Key_Alt, XK_Alt_L}},       {0x24, true, {Qt::Key_Home, XK_Home}},
        {0x24, false, {Qt::Key_Home, XK_KP_Home}},    {0x2E, true, {Qt::Key_Delete, XK_Delete}},
        {0x25, true, {Qt::Key_Left, XK_Left}},        {0x70, false, {Qt::Key_F1, XK_F1}},
        {0x1B, false, {Qt::Key_Escape, XK_Escape}},   {0x6B, false, {Qt::Key_Plus, XK_KP_Add}},
    };
    std::vector<PressedKey> expected;
    for (const auto &c : cases) {
        tap(c.virtualKey, c.extended);
        expected.push_back(c.expected);
    }
    ASSERT_TRUE(awaitPresses(expected.size()));
    EXPECT_EQ(m_recorder.pressed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size() && i < m_recorder.pressed.size(); ++i) {
        EXPECT_EQ(m_recorder.pressed[i].qtKey, expected[i].qtKey) << i;
        EXPECT_EQ(m_recorder.pressed[i].keySym, expected[i].keySym) << i;
    }
}

TEST_F(KeySimX11Test, KeysWithoutAnEquivalentAreRefused)
{
    for (std::uint16_t key : {0x00, 0x07, 0x5B, 0xFF, 0x1234})
        EXPECT_FALSE(m_sink->keyEvent(key, true, false)) << key;
}

} // namespace
