#pragma once

#include <QString>

// Runs a call that must throw E and gives its message.
template <typename E, typename F>
QString MessageOf(F call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}
