// QorPvkPart.cpp - what a part holds of the geometry shown in it, and who
// gives it up when.
#include "QorPvkPart.h"

#include "QorStreamKymo.h"

void QorPvkGeometry::dispose()
{
  if (mData)
    mData->release();
  mData = nullptr;
  PVK_Geometry_Entity::dispose();
}

int QorPvkGeometry::render(PVK_Renderer& renderer)
{
  return mData ? renderer.drawData(*mData) : 0;
}

QorPvkPart::QorPvkPart()
{
  if (PVK_Toolkit* toolkit = PVK_Toolkit::instance())
    toolkit->registerPart(this);
}

QorPvkPart::QorPvkPart(std::unique_ptr<QorStreamKymo> stream, int shadeMode) : QorPvkPart()
{
  mStream = std::move(stream);
  if (mStream)
    mStream->pushShadeMode(shadeMode);
}

QorPvkPart::~QorPvkPart()
{
  if (PVK_Toolkit* toolkit = PVK_Toolkit::instance())
    toolkit->unregisterPart(this);
}

void QorPvkPart::dispose()
{
  clearGeometries();
  PVK_Part::dispose();
}

template <class T> PVK_Item<T*>* QorPvkPart::itemOf(const PVK_List<T*>& list, const T* entity)
{
  for (PVK_Item<T*>* item = list.first(); item; item = PVK_List<T*>::next(item))
    if (item->value() == entity)
      return item;
  return nullptr;
}

int QorPvkPart::addGeometry(QorPvkGeometry* geometry)
{
  if (!geometry || itemOf(mGeometries, geometry))
    return 0;
  mGeometries.append(geometry);
  mCleared = false;
  return addChild(geometry);
}

void QorPvkPart::removeGeometry(QorPvkGeometry* geometry)
{
  PVK_Item<QorPvkGeometry*>* item = geometry ? itemOf(mGeometries, geometry) : nullptr;
  if (!item)
    return;
  mGeometries.unlink(item);
  removeChild(geometry);
}

int QorPvkPart::addTransientGeometry(QorPvkTransientGeometry* geometry)
{
  if (!geometry || itemOf(mTransients, geometry))
    return 0;
  mTransients.append(geometry);
  mCleared = false;
  return addChild(geometry);
}

void QorPvkPart::removeTransientGeometry(QorPvkTransientGeometry* geometry)
{
  PVK_Item<QorPvkTransientGeometry*>* item = geometry ? itemOf(mTransients, geometry) : nullptr;
  if (!item)
    return;
  mTransients.unlink(item);
  removeChild(geometry);
}

void QorPvkPart::clearGeometries()
{
  while (PVK_Item<QorPvkGeometry*>* item = mGeometries.first()) {
    QorPvkGeometry* geometry = item->value();
    mGeometries.unlink(item);
    removeChild(geometry);
    geometry->release();
  }
  mCleared = true;
}

void QorPvkPart::updateGeometries()
{
  for (auto* item = mTransients.first(); item; item = mTransients.next(item))
    updateEntity(item->value());
  for (auto* item = mGeometries.first(); item; item = mGeometries.next(item))
    updateEntity(item->value());
}

void QorPvkPart::flagGeometries()
{
  for (auto* item = mGeometries.first(); item; item = mGeometries.next(item))
    setEntityFlag(item->value(), true);
  for (auto* item = mTransients.first(); item; item = mTransients.next(item))
    setEntityFlag(item->value(), false);
}

void QorPvkPart::setViewDirection(const KyGeVector3d& direction)
{
  if (!mStream)
    return;
  mStream->popViewDirection();
  mStream->pushViewDirection(direction);
}
