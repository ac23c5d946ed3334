// QorUiTestResourceLeaks.cpp - counting, comparing and reporting.
#include "QorUiTestResourceLeaks.h"

#include <algorithm>
#include <cstdio>

#include "KyWinUser.h"
#include "QorCommonImages.h"

namespace {

constexpr const char* kClassName = "QorUiTestResourceLeaks";
constexpr int kDifference = 1, kMeasurement = 4, kNothing = 5;

template <class... Args> std::string formatted(const char* format, Args... args)
{
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(std::max(size, 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

unsigned long countGuiResources(void* process, unsigned long kind)
{
  return GetGuiResources(process, kind);
}

} // namespace

QorUiTestResourceLeaks::QorUiTestResourceLeaks(const char* caseName)
    : mCaseName(caseName ? caseName : ""), mGetGuiResources(countGuiResources)
{
  start();
}

QorUiTestResourceLeaks::~QorUiTestResourceLeaks()
{
  stop();
}

void QorUiTestResourceLeaks::raiseWorstLevel(int level)
{
  mWorstLevel = std::max(mWorstLevel, level);
}

const char* QorUiTestResourceLeaks::caseName() const
{
  return mCaseName.empty() ? "<unnamed case>" : mCaseName.c_str();
}

void QorUiTestResourceLeaks::write(int level) const
{
  if (isLevelShown(level))
    OutputDebugStringA(mMessage.c_str());
}

bool QorUiTestResourceLeaks::measure(const char* label, int& gdi, int& user)
{
  if (!mGetGuiResources) {
    gdi = user = 0;
    mMessage = formatted("[%s::%s] %s - current platform does not support %s.\n", kClassName, label,
                         caseName(), kClassName);
  } else {
    gdi = int(mGetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    user = int(mGetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    mMessage = formatted("[%s::%s] %s - GDI objects = %i, USER objects = %i\n", kClassName, label,
                         caseName(), gdi, user);
  }
  write(kMeasurement);
  return mGetGuiResources != nullptr;
}

void QorUiTestResourceLeaks::startPoint(const char* label)
{
  measure(label, mGdiAtStart, mUserAtStart);
  QorCommonImages::estimateGuiResources(mCacheGdiAtStart, mCacheUserAtStart);
  mGdiNow = mGdiAtStart;
  mUserNow = mUserAtStart;
  mCacheGdiNow = mCacheGdiAtStart;
  mCacheUserNow = mCacheUserAtStart;
  mStarted = true;
  mWorstLevel = std::max(mWorstLevel, 0);
}

int QorUiTestResourceLeaks::compare(const char* kind, int before, int after, int allowance)
{
  const int net = after - allowance;
  if (net > before) {
    mMessage += formatted("%s resources leaked = %i", kind, net - before);
    return kDifference;
  }
  if (net < before) {
    mMessage += formatted("extra %s resources released = %i", kind, before - net);
    return kDifference;
  }
  mMessage += formatted("%s resources unchanged", kind);
  return kNothing;
}

void QorUiTestResourceLeaks::check(const char* label, bool stopAfter)
{
  if (!mStarted) {
    mMessage = formatted("[%s] %s - resource check has not been started.\n", kClassName, label);
    write(kNothing);
    return;
  }
  QorCommonImages::estimateGuiResources(mCacheGdiNow, mCacheUserNow);
  if (measure(label, mGdiNow, mUserNow)) {
    mMessage = formatted("[%s] %s - ", kClassName, caseName());
    const int gdiLevel = compare("GDI", mGdiAtStart, mGdiNow, allowedGdiGrowth());
    mMessage += ", ";
    const int userLevel = compare("USER", mUserAtStart, mUserNow, allowedUserGrowth());
    mMessage += ".\n";
    const int level = std::min(gdiLevel, userLevel);
    if (level != kNothing && mWorstLevel < kMeasurement)
      mWorstLevel = kMeasurement;
    write(level);
  }
  if (stopAfter)
    mStarted = false;
}
