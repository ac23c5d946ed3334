// QorUiDocGaStyleComponents.cpp - the component editor over a copy of one
// grid-assembly style or object.
#include "QorUiDocGaStyleComponents.h"

#include <optional>

#include "KyDbObject.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"

// Lets the component editor work on clones of a style's or object's component set and grid.
// Attaching opens the source for reading, clones both parts, sets the id counters and remembers
// the source's id; committing opens that id for writing and hands over fresh clones. The shared
// base class does the copying in both directions, while the derived classes choose the source and
// the target. A document made from its run-time class holds nothing until it is attached.
IMPLEMENT_DYNAMIC(QorUiDocGaCompCopy, QorUiDocGaCompBase)
IMPLEMENT_DYNAMIC(QorUiDocGaStyleComponents, QorUiDocGaCompCopy)
IMPLEMENT_DYNAMIC(QorUiDocGaComponents, QorUiDocGaCompCopy)
IMPLEMENT_DYNCREATE(QorUiDocCwUnitStyleComponents, QorUiDocGaStyleComponents)
IMPLEMENT_DYNCREATE(QorUiDocCwUnitComponents, QorUiDocGaComponents)

namespace {

template <class T> std::unique_ptr<T> gaStyleDocClone(const T* object)
{
  // The cast relies on clone returning an object of the same class as its source. Null gives null,
  // which callers treat as a failed copy.
  return object ? std::unique_ptr<T>(static_cast<T*>(object->clone())) : nullptr;
}

} // namespace

QorUiDocGaCompCopy::QorUiDocGaCompCopy() = default;
// Defined where the set and grid classes are complete, as the unique_ptr members need that to
// delete them.
QorUiDocGaCompCopy::~QorUiDocGaCompCopy() = default;

bool QorUiDocGaCompCopy::takeCopies(KyDbDatabase* database, const QorGaComponentSet* components,
                                    const QorGeGridAssemblyDef* grid, std::uint16_t nextCellId,
                                    std::uint16_t nextEdgeId, HWND owner)
{
  std::unique_ptr<QorGaComponentSet> set = gaStyleDocClone(components);
  std::unique_ptr<QorGeGridAssemblyDef> definition = gaStyleDocClone(grid);
  // No member has changed yet, so a missing set or grid leaves the document as it was.
  if (!set || !definition)
    return false;
  mDatabase = database;
  mComponents = std::move(set);
  mGrid = std::move(definition);
  mNextCellId = nextCellId;
  mNextEdgeId = nextEdgeId;
  setOwner(owner);
  // Comes last, when componentSet, database and gridDefinition already answer with the new copies.
  return initialize();
}

Kymo::ErrorStatus QorUiDocGaCompCopy::setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef>& grid)
{
  if (!grid)
    return Kymo::eInvalidInput;
  // The caller's pointer is left empty and the former grid is destroyed, so pointers obtained
  // earlier from gridDefinition must not be used any more.
  mGrid = std::move(grid);
  return Kymo::eOk;
}

template <class Target> Kymo::ErrorStatus QorUiDocGaCompCopy::commitInto(Target& target) const
{
  // Both copies are made before either goes in: a failed copy changes nothing.
  std::unique_ptr<QorGaComponentSet> components = gaStyleDocClone(mComponents.get());
  // Cloned rather than moved out, so the document keeps its own grid and can be edited and
  // committed again.
  std::unique_ptr<QorGeGridAssemblyDef> grid = gaStyleDocClone(mGrid.get());
  if (!components || !grid)
    return Kymo::eInvalidInput;
  if (Kymo::ErrorStatus status = target.setComponentSet(std::move(components)); status != Kymo::eOk)
    return status;
  return target.setGridDefinition(std::move(grid));
}

QorUiDocGaStyleComponents::QorUiDocGaStyleComponents() = default;
QorUiDocGaStyleComponents::~QorUiDocGaStyleComponents() = default;

bool QorUiDocGaStyleComponents::attach(KyDbObjectId style, HWND owner)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> source(style, KyDbOpenMode::eForRead);
  return source && attach(*source, owner);
}

// The style's own counters are continued, and its id is remembered only after the copies succeed.
bool QorUiDocGaStyleComponents::attach(const QorDbGridAssemblyStyle& style, HWND owner)
{
  if (!takeCopies(style.database(), style.componentSet(), style.gridDefinition(),
                  style.styleImp()->nextCellAssignmentId(),
                  style.styleImp()->nextEdgeAssignmentId(), owner))
    return false;
  mStyle = style.objectId();
  return true;
}

Kymo::ErrorStatus QorUiDocGaStyleComponents::commit()
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
  return style ? commit(*style) : style.status();
}

Kymo::ErrorStatus QorUiDocGaStyleComponents::commit(QorDbGridAssemblyStyle& style) const
{
  return commitInto(style);
}

QorUiDocGaComponents::QorUiDocGaComponents() = default;
QorUiDocGaComponents::~QorUiDocGaComponents() = default;

bool QorUiDocGaComponents::attach(KyDbObjectId object, HWND owner)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(object, KyDbOpenMode::eForRead);
  return assembly && attach(*assembly, owner);
}

bool QorUiDocGaComponents::attach(const QorDbGridAssembly& assembly, HWND owner)
{
  const QorGaComponentSet* components = assembly.componentSet();
  const QorGeGridAssemblyDef* grid = assembly.gridDefinition();
  // Declared outside the branch so that the style stays open until takeCopies has cloned its
  // parts. If it cannot be opened, both pointers become null and takeCopies refuses.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  if (assembly.usesStyleDefinition()) {
    style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
    components = *style ? (*style)->componentSet() : nullptr;
    grid = *style ? (*style)->gridDefinition() : nullptr;
  }
  // The object seeds its counters past the ids of the definition it is given.
  const std::uint16_t nextCell = grid ? grid->maxCellAssignmentId(0) + 1 : 1;
  // With 7 as the highest edge id the counter starts at 8, and nextEdgeAssignmentId hands out 8,
  // then 9.
  const std::uint16_t nextEdge = grid ? grid->maxEdgeAssignmentId(0) + 1 : 1;
  if (!takeCopies(assembly.database(), components, grid, nextCell, nextEdge, owner))
    return false;
  mObject = assembly.objectId();
  return true;
}

Kymo::ErrorStatus QorUiDocGaComponents::commit()
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(mObject, KyDbOpenMode::eForWrite);
  return assembly ? commit(*assembly) : assembly.status();
}

Kymo::ErrorStatus QorUiDocGaComponents::commit(QorDbGridAssembly& assembly) const
{
  // An object that cannot have its own definition is refused before anything is cloned or written.
  return assembly.canHaveOwnDefinition() ? commitInto(assembly) : Kymo::eInvalidInput;
}
