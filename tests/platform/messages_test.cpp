#include "platform/messages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

namespace {

using Received = std::tuple<std::uint32_t, std::uintptr_t, std::intptr_t>;

class MessageReceiver : public QObject
{
public:
    std::vector<Received> received;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != platform::WindowMessageEvent::eventType())
            return QObject::event(event);
        const auto *message = static_cast<platform::WindowMessageEvent *>(event);
        received.emplace_back(message->message(), message->wParam(), message->lParam());
        return true;
    }
};

TEST(PostMessage, ArrivesLaterWithItsNumberAndParametersInOrder)
{
    int argc = 1;
    char name[] = "messages_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    MessageReceiver receiver;

    EXPECT_TRUE(platform::PostMessage(&receiver, 0xA500, 42, -1));
    EXPECT_TRUE(platform::PostMessage(&receiver, 0xA501, std::numeric_limits<std::uintptr_t>::max(),
                                      std::numeric_limits<std::intptr_t>::min()));
    EXPECT_TRUE(platform::PostMessage(&receiver, 0xA550));
    EXPECT_TRUE(receiver.received.empty()) << "a posted message is not delivered while it is posted";

    QCoreApplication::processEvents();
    const std::vector<Received> expected = {
        {0xA500, 42, -1},
        {0xA501, std::numeric_limits<std::uintptr_t>::max(), std::numeric_limits<std::intptr_t>::min()},
        {0xA550, 0, 0},
    };
    EXPECT_EQ(receiver.received, expected);
}

TEST(PostMessage, WithoutATargetNothingIsPosted)
{
    EXPECT_FALSE(platform::PostMessage(nullptr, 0xA500, 1, 2));
}

} // namespace
