// QorPvkPart.cpp - what a part holds of the geometry shown in it, and who
// gives it up when.
#include "QorPvkPart.h"

#include "KyDbHostApplicationServices.h"
#include "QorStreamKymo.h"
#include "QorStreamPVK.h"

// Keeps account of the geometry shown in a part and of the references the part has to give up. A
// part registers with the toolkit when made, is filled through addGeometry and
// addTransientGeometry, and is emptied by clearGeometries, which dispose also runs. Both kinds sit
// in a Held, a list paired with a map, and are children of the part as well, so the two records
// must change together.
void QorPvkGeometry::dispose()
{
  if (mData)
    mData->release();
  // Cleared so that a later render draws nothing and a second dispose cannot release the data
  // twice.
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

QorPvkPart::QorPvkPart(int shadeMode)
    : QorPvkPart(std::make_unique<QorStreamPVK>(hostApplicationServices()->workingDatabase()),
                 shadeMode)
{
  // The cast holds because the constructor delegated to has just been handed a QorStreamPVK.
  static_cast<QorStreamPVK*>(mStream.get())->setOwnerPart(this);
}

QorPvkPart::~QorPvkPart()
{
  // The toolkit object may be gone before its last parts, so it is looked up again.
  if (PVK_Toolkit* toolkit = PVK_Toolkit::instance())
    toolkit->unregisterPart(this);
}

void QorPvkPart::dispose()
{
  clearGeometries();
  PVK_Part::dispose();
}

template <class T> bool QorPvkPart::Held<T>::add(T* entity)
{
  if (!entity || items.contains(entity))
    return false;
  // The map keeps the list item, which lets remove unlink it directly.
  items.emplace(entity, list.append(entity));
  return true;
}

template <class T> bool QorPvkPart::Held<T>::remove(const T* entity)
{
  const auto found = entity ? items.find(entity) : items.end();
  if (found == items.end())
    return false;
  // Unlinked before the erase, which would make found unusable.
  list.unlink(found->second);
  items.erase(found);
  return true;
}

int QorPvkPart::addGeometry(QorPvkGeometry* geometry)
{
  // A refused geometry leaves its reference with the caller, who still has to release it.
  if (!mGeometries.add(geometry))
    return 0;
  mCleared = false;
  return addChild(geometry);
}

void QorPvkPart::removeGeometry(QorPvkGeometry* geometry)
{
  if (mGeometries.remove(geometry))
    removeChild(geometry);
}

int QorPvkPart::addTransientGeometry(QorPvkTransientGeometry* geometry)
{
  if (!mTransients.add(geometry))
    return 0;
  mCleared = false;
  return addChild(geometry);
}

void QorPvkPart::removeTransientGeometry(QorPvkTransientGeometry* geometry)
{
  if (mTransients.remove(geometry))
    removeChild(geometry);
}

void QorPvkPart::clearGeometries()
{
  // Last first: the part finds what was added last at once.
  while (PVK_Item<QorPvkGeometry*>* item = mGeometries.list.last()) {
    // Read first, because remove takes the item out of the list.
    QorPvkGeometry* geometry = item->value();
    mGeometries.remove(geometry);
    removeChild(geometry);
    // Released last, when neither the lists nor the part point to it.
    geometry->release();
  }
  mCleared = true;
}

void QorPvkPart::updateGeometries()
{
  for (auto* item = mTransients.list.first(); item; item = mTransients.list.next(item))
    updateEntity(item->value());
  for (auto* item = mGeometries.list.first(); item; item = mGeometries.list.next(item))
    updateEntity(item->value());
}

void QorPvkPart::flagGeometries()
{
  for (auto* item = mGeometries.list.first(); item; item = mGeometries.list.next(item))
    setEntityFlag(item->value(), true);
  for (auto* item = mTransients.list.first(); item; item = mTransients.list.next(item))
    setEntityFlag(item->value(), false);
}

void QorPvkPart::setViewDirection(const KyGeVector3d& direction)
{
  if (!mStream)
    return;
  // Replaces the direction on top of the stream's stack, so repeated calls do not pile up.
  mStream->popViewDirection();
  mStream->pushViewDirection(direction);
}
