// QorPvkToolkit.cpp - loading and unloading the toolkit's light build.
#include "QorPvkToolkit.h"

#include "KyWinDialog.h"
#include "KyWinLibrary.h"

// Loads a library on first use and forwards calls to three of its functions, found by ordinal. The
// lightweightCall methods go through callPvkLightweight, which loads before it calls. The library
// handle, the loaded flag and these pointers are one shared state, set by loadLightweight and
// reset together by unloadLightweight.
QorPvkToolkit::Entry qorPvkLightweight100 = nullptr;
QorPvkToolkit::Entry qorPvkLightweight101 = nullptr;
QorPvkToolkit::Entry qorPvkLightweight102 = nullptr;

namespace {

HMODULE gPvkLightweightLibrary = nullptr;
bool gPvkLightweightLoaded = false;

QorPvkToolkit::Entry pvkLightweightEntry(int ordinal)
{
  // MAKEINTRESOURCE puts the ordinal where a name is expected, which GetProcAddress takes as a
  // request by number.
  return reinterpret_cast<QorPvkToolkit::Entry>(
      GetProcAddress(gPvkLightweightLibrary, MAKEINTRESOURCE(ordinal)));
}

// The entry is taken by reference because the load may fill it in: a copy made before the first
// load would stay null.
std::int32_t callPvkLightweight(QorPvkToolkit::Entry& entry, std::int32_t value)
{
  QorPvkToolkit::loadLightweight();
  return entry ? entry(value) : 0;
}

} // namespace

void QorPvkToolkit::loadLightweight()
{
  if (gPvkLightweightLoaded)
    return;
  gPvkLightweightLibrary = LoadLibrary("QorPvklw20.dll");
  if (!gPvkLightweightLibrary)
    return;
  qorPvkLightweight100 = pvkLightweightEntry(100);
  qorPvkLightweight101 = pvkLightweightEntry(101);
  qorPvkLightweight102 = pvkLightweightEntry(102);
  // One entry found is enough to keep the library; the others stay null and their calls answer 0.
  if (qorPvkLightweight100 || qorPvkLightweight101 || qorPvkLightweight102)
    gPvkLightweightLoaded = true;
  else
    unloadLightweight();
}

void QorPvkToolkit::dispose()
{
  unloadLightweight();
  PVK_Toolkit::dispose();
}

void QorPvkToolkit::unloadLightweight()
{
  if (gPvkLightweightLibrary)
    FreeLibrary(gPvkLightweightLibrary);
  gPvkLightweightLibrary = nullptr;
  gPvkLightweightLoaded = false;
  // Pointers into a freed library must not be called, so they go with it.
  qorPvkLightweight100 = qorPvkLightweight101 = qorPvkLightweight102 = nullptr;
}

bool QorPvkToolkit::isLightweightLoaded()
{
  return gPvkLightweightLoaded;
}

std::int32_t QorPvkToolkit::lightweightCall100(std::int32_t value)
{
  return callPvkLightweight(qorPvkLightweight100, value);
}

std::int32_t QorPvkToolkit::lightweightCall101(std::int32_t value)
{
  return callPvkLightweight(qorPvkLightweight101, value);
}

std::int32_t QorPvkToolkit::lightweightCall102(std::int32_t value)
{
  return callPvkLightweight(qorPvkLightweight102, value);
}
