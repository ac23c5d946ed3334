// QorUiDocGaStyleComponents.cpp - the component editor over a copy of one
// grid-assembly style.
#include "QorUiDocGaStyleComponents.h"

#include "KyDbObject.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"

IMPLEMENT_DYNAMIC(QorUiDocGaStyleComponents, QorUiDocGaCompBase)

namespace {

template <class T> std::unique_ptr<T> gaStyleDocClone(const T* object)
{
  return object ? std::unique_ptr<T>(static_cast<T*>(object->clone())) : nullptr;
}

} // namespace

QorUiDocGaStyleComponents::QorUiDocGaStyleComponents() = default;
QorUiDocGaStyleComponents::~QorUiDocGaStyleComponents() = default;

bool QorUiDocGaStyleComponents::attach(KyDbObjectId style)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> source(style, KyDbOpenMode::eForRead);
  if (!source || !source->componentSet() || !source->gridDefinition())
    return false;
  std::unique_ptr<QorGaComponentSet> components = gaStyleDocClone(source->componentSet());
  std::unique_ptr<QorGeGridAssemblyDef> grid = gaStyleDocClone(source->gridDefinition());
  if (!components || !grid)
    return false;
  mStyle = style;
  mDatabase = source->database();
  mComponents = std::move(components);
  mGrid = std::move(grid);
  mNextCellId = source->styleImp()->nextCellAssignmentId();
  mNextEdgeId = source->styleImp()->nextEdgeAssignmentId();
  return initialize();
}

Kymo::ErrorStatus
QorUiDocGaStyleComponents::setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef>& grid)
{
  if (!grid)
    return Kymo::eInvalidInput;
  mGrid = std::move(grid);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUiDocGaStyleComponents::commit()
{
  if (!mComponents || !mGrid)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  // Both copies are made before either goes in: a failed copy leaves the style untouched.
  std::unique_ptr<QorGaComponentSet> components = gaStyleDocClone(mComponents.get());
  std::unique_ptr<QorGeGridAssemblyDef> grid = gaStyleDocClone(mGrid.get());
  if (!components || !grid)
    return Kymo::eInvalidInput;
  if (Kymo::ErrorStatus status = style->setComponentSet(std::move(components)); status != Kymo::eOk)
    return status;
  return style->setGridDefinition(std::move(grid));
}
