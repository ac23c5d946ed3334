// QorUrlXData.cpp - the address through the keyed extended data.
#include "QorUrlXData.h"

#include "KyDbObject.h"
#include "QorAppXdata.h"

// Keeps one address in an object's extended data: each call builds a temporary QorAppXdata for the
// object's database, and the address held here is what lasts between calls.
Kymo::ErrorStatus QorUrlXData::readFrom(const KyDbObject* object)
{
  if (!object)
    return Kymo::eInvalidInput;
  QorAppXdata data(kAppName, object->database(), false);
  data.readFrom(object);
  return data.getString(kUrlKey, mUrl, false) ? Kymo::eOk : Kymo::eKeyNotFound;
}

Kymo::ErrorStatus QorUrlXData::writeTo(KyDbObject* object)
{
  if (!object)
    return Kymo::eInvalidInput;
  QorAppXdata data(kAppName, object->database(), true);
  data.setString(kUrlKey, mUrl);
  return data.applyTo(object);
}

Kymo::ErrorStatus QorUrlXData::removeFrom(KyDbObject* object)
{
  if (!object)
    return Kymo::eInvalidInput;
  QorAppXdata data(kAppName, object->database(), false);
  // The application's present data is loaded first, so that applyTo puts back what remains once
  // the one key is taken out.
  data.readFrom(object);
  if (!data.remove(kUrlKey))
    return Kymo::eOk; // nothing to take away: the object stays untouched
  return data.applyTo(object);
}
