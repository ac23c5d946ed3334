// QorGsDrawable.cpp - a viewer's drawable in its view, and its extents.
#include "QorGsDrawable.h"

#include "KyDbHostApplicationServices.h"
#include "KyGsManager.h"

void QorGsDrawable::addToView()
{
  if (!mView)
    return;
  mView->add(this, mModel);
  mView->update();
}

void QorGsDrawable::eraseFromView()
{
  if (!mView)
    return;
  mView->erase(this);
  mView->update();
}

bool QorGsDrawable::getExtents(KyDbExtents& extents) const
{
  if (mExtentsValid)
    extents = mExtents;
  return mExtentsValid;
}

bool QorGsDrawable::computeExtents(const KyGeVector3d&, bool)
{
  mExtentsValid = true;
  return true;
}

void QorGsDrawable::resetExtents()
{
  mExtentsValid = false;
  mExtents = KyDbExtents();
}

void QorGsDrawable::addExtents(const KyDbExtents& box, bool recompute)
{
  if (recompute)
    resetExtents();
  if (mExtents.isEmpty())
    mExtents = box;
  else
    mExtents.addExt(box);
  mExtentsValid = true;
}

void QorGsDrawable::setDatabase(KyDbDatabase* database)
{
  if (database)
    mDatabase = database;
}

KyDbDatabase* QorGsDrawable::database() const
{
  return mDatabase ? mDatabase : hostApplicationServices()->workingDatabase();
}
