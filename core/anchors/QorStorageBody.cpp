// QorStorageBody.cpp - the stored body's copy.
#include "QorStorageBody.h"

KyRxObject* QorStorageBody::clone() const
{
  return new QorStorageBody(mBody ? std::make_unique<Formix::Body>(*mBody) : nullptr);
}
