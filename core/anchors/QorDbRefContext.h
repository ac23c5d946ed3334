// QorDbRefContext.h - the reference contexts of clone, insert and write-block
// operations, their process-wide stack, and the connection-graph manager.
#pragma once
#include <memory>
#include <vector>

/// What operation references are followed in; `kind` tells it.
class QorDbRefContext {
public:
  virtual ~QorDbRefContext() = default;
  virtual int kind() const = 0;
};

/// The context in force when no operation pushed one.
class QorDbRefNullContext : public QorDbRefContext {
public:
  int kind() const override { return 1; }
};

/// Owns the contexts pushed on it and its null context.
class QorDbRefContextStack {
public:
  /// A null context is ignored.
  void push(std::unique_ptr<QorDbRefContext> context);
  /// Takes the top off: deleted (and null answered) with `deleteIt`, else
  /// handed to the caller; null on an empty stack.
  std::unique_ptr<QorDbRefContext> pop(bool deleteIt);
  /// The top context, or the null context when the stack is empty.
  QorDbRefContext* top();
  std::size_t size() const { return mContexts.size(); }

private:
  std::vector<std::unique_ptr<QorDbRefContext>> mContexts;
  QorDbRefNullContext mNullContext;
};

/// Connection-graph manager of one drawing; owned by the drawing's data packet.
class QorCgGraphMgr {};
