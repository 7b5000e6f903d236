#pragma once

// Event handlers: a receiver and one of its published methods (nameable, so a form text can
// store it), or an anonymous callable (which no form text stores).

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

class TObject;

struct TMethodInfo;

// The generic view of a handler that the by-name layer reads and writes.
struct TMethod {
    TObject* Data = nullptr;            // receiver of a published method
    const TMethodInfo* Info = nullptr;  // the published method, or null
    bool Anonymous = false;             // bound to a callable without a name

    bool Assigned() const { return Info != nullptr || Anonymous; }
};

template <class... Args>
class TEvent {
  public:
    using Callable = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(Callable fn) : FFn(Share(std::move(fn))) {}
    // Lets a lambda be assigned directly: control->OnClick = [](TObject*) { ... };
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TEvent> &&
             !std::is_same_v<std::decay_t<F>, Callable>) TEvent(F fn)
        : FFn(Share(Callable(std::move(fn)))) {}

    explicit operator bool() const { return static_cast<bool>(FFn); }
    // The handler stays alive for the call: it may free the sender that holds this event.
    void operator()(Args... args) const {
        if (const std::shared_ptr<const Callable> fn = FFn)
            (*fn)(args...);
    }

    // A published method of the receiver; the builder checks the signature.
    void BindPublished(TObject* receiver, const TMethodInfo* info, Callable fn) {
        FFn = Share(std::move(fn));
        FMethod = TMethod{receiver, info, false};
    }
    void Clear() { *this = TEvent(); }
    TMethod Method() const {
        if (!FFn)
            return {};
        if (FMethod.Info)
            return FMethod;
        return TMethod{nullptr, nullptr, true};
    }

  private:
    static std::shared_ptr<const Callable> Share(Callable fn) {
        if (!fn)
            return nullptr;
        return std::make_shared<const Callable>(std::move(fn));
    }

    std::shared_ptr<const Callable> FFn;
    TMethod FMethod;
};

using TNotifyEvent = TEvent<TObject*>;
