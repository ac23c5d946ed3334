// QorDbMassElemProfEditor.cpp - the profile editors of extrusions and
// revolutions, their data and their components.
#include "QorDbMassElemProfEditor.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorFilingConvention.h"
#include "QorGeProfileGrips.h"
#include "QorVersionLevelFiling.h"

// Runs an in-place profile edit on an extrusion or revolution through a private copy of its
// profile definition. Creating the components records the element's sizes, copies the definition,
// and puts the element on the copy. The component then centres the copy's profile on the element's
// origin and, after each change to it, resizes and moves the element. Applying puts the element on
// the saved definition at its current size; discarding restores the original definition, the
// recorded sizes and the old coordinate system. The shared logic works through a table of member
// pointers, so the two shapes differ only in their size table, shift rule and edit plane.
KYRX_DEFINE_MEMBERS(QorMassElemExtrnProfEditorComponent, QorProfileDefEditorComponent,
                    QorMassElemExtrnProfEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMassElemExtrnProfEditorComponent; })
QOR_CLASS_INFO(QorMassElemExtrnProfEditorComponent, QorProfileDefEditorComponent, gQorCoreModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorMassElemRevnProfEditorComponent, QorProfileDefEditorComponent,
                    QorMassElemRevnProfEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMassElemRevnProfEditorComponent; })
QOR_CLASS_INFO(QorMassElemRevnProfEditorComponent, QorProfileDefEditorComponent, gQorCoreModule, -1,
               -1);
// The registered parent is QorImpProfileDefEditor because the shared class in between,
// QorImpMassElemProfEditor, declares no runtime class of its own. The runtime class tree therefore
// skips it, as it skips QorMassElemProfEditorComponent for the components.
KYRX_DEFINE_MEMBERS(QorImpMassElemExtrnProfEditor, QorImpProfileDefEditor,
                    QorImpMassElemProfEditor::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemExtrnProfEditor; })
QOR_CLASS_INFO(QorImpMassElemExtrnProfEditor, QorImpProfileDefEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpMassElemRevnProfEditor, QorImpProfileDefEditor,
                    QorImpMassElemProfEditor::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemRevnProfEditor; })
QOR_CLASS_INFO(QorImpMassElemRevnProfEditor, QorImpProfileDefEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMassElemExtrnProfEditor, QorDbProfileDefEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbMassElemExtrnProfEditor; },
    "QOR_MASSELEM_EXTRN_PROF_EDITOR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMassElemExtrnProfEditor, QorDbProfileDefEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMassElemRevnProfEditor, QorDbProfileDefEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbMassElemRevnProfEditor; },
    "QOR_MASSELEM_REVN_PROF_EDITOR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMassElemRevnProfEditor, QorDbProfileDefEditor, gQorCoreModule, -1, -1);

namespace {

// The profile's X extent is the width and its Y extent the depth.
constexpr QorMassElemProfSizes kExtrusionEditSizes{&QorDbMassElem::getWidth, &QorDbMassElem::setWidth,
                                               &QorDbMassElem::getDepth, &QorDbMassElem::setDepth};
// The profile's X extent is the height and its Y extent the radius, so a profile 3000 by 400 gives
// a height of 3000 and a radius of 400.
constexpr QorMassElemProfSizes kRevolutionEditSizes{
    &QorDbMassElem::getHeight, &QorDbMassElem::setHeight, &QorDbMassElem::getRadius,
    &QorDbMassElem::setRadius};

Kymo::ErrorStatus readSizes(const QorDbMassElem& element, const QorMassElemProfSizes& sizes,
                            double& x, double& y)
{
  // The parentheses are required: a call binds tighter than `.*`. The accessors are virtual, so an
  // override in a class derived from the element is still reached through the pointer.
  if (auto es = (element.*sizes.getX)(x); es != Kymo::eOk)
    return es;
  return (element.*sizes.getY)(y);
}

Kymo::ErrorStatus writeSizes(QorDbMassElem& element, const QorMassElemProfSizes& sizes, double x,
                             double y)
{
  // X is written first. If Y is then refused, X keeps its new value, so a failure can leave the
  // element half resized.
  if (auto es = (element.*sizes.setX)(x); es != Kymo::eOk)
    return es;
  return (element.*sizes.setY)(y);
}

/// The point of the element's coordinate system becomes its location.
Kymo::ErrorStatus moveWithin(QorDbMassElem& element, const KyGeVector3d& offset)
{
  KyGeMatrix3d ecs;
  element.getEcs(ecs);
  // The offset is transformed as a point, not as a vector, so the origin of the coordinate system
  // is included and the result is an absolute location. A zero offset gives the element's present
  // origin.
  return element.setLocation(KyGePoint3d(offset.x, offset.y, offset.z).transformBy(ecs));
}

} // namespace

