// QorStairAutomation.cpp - IQorStair's property table, its refusals and the
// exchange of values with a stair.
#include "QorStairAutomation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "KyComRegistry.h"
#include "QorBoundSettings.h"
#include "QorDbStair.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"

const QorAutomationClass& qorStairAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C406, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C405, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorStairWidth, "Width", VT_R8},
       {kQorStairHeight, "Height", VT_R8},
       {kQorStairStraightLength, "StraightLength", VT_R8},
       {kQorStairRiserCount, "RiserCount", VT_I4},
       {kQorStairRiser, "Riser", VT_R8},
       {kQorStairTread, "Tread", VT_R8},
       {kQorStairStyleName, "Style", VT_BSTR},
       {kQorStairHorizontalOrientation, "HorizontalOrientation", VT_I4},
       {kQorStairVerticalOrientation, "VerticalOrientation", VT_I4},
       {kQorStairJustification, "Justify", VT_I4},
       {kQorStairTerminateWith, "TerminateWith", VT_I4},
       {kQorStairArcConstraint, "ArcConstraint", VT_I4},
       {kQorStairRadius, "Radius", VT_R8},
       {kQorStairArcAngle, "ArcAngle", VT_R8},
       {kQorStairShape, "Shape", VT_I4},
       {kQorStairTurnType, "TurnType", VT_I4},
       {kQorStairSpecifyOnScreen, "SpecifyOnScreen", VT_BOOL},
       {kQorStairWinderStyleName, "WinderStyle", VT_BSTR}});
  return cls;
}

Kymo::ErrorStatus QorDbStair::getClassID(GUID& classId) const
{
  classId = qorStairAutomationClass().classId();
  return Kymo::eOk;
}

QorStairPaletteSettings::QorStairPaletteSettings() : QorAutomationObject(qorStairAutomationClass())
{
  const QorStairCalculationRules rules;
  putProperty(kQorStairWidth, CComVariant(1000.0));
  putProperty(kQorStairHeight, CComVariant(rules.height()));
  putProperty(kQorStairStraightLength, CComVariant(rules.runLength()));
  putProperty(kQorStairRiserCount, CComVariant(std::int32_t(rules.riserCount())));
  putProperty(kQorStairRiser, CComVariant(rules.riserHeight()));
  putProperty(kQorStairTread, CComVariant(rules.tread()));
  putProperty(kQorStairJustification, CComVariant(std::int32_t(QorDbStair::kCentre)));
  putProperty(kQorStairRadius, CComVariant(1000.0));
  putProperty(kQorStairArcAngle, CComVariant(QorStairShapeSpiral().arcAngle()));
  putProperty(kQorStairShape, CComVariant(std::int32_t(kQorStairShapeStraight)));
}

namespace {

/// The stair's flag of a layout from the top down.
constexpr std::int32_t kStairTopToBottomFlag = 4;

bool isStairLengthValue(const VARIANT& value)
{
  return std::isfinite(value.dblVal) && value.dblVal > 0.0;
}

bool isCodeWithin(const VARIANT& value, int lowest, int highest)
{
  return value.lVal >= lowest && value.lVal <= highest;
}

} // namespace

HRESULT QorStairPaletteSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorStairWidth:
  case kQorStairHeight:
  case kQorStairStraightLength:
  case kQorStairRiser:
  case kQorStairTread:
  case kQorStairRadius:
  case kQorStairArcAngle:
    return isStairLengthValue(value) ? S_OK : E_INVALIDARG;
  case kQorStairRiserCount:
    return isCodeWithin(value, 1, QorStairCalculationRules::kMaximumRiserCount) ? S_OK
                                                                                : E_INVALIDARG;
  case kQorStairHorizontalOrientation:
  case kQorStairVerticalOrientation:
    return isCodeWithin(value, 0, 1) ? S_OK : E_INVALIDARG;
  case kQorStairJustification:
  case kQorStairTerminateWith:
  case kQorStairArcConstraint:
    return isCodeWithin(value, 0, 2) ? S_OK : E_INVALIDARG;
  case kQorStairShape:
  case kQorStairTurnType:
    return isCodeWithin(value, 0, 3) ? S_OK : E_INVALIDARG;
  default:
    return S_OK;
  }
}

namespace {

CComVariant stairProperty(const QorStairPaletteSettings& settings, DISPID id)
{
  CComVariant value;
  settings.getProperty(id, &value);
  return value;
}

int shapeCodeOf(const QorStairShape* shape)
{
  if (QorStairShapeU::cast(shape))
    return kQorStairShapeU;
  if (QorStairShapeSpiral::cast(shape))
    return kQorStairShapeSpiral;
  const auto* path = QorStairShapeMultiLanding::cast(shape);
  return path && path->vertexCount() == 2 ? kQorStairShapeStraight : kQorStairShapeMulti;
}

} // namespace

void QorStairPaletteSettings::takeFrom(const QorDbStair& stair)
{
  takeFrom(stair, stair.database());
}

