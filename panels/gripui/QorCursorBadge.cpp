// QorCursorBadge.cpp - the badge scope and the badge ring.
#include "QorCursorBadge.h"

#include <algorithm>

#include "KyAfxModule.h"
#include "KyEdUi.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinResources.h"

QorCursorBadgeScope::QorCursorBadgeScope(HBITMAP bitmap)
{
  if (!bitmap)
    return;
  mPrevious = kyedGetSupplementalCursorBitmap();
  if (mPrevious)
    kyedSetSupplementalCursorBitmap(nullptr);
  mShown = kyedSetSupplementalCursorBitmap(bitmap);
}

QorCursorBadgeScope::~QorCursorBadgeScope()
{
  if (mShown)
    kyedSetSupplementalCursorBitmap(nullptr);
  if (mPrevious)
    kyedSetSupplementalCursorBitmap(mPrevious);
}

std::unique_ptr<QorCursorBadgeCycle>
QorCursorBadgeCycle::fromResources(const std::vector<unsigned>& ids, const std::string& moduleName)
{
  std::vector<HBITMAP> loaded;
  {
    AFX_MANAGE_STATE(kyAfxModuleState(moduleName));
    for (unsigned id : ids)
      if (HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(id))))
        loaded.push_back(bitmap);
  }
  if (loaded.empty())
    return nullptr;
  return std::unique_ptr<QorCursorBadgeCycle>(new QorCursorBadgeCycle(std::move(loaded), true));
}

std::unique_ptr<QorCursorBadgeCycle> QorCursorBadgeCycle::over(const std::vector<HBITMAP>& bitmaps)
{
  // A null entry would make its index a badge that shows nothing yet counts as chosen.
  if (bitmaps.empty() || std::find(bitmaps.begin(), bitmaps.end(), nullptr) != bitmaps.end())
    return nullptr;
  return std::unique_ptr<QorCursorBadgeCycle>(new QorCursorBadgeCycle(bitmaps, false));
}

QorCursorBadgeCycle::QorCursorBadgeCycle(std::vector<HBITMAP> bitmaps, bool ownsBitmaps)
    : mBitmaps(std::move(bitmaps)), mOwnsBitmaps(ownsBitmaps)
{
}

QorCursorBadgeCycle::~QorCursorBadgeCycle()
{
  // The badge goes before its bitmap: the host must never hold a freed handle.
  mScope.reset();
  if (mOwnsBitmaps)
    for (HBITMAP bitmap : mBitmaps)
      DeleteObject(bitmap);
}

bool QorCursorBadgeCycle::select(int index)
{
  if (index < 0 || index >= count())
    return false;
  if (index != mCurrent)
    show(index);
  return true;
}

bool QorCursorBadgeCycle::next()
{
  return select(mCurrent + 1 < count() ? mCurrent + 1 : 0);
}

bool QorCursorBadgeCycle::previous()
{
  return select(mCurrent <= 0 ? count() - 1 : mCurrent - 1);
}

void QorCursorBadgeCycle::show(int index)
{
  mCurrent = index;
  // Replaced, never stacked: the old scope first puts back what was shown before it.
  mScope.reset();
  mScope = std::make_unique<QorCursorBadgeScope>(mBitmaps[std::size_t(index)]);
}
