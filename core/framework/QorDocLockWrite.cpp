// QorDocLockWrite.cpp - the working-database guard.
#include "QorDocLockWrite.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"

QorWorkingDatabase::QorWorkingDatabase(KyDbDatabase* database)
    : mDatabase(database), mPreviousDatabase(hostApplicationServices()->workingDatabase())
{
}

// An explicit unlock beforehand clears the switch flag, so destruction then leaves the working
// database alone.
QorWorkingDatabase::~QorWorkingDatabase()
{
  unlock();
}

// Switches do not nest: after going to A and then B, a single unlock returns straight to the
// database noted at construction.
void QorWorkingDatabase::switchTo(KyDbDatabase* database)
{
  hostApplicationServices()->setWorkingDatabase(database);
  mSwitched = true;
}

Kymo::ErrorStatus QorWorkingDatabase::lockDatabase(KyDbDatabase* database, bool /*prompt*/)
{
  // Null or the guard's own database changes nothing and still yields eOk.
  if (database && database != mDatabase)
    switchTo(database);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWorkingDatabase::lock(bool /*prompt*/)
{
  if (mDatabase)
    switchTo(mDatabase);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWorkingDatabase::unlock()
{
  if (mSwitched) {
    // A previous database destroyed meanwhile must not come back as working.
    const auto active = kydbActiveDatabaseArray();
    // Only the addresses are compared; the remembered pointer may dangle and is not dereferenced.
    const bool alive = std::ranges::find(active, mPreviousDatabase) != active.end();
    hostApplicationServices()->setWorkingDatabase(alive ? mPreviousDatabase : nullptr);
    mSwitched = false;
  }
  return Kymo::eOk;
}
