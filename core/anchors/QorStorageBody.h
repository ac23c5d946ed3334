// QorStorageBody.h - the body kind of stored graphics: a modeller body that
// the body cache shares between objects of one kind and size.
#pragma once
#include <memory>

#include "FormixBody.h"
#include "QorGraphicsStorage.h"

class QorStorageBody : public QorGraphicsStorage {
public:
  QorStorageBody() = default;
  explicit QorStorageBody(std::unique_ptr<Formix::Body> body) : mBody(std::move(body)) {}

  /// Takes the body over, deleting the one held before.
  void setBody(std::unique_ptr<Formix::Body> body) { mBody = std::move(body); }
  /// Null when none is held.
  const Formix::Body* body() const { return mBody.get(); }
  /// A copy with a copy of the body.
  KyRxObject* clone() const override;
  /// The stored item as a body, or null when it is another kind.
  static const QorStorageBody* cast(const QorGraphicsStorage* storage)
  {
    return dynamic_cast<const QorStorageBody*>(storage);
  }

private:
  std::unique_ptr<Formix::Body> mBody;
};