void QorStairPaletteSettings::takeFrom(const QorDbStair& stair, KyDbDatabase* database)
{
  QorDictStairStyle styles(database);
  QorDictStairWinderStyle winders(database);
  const QorStairCalculationRules& rules = stair.calculationRules();
  putProperty(kQorStairWidth, CComVariant(stair.getWidth()));
  putProperty(kQorStairHeight, CComVariant(rules.height()));
  putProperty(kQorStairStraightLength, CComVariant(std::max(rules.runLength(), rules.tread())));
  putProperty(kQorStairRiserCount, CComVariant(std::int32_t(rules.riserCount())));
  putProperty(kQorStairRiser, CComVariant(rules.riserHeight()));
  putProperty(kQorStairTread, CComVariant(rules.tread()));
  putProperty(kQorStairJustification, CComVariant(std::int32_t(stair.justification())));
  putProperty(kQorStairTerminateWith, CComVariant(std::int32_t(stair.terminateWith())));
  putProperty(kQorStairVerticalOrientation,
              CComVariant(std::int32_t((stair.flags() & kStairTopToBottomFlag) != 0 ? 1 : 0)));
  putProperty(kQorStairShape, CComVariant(std::int32_t(shapeCodeOf(stair.shape()))));
  if (const QorStairShapeU* u = QorStairShapeU::cast(stair.shape())) {
    putProperty(kQorStairHorizontalOrientation,
                CComVariant(std::int32_t(u->horizontalOrientation())));
    putProperty(kQorStairTurnType, CComVariant(std::int32_t(u->turnType())));
  }
  if (const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(stair.shape())) {
    putProperty(kQorStairHorizontalOrientation,
                CComVariant(std::int32_t(spiral->horizontalOrientation())));
    putProperty(kQorStairArcConstraint, CComVariant(std::int32_t(spiral->arcConstraint())));
    putProperty(kQorStairRadius, CComVariant(spiral->radius()));
    putProperty(kQorStairArcAngle, CComVariant(spiral->arcAngle()));
  }
  putTextProperty(kQorStairStyleName, qorRecordName(styles, stair.styleId()));
  putTextProperty(kQorStairWinderStyleName, qorRecordName(winders, stair.winderStyleId()));
}

Kymo::ErrorStatus QorStairPaletteSettings::applyTo(QorDbStair& stair) const
{
  return applyTo(stair, stair.database());
}

Kymo::ErrorStatus QorStairPaletteSettings::applyTo(QorDbStair& stair, KyDbDatabase* database) const
{
  Kymo::ErrorStatus es = stair.setWidthChecked(realProperty(kQorStairWidth));
  if (es == Kymo::eOk)
    es = stair.setJustification(stairProperty(*this, kQorStairJustification).lVal);
  if (es == Kymo::eOk)
    es = stair.setTerminateWith(stairProperty(*this, kQorStairTerminateWith).lVal);
  // Settings that never named the orientation leave the stair's.
  const CComVariant vertical = stairProperty(*this, kQorStairVerticalOrientation);
  const bool topDown = vertical.vt == VT_I4 && vertical.lVal == 1;
  if (es == Kymo::eOk && vertical.vt == VT_I4 &&
      topDown != ((stair.flags() & kStairTopToBottomFlag) != 0))
    es = stair.setFlags(topDown ? stair.flags() | kStairTopToBottomFlag
                                : stair.flags() & ~kStairTopToBottomFlag);
  KyDbObjectId style;
  if (es == Kymo::eOk)
    es = qorRecordNamed<QorDictStairStyle>(database, textProperty(kQorStairStyleName), style);
  if (es == Kymo::eOk && !style.isNull())
    es = stair.setStyleId(style);
  KyDbObjectId winder;
  if (es == Kymo::eOk)
    es = qorRecordNamed<QorDictStairWinderStyle>(database, textProperty(kQorStairWinderStyleName),
                                                 winder);
  if (es == Kymo::eOk && !winder.isNull())
    es = stair.setWinderStyleId(winder);
  QorStairCalculationRules rules = stair.calculationRules();
  if (es == Kymo::eOk)
    es = rules.setHeight(realProperty(kQorStairHeight));
  if (es == Kymo::eOk)
    es = rules.setTread(realProperty(kQorStairTread));
  if (es == Kymo::eOk)
    es = stair.setCalculationRules(rules);
  return es;
}

namespace {

/// Settings that stand for a stair of a drawing: a value put on them goes to
/// the stair at once, which lays itself out anew; one the stair refuses
/// puts the settings back to the stair's.
class QorStairLinkedSettings : public QorStairPaletteSettings {
public:
  HRESULT attachObject(KyDbObject* object) override
  {
    QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
    if (!stair)
      return E_INVALIDARG;
    holdObject(stair);
    takeFrom(*stair);
    mStair = stair;
    return S_OK;
  }
  HRESULT detachObject() override
  {
    mStair = nullptr;
    holdObject(nullptr);
    return S_OK;
  }

protected:
  void changed(DISPID) override
  {
    if (!mStair || mTaking)
      return;
    if (applyTo(*mStair) == Kymo::eOk &&
        mStair->recalculate(mStair->calculationRules().calculationFlags()) == Kymo::eOk &&
        mStair->update() == Kymo::eOk)
      return;
    mTaking = true;
    takeFrom(*mStair);
    mTaking = false;
  }

private:
  QorDbStair* mStair = nullptr;
  bool mTaking = false;
};

} // namespace

void qorRegisterStairAutomation()
{
  kyComRegisterClass(qorStairAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorBoundSettings<QorStairLinkedSettings, QorDbStair>>::create()
        ->QueryInterface(iid, out);
  });
}

void qorUnregisterStairAutomation()
{
  kyComUnregisterClass(qorStairAutomationClass().classId());
}
