// QorProfileManagerReactor.cpp - profile events to the target window.
#include "QorProfileManagerReactor.h"

QorProfileManagerReactor::QorProfileManagerReactor()
{
  kyedProfileManager()->addReactor(this);
}

QorProfileManagerReactor::~QorProfileManagerReactor()
{
  kyedProfileManager()->removeReactor(this);
}

QorProfileEventTarget* QorProfileManagerReactor::setTarget(QorProfileEventTarget* target)
{
  if (target)
    mTarget = target;
  return target;
}

void QorProfileManagerReactor::tell(int event, const char* profile) const
{
  if (mTarget)
    mTarget->onProfileEvent(event, profile);
}
