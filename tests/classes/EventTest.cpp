/*
 * Checks how a TNotifyEvent behaves when its handler frees or replaces what holds it, and how
 * copies share one handler. Each test fires the event by calling it directly with a null sender.
 */
#include "platform/classes/Event.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

struct TSender {
    TNotifyEvent OnFire;
};

// A handler that frees the sender holding it still runs with its captures intact to the end.
TEST(Event, HandlerMayFreeItsSender) {
    auto* sender = new TSender;
    auto state = std::make_shared<int>(0);
    std::weak_ptr<int> watch = state;
    bool capturesAliveAfterFree = false;
    // Once state is moved in, the lambda holds the only strong reference, so watch expires only
    // when the handler itself is destroyed. The test expects that to happen after the call
    // returns, not at the delete.
    sender->OnFire = [sender, state = std::move(state), &watch, &capturesAliveAfterFree](TObject*) {
        delete sender;
        capturesAliveAfterFree = !watch.expired();
        ++*state;
    };
    sender->OnFire(nullptr);
    EXPECT_TRUE(capturesAliveAfterFree);
    EXPECT_TRUE(watch.expired());
}

TEST(Event, HandlerMayReplaceItself) {
    TSender sender;
    QString calls;
    sender.OnFire = [&](TObject*) {
        // The old body keeps running after this assignment and still appends 'a'.
        sender.OnFire = [&](TObject*) { calls += 'b'; };
        calls += 'a';
    };
    sender.OnFire(nullptr);
    sender.OnFire(nullptr);
    EXPECT_EQ(calls, "ab");
}

TEST(Event, CopiesCallTheSameHandlerAndClearingOneKeepsTheOther) {
    int calls = 0;
    TNotifyEvent first = [&calls](TObject*) { ++calls; };
    TNotifyEvent second = first;
    first.Clear();
    EXPECT_FALSE(first);
    first(nullptr);
    second(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(second.Method().Anonymous);
}

}  // namespace