// ---------------------------------------------------------- components

QorDbMassElem* QorMassElemProfEditorComponent::element() const
{
  return QorDbMassElem::cast(editedObject());
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::putOnDefinition(QorDbMassElem& element,
                                                                  KyDbObjectId definitionId,
                                                                  double x, double y) const
{
  // The definition must be set before the sizes, since taking a new definition refits them and
  // would undo sizes written earlier.
  if (auto es = element.setProfileDefId(definitionId); es != Kymo::eOk)
    return es;
  return writeSizes(element, sizes(), x, y);
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::buildEditProfile()
{
  QorDbMassElem* edited = element();
  // Without an open element there is nothing to lay out. This counts as success, so the callers go
  // on to the base class.
  if (!edited)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  double x = 0.0, y = 0.0;
  if (auto es = readSizes(*edited, sizes(), x, y); es != Kymo::eOk)
    return es;
  // During an edit the element points at the working copy, so this reads the copy and not the
  // definition the edit started from.
  KyDbOpenGuard<QorDbProfileDef> definition(edited->profileDefIdOrNull(), KyDbOpenMode::eForRead);
  if (!definition)
    return definition.status();
  // The scaling below works on a separate profile object; the definition is open for read only and
  // keeps its shape.
  auto shown = std::make_unique<QorGeProfile>();
  shown->copyFrom(definition->profile());
  KyGePoint2d upperLeft, lowerRight;
  shown->getExtents(upperLeft, lowerRight);
  const double xSize = std::fabs(lowerRight.x - upperLeft.x);
  const double ySize = std::fabs(upperLeft.y - lowerRight.y);
  // Both extents are divisors below, so a profile that is flat in either direction is refused.
  if (xSize <= 0.0 || ySize <= 0.0)
    return Kymo::eInvalidInput;
  // For an element of 6000 by 3000 and a profile spanning 0 to 2000 by 0 to 1000, both factors are
  // 3.
  const double sx = x / xSize, sy = y / ySize;
  shown->scaleBy(sx, sy);
  // The centre comes from the extents taken before scaling, so it needs the same factors. In the
  // example (1000, 500) becomes (3000, 1500), and the shown profile then spans -3000 to 3000 by
  // -1500 to 1500.
  const KyGePoint2d centre((upperLeft.x + lowerRight.x) / 2 * sx,
                           (upperLeft.y + lowerRight.y) / 2 * sy);
  shown->translateBy(-centre.asVector());
  setShownProfile(std::move(shown));
  KyGeMatrix3d ecs;
  edited->getEcs(ecs);
  return setPlacement(ecs);
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::beginEdit()
{
  if (auto es = buildEditProfile(); es != Kymo::eOk)
    return es;
  return QorProfileDefEditorComponent::beginEdit();
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::onEditedObjectModified()
{
  // Until there is an edit entity no layout needs refreshing; beginEdit builds the first one.
  if (!hasEditEntity())
    return Kymo::eOk;
  if (auto es = buildEditProfile(); es != Kymo::eOk)
    return es;
  return QorProfileDefEditorComponent::onEditedObjectModified();
}

bool QorMassElemProfEditorComponent::shownInsertionPoint(const KyGePoint2d& upperLeft,
                                                         const KyGePoint2d& lowerRight,
                                                         KyGePoint2d& point) const
{
  KyDbOpenGuard<QorDbProfileDef> copy(workingCopyId(), KyDbOpenMode::eForRead);
  if (!copy)
    return false;
  KyGePoint2d copyUpperLeft, copyLowerRight;
  copy->profile()->getExtents(copyUpperLeft, copyLowerRight);
  const double xSize = copyLowerRight.x - copyUpperLeft.x;
  const double ySize = copyUpperLeft.y - copyLowerRight.y;
  if (xSize <= 0.0 || ySize <= 0.0)
    return false;
  // The insertion point keeps its relative place in the box. With a copy spanning 0 to 2000 by 0
  // to 1000, shown from -3000 to 3000 by -1500 to 1500, the point (0, 0) lies (-1000, -500) from
  // the copy's centre and is shown at (-3000, -1500).
  const KyGePoint2d at = copy->insertionPoint();
  const double sx = (lowerRight.x - upperLeft.x) / xSize, sy = (upperLeft.y - lowerRight.y) / ySize;
  point = KyGePoint2d(
      (upperLeft.x + lowerRight.x) / 2 + (at.x - (copyUpperLeft.x + copyLowerRight.x) / 2) * sx,
      (upperLeft.y + lowerRight.y) / 2 + (at.y - (copyUpperLeft.y + copyLowerRight.y) / 2) * sy);
  return true;
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::onEditEntityModified()
{
  // The base makes the last recorded extents current and records the edit profile's.
  const KyGePoint2d before1 = savedCorner1(), before2 = savedCorner2();
  KyGePoint2d insertion;
  // This must run before the base call, which gives the working copy the edited shape. Afterwards
  // the old corners would no longer match the copy's extents and the point would be mapped
  // wrongly.
  const bool placed = shownInsertionPoint(before1, before2, insertion);
  if (auto es = QorProfileDefEditorComponent::onEditEntityModified(); es != Kymo::eOk)
    return es;
  QorDbMassElem* edited = element();
  if (!edited || !hasEditEntity())
    return Kymo::eOk;
  const KyGePoint2d after1 = savedCorner1(), after2 = savedCorner2();
  // The working copy keeps its insertion point where the shown one stands
  // against the edited shape, whose box the copy moves to its origin.
  if (placed) {
    // Subtracting the new minimum corner expresses the point in the copy's own coordinates. If the
    // left edge moves from -3000 to -4000, an insertion point shown at (-3000, -1500) becomes
    // (1000, 0), so it stays put against the unchanged part of the shape.
    KyDbOpenGuard<QorDbProfileDef> copy(workingCopyId(), KyDbOpenMode::eForWrite);
    if (!copy)
      return copy.status();
    if (auto es = copy->setInsertionPoint(insertion - KyGeVector2d(after1.x, after2.y));
        es != Kymo::eOk)
      return es;
  }
  if (auto es = writeSizes(*edited, sizes(), std::fabs(after2.x - after1.x),
                           std::fabs(after1.y - after2.y));
      es != Kymo::eOk)
    return es;
  // The move comes from the corners saved on either side of the base call. The sizes alone can't
  // tell which edge was dragged.
  return moveWithin(*edited, shift(before1, before2, after1, after2));
}

Kymo::ErrorStatus QorMassElemProfEditorComponent::applyParams(const QorInplaceEditingParams* params)
{
  Kymo::ErrorStatus es = Kymo::eOk;
  KyDbObjectId copyId;
  // The copy is made only for a scaled edit without caller parameters, because the conditions are
  // tested from left to right. Parameters passed in go to the base unchanged.
  if (!scaled() || params || qorCopyProfileDefAsCopy(profileDefId(), copyId) != Kymo::eOk) {
    es = QorProfileDefEditorComponent::applyParams(params);
  } else {
    QorProfileDefEditorParams pairs;
    // The pair names the original definition and the new one that receives the edit in its place.
    pairs.addProfileIdPair(profileDefId(), copyId);
    es = QorProfileDefEditorComponent::applyParams(&pairs);
  }
  QorDbMassElem* edited = element();
  if (es != Kymo::eOk || !edited)
    return es;
  // The sizes are read before the element changes definition, as the change would refit them.
  double x = 0.0, y = 0.0;
  if (auto read = readSizes(*edited, sizes(), x, y); read != Kymo::eOk)
    return read;
  // Without a chosen target the edit went to the definition it started from, so the element
  // returns to that one.
  return putOnDefinition(*edited, targetId().isNull() ? profileDefId() : targetId(), x, y);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorMassElemExtrnProfEditorComponent, QorProfileDefEditorComponent)
QOR_DEFINE_VERSION_LEVEL_FILING(QorMassElemRevnProfEditorComponent, QorProfileDefEditorComponent)

Kymo::ErrorStatus QorMassElemExtrnProfEditorComponent::copyFrom(const KyRxObject* other)
{
  if (!QorMassElemExtrnProfEditorComponent::cast(other))
    return Kymo::eInvalidInput;
  return QorProfileDefEditorComponent::copyFrom(other);
}

Kymo::ErrorStatus QorMassElemRevnProfEditorComponent::copyFrom(const KyRxObject* other)
{
  if (!QorMassElemRevnProfEditorComponent::cast(other))
    return Kymo::eInvalidInput;
  return QorProfileDefEditorComponent::copyFrom(other);
}

const QorMassElemProfSizes& QorMassElemExtrnProfEditorComponent::sizes() const
{
  return kExtrusionEditSizes;
}

const QorMassElemProfSizes& QorMassElemRevnProfEditorComponent::sizes() const
{
  return kRevolutionEditSizes;
}

bool QorMassElemExtrnProfEditorComponent::planeOffsetOf(double& offset) const
{
  QorProfileDefEditorComponent::planeOffsetOf(offset);
  double width = 0.0;
  offset = std::max(offset, 0.0);
  if (const QorDbMassElem* edited = element(); edited && edited->getWidth(width) == Kymo::eOk)
    offset = std::min(offset, width);
  return true;
}

bool QorMassElemRevnProfEditorComponent::planeOffsetOf(double& offset) const
{
  offset = 0.0;
  return true;
}

KyGeVector3d QorMassElemExtrnProfEditorComponent::shift(const KyGePoint2d& before1,
                                                        const KyGePoint2d& before2,
                                                        const KyGePoint2d& after1,
                                                        const KyGePoint2d& after2) const
{
  // Half the change in the sum of the corners is the movement of the centre. Moving the right edge
  // of a box from 3000 to 4000 shifts the element by 500 in X.
  const KyGeVector2d moved =
      ((after1.asVector() + after2.asVector()) - (before1.asVector() + before2.asVector())) * 0.5;
  return {moved.x, moved.y, 0.0};
}

KyGeVector3d QorMassElemRevnProfEditorComponent::shift(const KyGePoint2d& before1,
                                                       const KyGePoint2d& before2,
                                                       const KyGePoint2d& after1,
                                                       const KyGePoint2d& after2) const
{
  // Only the minimum edges count: the lowest X moves the element along Z and the lowest Y along
  // its Y. If the lowest X goes from -1500 to -1700, the shift is -200 in Z; moving the highest X
  // changes the height but not the place.
  return {0.0, after2.y - before2.y, after1.x - before1.x};
}

// ------------------------------------------------------------- editors

Kymo::ErrorStatus QorImpMassElemProfEditor::copyFrom(const KyRxObject* other)
{
  // The classes must match exactly, so an extrusion's editor can't be copied into a revolution's.
  // This check also makes the static cast below valid.
  if (!other || other->isA() != isA())
    return Kymo::eInvalidInput;
  if (auto es = QorImpProfileDefEditor::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto& source = static_cast<const QorImpMassElemProfEditor&>(*other);
  mRememberedX = source.mRememberedX;
  mRememberedY = source.mRememberedY;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpProfileDefEditor::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, X, Y: qdfInFields reads them back in this order after the base's fields, so the two
  // must change together.
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mRememberedX);
  filer->writeDouble(mRememberedY);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfEditor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpProfileDefEditor::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readDouble(&mRememberedX);
  filer->readDouble(&mRememberedY);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpProfileDefEditor::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // Only the version is written here; the remembered sizes are filed by qdfOutFields alone.
  return qorDxfOutVersion(filer, dxfClassName(), kCurrentVersion);
}

Kymo::ErrorStatus QorImpMassElemProfEditor::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpProfileDefEditor::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, dxfClassName(), kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfEditor::remember(double x, double y)
{
  // Unchanged sizes return before the write check, so remembering the same values needs no write
  // access.
  if (mRememberedX == x && mRememberedY == y)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mRememberedX = x;
  mRememberedY = y;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfEditor::createComponents()
{
  QorDbMassElem* element = QorDbMassElem::cast(openedEditedObject());
  if (!element)
    return Kymo::eInvalidInput;
  std::unique_ptr<QorMassElemProfEditorComponent> component = newComponent();
  // This refers to a constant table outside the component, so it stays valid after the component
  // is moved away below.
  const QorMassElemProfSizes& sizes = component->sizes();
  double x = 0.0, y = 0.0;
  if (auto es = readSizes(*element, sizes, x, y); es != Kymo::eOk)
    return es;
  KyDbObjectId definitionId;
  if (auto es = element->profileDefId(definitionId); es != Kymo::eOk)
    return es;
  double width = 0.0, height = 0.0;
  // The size test that follows is written as a negated comparison, which refuses NaN as well as
  // zero and negative sizes.
  if (auto es = qorGetProfileDefSize(definitionId, width, height); es != Kymo::eOk)
    return es;
  // A shape without extents could be shown at no size: refused before anything is copied.
  if (!(width > 0.0) || !(height > 0.0))
    return Kymo::eInvalidInput;
  const double tol = KyGeContext::gTol.equalPoint();
  // An element of 6000 by 3000 on a definition of 2000 by 1000 is scaled, and its copy is resized
  // to 6000 by 3000. The flag later makes applyParams save into a new definition.
  const bool scaled = std::fabs(x - width) > tol || std::fabs(y - height) > tol;
  KyDbObjectId copyId;
  if (auto es = qorCopyProfileDefAsCopy(definitionId, copyId); es != Kymo::eOk)
    return es;
  if (scaled)
    if (auto es = qorScaleProfileDef(copyId, x, y); es != Kymo::eOk)
      return es;
  // These sizes are what discardEdit restores, so they are recorded before the element is touched.
  if (auto es = remember(x, y); es != Kymo::eOk)
    return es;
  // The component keeps both ids: the original to return to or save into, and the copy to edit.
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(copyId);
  component->setScaled(scaled);
  if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
    return es;
  if (auto es = element->setProfileDefId(copyId); es != Kymo::eOk)
    return es;
  // Switching to the copy refits the element, so the sizes read at the start are written again.
  return writeSizes(*element, sizes, x, y);
}

Kymo::ErrorStatus QorImpMassElemProfEditor::discardEdit()
{
  const Kymo::ErrorStatus es = QorImpProfileDefEditor::discardEdit();
  // A dynamic cast is needed because the shared component class has no runtime class to cast with.
  const auto* component = dynamic_cast<const QorMassElemProfEditorComponent*>(componentAt(0));
  if (!component)
    return es;
  KyDbOpenGuard<QorDbMassElem> element(editedObjectId(), KyDbOpenMode::eForWrite);
  if (!element)
    return element.status();
  if (auto put = component->putOnDefinition(*element, component->profileDefId(), mRememberedX,
                                            mRememberedY);
      put != Kymo::eOk)
    return put;
  // Restoring the coordinate system undoes the moves made while the profile was being edited.
  return element->setEcs(editedObjectEcs());
}

std::unique_ptr<QorMassElemProfEditorComponent> QorImpMassElemExtrnProfEditor::newComponent() const
{
  return std::make_unique<QorMassElemExtrnProfEditorComponent>();
}

std::unique_ptr<QorMassElemProfEditorComponent> QorImpMassElemRevnProfEditor::newComponent() const
{
  return std::make_unique<QorMassElemRevnProfEditorComponent>();
}

// ------------------------------------------------------------- records

QorDbMassElemExtrnProfEditor::QorDbMassElemExtrnProfEditor()
{
  // The implementation must be of the class that impBaseClass names for this record.
  setImp(std::make_unique<QorImpMassElemExtrnProfEditor>());
}

QorDbMassElemRevnProfEditor::QorDbMassElemRevnProfEditor()
{
  setImp(std::make_unique<QorImpMassElemRevnProfEditor>());
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMassElemExtrnProfEditor, QorDbProfileDefEditor)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMassElemRevnProfEditor, QorDbProfileDefEditor)

Kymo::ErrorStatus QorDbMassElemExtrnProfEditor::open(QorDbMassElemExtrnProfEditor*& editor,
                                                     KyDbObjectId id, KyDbOpenMode mode,
                                                     bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}

Kymo::ErrorStatus
QorDbMassElemExtrnProfEditor::openInTransaction(QorDbMassElemExtrnProfEditor*& editor,
                                                KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(editor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbMassElemRevnProfEditor::open(QorDbMassElemRevnProfEditor*& editor,
                                                    KyDbObjectId id, KyDbOpenMode mode,
                                                    bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}

Kymo::ErrorStatus
QorDbMassElemRevnProfEditor::openInTransaction(QorDbMassElemRevnProfEditor*& editor,
                                               KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(editor, id, mode, openErased);
}

std::unique_ptr<QorDbProfileDefEditor> qorNewMassElemProfEditor(const QorDbMassElem& element)
{
  // An extrusion or revolution with its own profile has no definition, so it gets no editor even
  // though its shape kind matches below.
  if (element.profileDefIdOrNull().isNull())
    return nullptr;
  switch (element.shapeType()) {
  case kQorMassElemExtrusion:
    return std::make_unique<QorDbMassElemExtrnProfEditor>();
  case kQorMassElemRevolution:
    return std::make_unique<QorDbMassElemRevnProfEditor>();
  default:
    return nullptr;
  }
}
