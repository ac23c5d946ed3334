// QorMsgObject.h - the receiver through which code outside the drawing's
// objects (in-place editors, dialogs) hears the relation graph's messages.
#pragma once

class KyDbObject;

/// Registered with the relation graph for one object or one class; the graph
/// never owns it, so a receiver must unregister before it goes.
class QorMsgObject {
public:
  /// Message kinds: 1 modified, 2 erased, 3 unerased; 5 when an object of a
  /// watched class first enters the graph.
  enum Kind : int { kModified = 1, kErased = 2, kUnErased = 3, kCopied = 4, kNewObject = 5 };

  QorMsgObject() = default;
  QorMsgObject(const QorMsgObject&) = delete;
  QorMsgObject& operator=(const QorMsgObject&) = delete;
  virtual ~QorMsgObject() = default;

  /// Does nothing in the base.
  virtual void message(const KyDbObject* /*object*/, int /*messageKind*/) {}
};
