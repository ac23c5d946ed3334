// QorToolCurtainWallUnit.cpp - the curtain-wall-unit tool: the values its
// XML keeps, its add command and its stock tool.
#include "QorToolCurtainWallUnit.h"

#include "EdifexApp.h"
#include "QorClassInfoRecord.h"
#include "QorToolRegistration.h"

KYRX_DEFINE_MEMBERS(QorToolCurtainWallUnit, QorToolGridAssembly, 0x28,
                    []() -> KyRxObject* { return new QorToolCurtainWallUnit; })
QOR_CLASS_INFO(QorToolCurtainWallUnit, QorToolGridAssembly, gEdifexModule, -1, -1);

namespace {

constexpr unsigned kCwUnitToolAddCommand = 1563;

/// All attributes of "Dimension"; only the height is a length.
constexpr QorSizedGridToolValue kCwUnitToolValues[] = {
    {kQorGridElementHeight, "Height", QorSizedGridToolValue::kLength},
    {kQorGridElementStartMiter, "StartMiter", QorSizedGridToolValue::kReal},
    {kQorGridElementEndMiter, "EndMiter", QorSizedGridToolValue::kReal},
};

} // namespace

QorToolCurtainWallUnit::~QorToolCurtainWallUnit() = default;

std::span<const QorSizedGridToolValue> QorToolCurtainWallUnit::values() const
{
  return kCwUnitToolValues;
}

unsigned QorToolCurtainWallUnit::addCommandText() const
{
  return kCwUnitToolAddCommand;
}

void qorRegisterCurtainWallUnitTool()
{
  qorRegisterEdifexTool<QorToolCurtainWallUnit>(
      kQorCurtainWallUnitToolClass, "QorCurtainWallUnit ToolClass", "QorToolCurtainWallUnit");
}

void qorUnregisterCurtainWallUnitTool()
{
  qorUnregisterEdifexTool(kQorCurtainWallUnitToolClass);
}
