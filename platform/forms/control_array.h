// A control array: elements of one control type that share a name and are told
// apart by Index. The array's events carry the index of the element that raised
// them. Elements are made by Load and live until Unload or the array's end.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/forms/event.h"

class QWidget;

namespace brisko::forms {

template <typename T>
class ControlArray {
 public:
  ControlArray(QWidget* parent, std::string name) : parent_(parent), name_(std::move(name)) {}
  // With the elements first..last loaded.
  ControlArray(QWidget* parent, std::string name, int first, int last)
      : ControlArray(parent, std::move(name)) {
    for (int i = first; i <= last; ++i) Load(i);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Makes element `index` (its objectName "Name(index)"); `extra` goes to T's
  // constructor after parent, name and index. std::invalid_argument when the
  // element exists.
  template <typename... Extra>
  T& Load(int index, Extra&&... extra) {
    return LoadIn(parent_, index, std::forward<Extra>(extra)...);
  }
  // The same, with the element in another container of the screen (a frame's hWnd()).
  template <typename... Extra>
  T& LoadIn(QWidget* container, int index, Extra&&... extra) {
    if (elements_.count(index)) {
      throw std::invalid_argument(name_ + "(" + std::to_string(index) + ") is already loaded");
    }
    auto element = std::make_unique<T>(container, name_, index, std::forward<Extra>(extra)...);
    wire(*element, index);
    return *(elements_[index] = std::move(element));
  }
  void Unload(int index) { elements_.erase(index); }

  bool Exists(int index) const { return elements_.count(index) != 0; }
  // std::out_of_range when the element is not loaded.
  T& operator()(int index) { return at(index); }
  T& operator[](int index) { return at(index); }
  T& at(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) {
      throw std::out_of_range(name_ + "(" + std::to_string(index) + ") is not loaded");
    }
    return *it->second;
  }
  int Count() const { return static_cast<int>(elements_.size()); }
  int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  const std::string& Name() const { return name_; }

  // Visits the loaded elements by rising index: f(index, element).
  template <typename F>
  void forEach(F&& f) {
    for (auto& [index, element] : elements_) f(index, *element);
  }

  Event<int> Click;
  Event<int> DblClick;
  Event<int> GotFocus;
  Event<int> LostFocus;
  Event<int> Change;
  Event<int> Scroll;
  Event<int> Timer;
  Event<int, int&, int> KeyDown;
  Event<int, int&> KeyPress;
  Event<int, int&, int> KeyUp;
  // index, button, shift, x, y
  Event<int, int, int, int, int> MouseDown;

 private:
  // Hooks each event the element type has to the array's, adding the index.
  void wire(T& e, int index) {
    if constexpr (requires { e.Click; }) e.Click = [this, index] { Click(index); };
    if constexpr (requires { e.DblClick; }) e.DblClick = [this, index] { DblClick(index); };
    if constexpr (requires { e.GotFocus; }) e.GotFocus = [this, index] { GotFocus(index); };
    if constexpr (requires { e.LostFocus; }) e.LostFocus = [this, index] { LostFocus(index); };
    if constexpr (requires { e.Change; }) e.Change = [this, index] { Change(index); };
    if constexpr (requires { e.Scroll; }) e.Scroll = [this, index] { Scroll(index); };
    if constexpr (requires { e.Timer; }) e.Timer = [this, index] { Timer(index); };
    if constexpr (requires { e.KeyDown; }) {
      e.KeyDown = [this, index](int& keyCode, int shift) { KeyDown(index, keyCode, shift); };
    }
    if constexpr (requires { e.KeyPress; }) {
      e.KeyPress = [this, index](int& keyAscii) { KeyPress(index, keyAscii); };
    }
    if constexpr (requires { e.KeyUp; }) {
      e.KeyUp = [this, index](int& keyCode, int shift) { KeyUp(index, keyCode, shift); };
    }
    if constexpr (requires { e.MouseDown; }) {
      e.MouseDown = [this, index](int button, int shift, int x, int y) { MouseDown(index, button, shift, x, y); };
    }
  }

  QWidget* parent_;
  std::string name_;
  std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace brisko::forms
