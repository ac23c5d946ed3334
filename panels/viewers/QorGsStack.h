// QorGsStack.h - the unbounded stacks of the embedded viewer: its undo and
// redo views and its pending click actions. Items are doubly linked nodes,
// each carrying one value.
#pragma once
#include <cstddef>

/// The common base of the stack's parts.
class QorGs_Object {
public:
  virtual ~QorGs_Object() = default;
};

/// A node between two others; free while both links are null.
class QorGs_Link : public virtual QorGs_Object {
public:
  /// Links the free node `node` before (after) this one and gives it back;
  /// null, and nothing linked, when it is not free.
  QorGs_Link* insertBefore(QorGs_Link* node);
  QorGs_Link* insertAfter(QorGs_Link* node);
  /// Joins the neighbours and frees this node.
  void unlink();
  QorGs_Link* previous() const { return mPrevious; }
  QorGs_Link* next() const { return mNext; }
  bool isFree() const { return !mPrevious && !mNext; }

private:
  QorGs_Link* mPrevious = nullptr;
  QorGs_Link* mNext = nullptr;
};

/// A node carrying one value.
template <class T> class QorGs_Item : public QorGs_Link {
public:
  explicit QorGs_Item(const T& value) : mValue(value) {}
  const T& value() const { return mValue; }

private:
  T mValue;
};

/// Values pushed and popped at the top; popping or reading an empty stack
/// gives the value type's default. No depth limit.
template <class T> class QorGs_Stack : public virtual QorGs_Object {
public:
  QorGs_Stack() = default;
  ~QorGs_Stack() override { clear(); }
  QorGs_Stack(const QorGs_Stack&) = delete;
  QorGs_Stack& operator=(const QorGs_Stack&) = delete;

  void push(const T& value)
  {
    auto* item = new QorGs_Item<T>(value);
    if (mTop)
      mTop->insertAfter(item);
    mTop = item;
    ++mCount;
  }
  T pop()
  {
    if (!mTop)
      return T();
    QorGs_Item<T>* old = mTop;
    mTop = static_cast<QorGs_Item<T>*>(old->previous());
    const T value = old->value();
    old->unlink();
    delete old;
    --mCount;
    return value;
  }
  T top() const { return mTop ? mTop->value() : T(); }
  void clear()
  {
    while (mTop)
      pop();
  }
  std::size_t count() const { return mCount; }
  bool isEmpty() const { return mCount == 0; }

private:
  std::size_t mCount = 0;
  QorGs_Item<T>* mTop = nullptr;
};
