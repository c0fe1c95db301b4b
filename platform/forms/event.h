// An event of a form or control: a handler the screen assigns, called with the
// event's arguments. Raising an event without a handler does nothing.
#pragma once

#include <functional>
#include <utility>

namespace brisko::forms {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event& operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  void operator()(Args... args) const {
    if (handler_) handler_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

 private:
  Handler handler_;
};

}  // namespace brisko::forms
