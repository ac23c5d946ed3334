// QorUiPpDispPropsOpeningHatchType.cpp - the hatch type page of plain openings.
#include "QorUiPpDispPropsOpeningHatchType.h"

#include <array>

#include "EdifexApp.h"
#include "QorOpeningDispProps.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsOpeningHatchType, QorUiPpObject)

namespace {

struct HatchTypeRow {
  int type;
  int button;
  UINT bitmap;
};

/// In the pictures' order; the last row stands for every type that draws none.
constexpr std::array<HatchTypeRow, 5> kHatchTypeRows = {{
    {kQorOpeningHatchCross, QorUiPpDispPropsOpeningHatchType::kCrossButton, 1074},
    {kQorOpeningHatchDiagonal, QorUiPpDispPropsOpeningHatchType::kDiagonalButton, 1075},
    {kQorOpeningHatchAlong, QorUiPpDispPropsOpeningHatchType::kAlongButton, 1077},
    {kQorOpeningHatchAcross, QorUiPpDispPropsOpeningHatchType::kAcrossButton, 1078},
    {kQorOpeningHatchNone, QorUiPpDispPropsOpeningHatchType::kNoneButton, 1076},
}};
/// Types above it are not offered: they open as none.
constexpr int kHatchTypeHighestOffered = 15;

std::size_t hatchTypeRowOf(int type)
{
  for (std::size_t i = 0; i + 1 < kHatchTypeRows.size(); ++i)
    if (kHatchTypeRows[i].type == type)
      return i;
  return kHatchTypeRows.size() - 1;
}

} // namespace

QorUiPpDispPropsOpeningHatchType::QorUiPpDispPropsOpeningHatchType()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0)
{
  std::vector<UINT> bitmaps;
  for (const HatchTypeRow& row : kHatchTypeRows)
    bitmaps.push_back(row.bitmap);
  mPicture.setBitmaps(qorEdifexAppName(), bitmaps);
}

void QorUiPpDispPropsOpeningHatchType::loadFromObject(KyDbObject* object)
{
  if (const auto* props = QorDbDispPropsOpening::cast(object); props && isFirstObjectLoad())
    mHatchType = props->hatchType();
}

void QorUiPpDispPropsOpeningHatchType::applyToObject(KyDbObject* object)
{
  if (auto* props = QorDbDispPropsOpening::cast(object))
    props->setHatchType(mHatchType);
}

void QorUiPpDispPropsOpeningHatchType::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kPicture, mPicture);
}

BOOL QorUiPpDispPropsOpeningHatchType::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  if (mHatchType < 0 || mHatchType > kHatchTypeHighestOffered)
    mHatchType = kQorOpeningHatchNone;
  showType(mHatchType);
  return TRUE;
}

BOOL QorUiPpDispPropsOpeningHatchType::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED)
    for (const HatchTypeRow& row : kHatchTypeRows)
      if (row.button == LOWORD(wParam)) {
        showType(row.type);
        return TRUE;
      }
  return QorUiPpObject::OnCommand(wParam, lParam);
}

void QorUiPpDispPropsOpeningHatchType::showType(int type)
{
  mHatchType = type;
  mBitmapIndex = hatchTypeRowOf(type);
  if (GetSafeHwnd())
    for (const HatchTypeRow& row : kHatchTypeRows)
      CheckDlgButton(row.button, row.button == kHatchTypeRows[mBitmapIndex].button ? 1 : 0);
  mPicture.showBitmap(mBitmapIndex);
}
