// QorSparseValue.h - a value kept on the heap only while it differs from its
// default, so that a wall whose lists and cut lines are empty holds a
// pointer for each instead of the list itself.
#pragma once
#include <memory>
#include <utility>

/// Holds a T by value; while the value equals T() nothing is allocated.
/// Copies are deep and compare by value.
template <class T> class QorSparseValue {
public:
  QorSparseValue() = default;
  QorSparseValue(const QorSparseValue& other) { keep(other.get()); }
  QorSparseValue& operator=(const QorSparseValue& other)
  {
    if (this != &other)
      keep(other.get());
    return *this;
  }
  QorSparseValue(QorSparseValue&&) noexcept = default;
  QorSparseValue& operator=(QorSparseValue&&) noexcept = default;

  const T& get() const { return mValue ? *mValue : none(); }
  /// True while the value is T(), with no comparison.
  bool isDefault() const { return !mValue; }
  /// Null while the value is the default; what it points to may be changed
  /// in place as long as it does not become the default.
  T* held() { return mValue.get(); }
  /// Applies `apply` to the value; a default value is worked on aside and
  /// kept only when it changed, a value back at its default is dropped.
  template <class Apply> decltype(auto) edit(Apply&& apply)
  {
    if (!mValue) {
      T aside{};
      Settle settle{*this, aside};
      return apply(aside);
    }
    Settle settle{*this, *mValue};
    return apply(*mValue);
  }

  /// Shows the value to `apply`, which must leave it as it is (a writer):
  /// a default value is shown as a default made aside, and nothing settles.
  template <class Apply> decltype(auto) show(Apply&& apply)
  {
    if (mValue)
      return apply(*mValue);
    T aside{};
    return apply(aside);
  }

  bool operator==(const QorSparseValue& other) const { return get() == other.get(); }

private:
  /// Keeps or drops the edited value when the edit returns.
  struct Settle {
    QorSparseValue& owner;
    T& value;
    ~Settle()
    {
      if (value == none())
        owner.mValue.reset();
      else if (!owner.mValue)
        owner.mValue = std::make_unique<T>(std::move(value));
    }
  };
  void keep(const T& value) { mValue = value == none() ? nullptr : std::make_unique<T>(value); }
  static const T& none()
  {
    static const T value{};
    return value;
  }

  std::unique_ptr<T> mValue;
};
