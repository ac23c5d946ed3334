// QorRoofAutomation.cpp - IQorRoof's property table, its refusals and the
// exchange of values with a roof.
#include "QorRoofAutomation.h"

#include <cmath>

#include "QorDbRoof.h"

const QorAutomationClass& qorRoofAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C40A, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C409, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorRoofThickness, "Thickness", VT_R8},
       {kQorRoofEdgeCut, "EdgeCut", VT_I4},
       {kQorRoofShape, "Shape", VT_I4}});
  return cls;
}

QorRoofSettings::QorRoofSettings() : QorAutomationObject(qorRoofAutomationClass())
{
  putProperty(kQorRoofThickness, CComVariant(QorRoofData().thickness));
  putProperty(kQorRoofEdgeCut, CComVariant(std::int32_t(QorRoofData().edgeCut)));
}

HRESULT QorRoofSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorRoofThickness:
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorRoofEdgeCut:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  case kQorRoofShape:
    return value.lVal >= kQorRoofShapeSingle && value.lVal <= kQorRoofShapeGable ? S_OK
                                                                                 : E_INVALIDARG;
  default:
    return S_OK;
  }
}

void QorRoofSettings::takeFrom(const QorDbRoof& roof)
{
  putProperty(kQorRoofThickness, CComVariant(roof.thickness()));
  putProperty(kQorRoofEdgeCut, CComVariant(std::int32_t(roof.edgeCut())));
  const QorRoofEdge* first = roof.data().edges.at(0);
  if (!first)
    return;
  const int shape = first->isGable()         ? kQorRoofShapeGable
                    : first->isDoubleSlope() ? kQorRoofShapeDouble
                                             : kQorRoofShapeSingle;
  putProperty(kQorRoofShape, CComVariant(std::int32_t(shape)));
}

Kymo::ErrorStatus QorRoofSettings::applyTo(QorDbRoof& roof) const
{
  if (auto es = roof.setThickness(realProperty(kQorRoofThickness)); es != Kymo::eOk)
    return es;
  const double cut = realProperty(kQorRoofEdgeCut);
  return roof.setEdgeCut(std::isfinite(cut) ? static_cast<int>(cut) : -1);
}
