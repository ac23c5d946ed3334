// QorUiPpOpeningLengths.cpp - the four lengths and the switch of the door
// threshold and window sill pages.
#include "QorUiPpOpeningLengths.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorRmWindows.h"

QorUiPpOpeningLengths::QorUiPpOpeningLengths(const Layout& layout)
    : QorUiPpObject(qorEdifexApp(), layout.templateId, 0), mLayout(layout),
      mBoxes{QorEditBoxDist(qorEdifexText(layout.labels[0]).c_str(), QorEditBoxDist::kAny),
             QorEditBoxDist(qorEdifexText(layout.labels[1]).c_str(), QorEditBoxDist::kAny),
             QorEditBoxDist(qorEdifexText(layout.labels[2]).c_str(), QorEditBoxDist::kAny),
             QorEditBoxDist(qorEdifexText(layout.labels[3]).c_str(), QorEditBoxDist::kAny)}
{
}

const QorEditBoxDist& QorUiPpOpeningLengths::box(int id) const
{
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (mLayout.boxIds[i] == id)
      return mBoxes[i];
  return mBoxes.front();
}

void QorUiPpOpeningLengths::loadFromObject(KyDbObject* object)
{
  if (!edits(object))
    return;
  if (isFirstObjectLoad()) {
    for (std::size_t i = 0; i < mBoxes.size(); ++i)
      mBoxes[i].setValue(lengthOf(object, int(i)), false);
    mSwitch = switchOf(object) ? 1 : 0;
    return;
  }
  const double tolerance = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (std::abs(mBoxes[i].value() - lengthOf(object, int(i))) >= tolerance)
      mBoxes[i].varies = true;
}

void QorUiPpOpeningLengths::applyToObject(KyDbObject* object)
{
  if (!edits(object))
    return;
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (mBoxes[i].isValueChanged())
      setLength(object, int(i), mBoxes[i].value());
  if (switchOf(object) != (mSwitch == 1))
    setSwitch(object, mSwitch == 1);
}

void QorUiPpOpeningLengths::onAddedToSheet()
{
  if (!isMultipleObjectEdit())
    return;
  for (QorEditBoxDist& each : mBoxes)
    each.allowVaries = true;
}

void QorUiPpOpeningLengths::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    qorDdxEditBox(dx, mLayout.boxIds[i], mBoxes[i]);
  DDX_Control(dx, mLayout.pictureId, mPicture);
  DDX_Check(dx, mLayout.switchId, mSwitch);
}

BOOL QorUiPpOpeningLengths::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  QorRmResourceSwitch resources(qorEdifexAppName());
  mPicture.setBitmap(mLayout.bitmapId, 0, 0);
  return TRUE;
}
