// QorDbGridAssemblyGridEditor.cpp - the grid editor, its component, its
// edit state and the functions that reach it.
#include "QorDbGridAssemblyGridEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEditInPlaceProfile.h"
#include "QorGaComponentSet.h"
#include "QorGeGridSupport.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridAssemblyEditableGridData.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

using Editor = QorImpGridAssemblyGridEditor;
using Component = QorGridAssemblyGridEditorComponent;

KYRX_DEFINE_MEMBERS(QorGridAssemblyGridEditorComponent, QorInplaceEditorComponent,
                    Component::kVersion,
                    []() -> KyRxObject* { return new QorGridAssemblyGridEditorComponent; })
QOR_CLASS_INFO(QorGridAssemblyGridEditorComponent, QorInplaceEditorComponent, gQorCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorEditStateGripEditGridGridAssembly, QorEditStateGrip, 40,
                    []() -> KyRxObject* { return new QorEditStateGripEditGridGridAssembly; })
QOR_CLASS_INFO(QorEditStateGripEditGridGridAssembly, QorEditStateGrip, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpGridAssemblyGridEditor, QorImpInplaceEditor, Editor::kVersion,
                    []() -> KyRxObject* { return new QorImpGridAssemblyGridEditor; })
QOR_CLASS_INFO(QorImpGridAssemblyGridEditor, QorImpInplaceEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbGridAssemblyGridEditor, QorDbInplaceEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbGridAssemblyGridEditor; }, "QOR_GRIDASSEMBLY_EDITOR",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbGridAssemblyGridEditor, QorDbInplaceEditor, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbGridAssemblyGridEditor, QorDbInplaceEditor)

namespace {
/// The square the temporary edit profile starts as; the component draws the frame instead.
constexpr double kProfileHalfSide = 100.0;
} // namespace

// ---- the component ----

QorImpGridAssemblyGridEditor* QorGridAssemblyGridEditorComponent::gridEditor() const
{
  // Narrows the owning editor to the grid editor. The result can be null, so each caller in this
  // file tests it before use.
  return QorImpGridAssemblyGridEditor::cast(editor());
}

// Gives the component an entity for the drawing to show and pick. A step that fails answers 0
// without setting an object id, so the editor goes on without an entity instead of being refused.
// The id is set only once the entity exists and its options are in place.
Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::createEditEntity()
{
  auto* assembly = KyDbEntity::cast(editedObject());
  if (!assembly)
    return Kymo::eOk;
  auto ring = std::make_unique<QorGeRing>();
  const double h = kProfileHalfSide;
  // The fifth point repeats the first, which closes the square.
  if (ring->addPoints({{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}}) != Kymo::eOk)
    return Kymo::eOk;
  QorGeProfile profile;
  profile.addRing(std::move(ring));
  // The profile is made in the edited entity's own coordinate system and database, so it lies in
  // the entity's plane.
  KyGeMatrix3d ecs;
  assembly->getEcs(ecs);
  KyDbObjectId id;
  if (qorCreateEditInPlaceProfile(&profile, assembly->database(), ecs, id) != Kymo::eOk)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> entity(id, KyDbOpenMode::eForWrite);
  if (!entity)
    return Kymo::eOk;
  entity->data()->setShowInsertionPoint(false);
  // The square is only a carrier: with its profile not drawn, what shows is the outline that
  // draw() makes from the editor's frame.
  entity->data()->setOption(QorImpEditInPlaceProfile::kProfileDrawn, false);
  return setObjectId(id);
}

// Follows a change of the edited object. The frame is computed first and the entity marked
// afterwards, because draw() only reads the stored frame and would otherwise show the old one.
Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::onEditedObjectModified()
{
  QorImpGridAssemblyGridEditor* owner = gridEditor();
  if (!owner)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  owner->computeFrame();
  if (KyDbOpenGuard<KyDbEntity> entity(objectId(), KyDbOpenMode::eForWrite); entity)
    entity->recordGraphicsModified(true);
  return Kymo::eOk;
}

// Draws the outline from the nine frame points: 0 to 2 lie on the base, 3 to 5 halfway across and
// 6 to 8 on the far side, so 0, 2, 8 and 6 are the corners.
bool QorGridAssemblyGridEditorComponent::draw(QorStreamKymo& stream, void*) const
{
  const QorImpGridAssemblyGridEditor* owner = gridEditor();
  if (!owner)
    return false;
  const Editor::Frame& f = owner->frame();
  const auto arc = [&](int a, int b, int c) {
    stream.circArcPrimitive(KyGeCircArc3d(f[a], f[b], f[c]));
  };
  const auto line = [&](int a, int b) { stream.linePrimitive(f[a], f[b]); };
  // Curved base, divided along it: the base and far sides are arcs through their middle points 1
  // and 7, joined by straight ends.
  if (owner->baseIsArc() && owner->dividesXRange()) {
    line(0, 6);
    arc(6, 7, 8);
    line(8, 2);
    arc(2, 1, 0);
  } else if (owner->baseIsArc()) {
    // Curved, but divided along Y: the frame's base now runs up the assembly, so the curve is in
    // the two crossing sides, through the halfway points 3 and 5.
    arc(0, 3, 6);
    line(6, 8);
    arc(8, 5, 2);
    line(2, 0);
  } else {
    line(0, 6);
    line(6, 8);
    line(8, 2);
    line(2, 0);
  }
  return true;
}

// Hands the editor's stored inputs to `data` and lets it work out the geometry. The inputs are the
// same ones computeFrame uses and must be set before compute(), so that both describe the same
// piece of the grid.
Kymo::ErrorStatus
QorGridAssemblyGridEditorComponent::fillGridData(QorDbGridAssembly* assembly,
                                                 QorGridAssemblyEditableGridData& data) const
{
  const QorImpGridAssemblyGridEditor* owner = gridEditor();
  if (!assembly || !owner)
    return Kymo::eInvalidInput;
  const Editor::Extents& e = owner->extents();
  data.setDivisionId(owner->divisionId());
  data.setEditorTag(owner->editorTag());
  data.setExtents(QorGeExtents2d(KyGePoint2d(e[0], e[1]), KyGePoint2d(e[2], e[3])));
  data.setAssembly(assembly);
  data.compute();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::copyFrom(const KyRxObject* other)
{
  QorInplaceEditorComponent::copyFrom(other);
  return QorGridAssemblyGridEditorComponent::cast(other) ? Kymo::eOk : Kymo::eInvalidInput;
}

// The component has no fields of its own to file; only its level and the base's fields are
// written, here and in DXF.
Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutLevel(filer, [&] { return QorInplaceEditorComponent::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorInplaceEditorComponent::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // The version is taken over only once the level and the base's fields have been read, so a
  // failed read leaves it alone.
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutLevel(filer, "QorGridAssemblyGridEditorComponent",
                            [&] { return QorInplaceEditorComponent::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorGridAssemblyGridEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGridAssemblyGridEditorComponent",
          [&] { return QorInplaceEditorComponent::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

// The edit state holds only while the entity has an in-place editor; a null entity is never valid.
bool QorEditStateGripEditGridGridAssembly::isValidFor(const KyDbEntity* entity) const
{
  KyDbObjectId editorId;
  return entity && qorGetInplaceEditorForObject(entity->objectId(), editorId);
}

// ---- the editor ----

QorImpGridAssemblyGridEditor::QorImpGridAssemblyGridEditor() = default;
QorImpGridAssemblyGridEditor::~QorImpGridAssemblyGridEditor() = default;

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::setDivisionId(std::uint16_t id)
{
  return qorSetGridValue(*this, mDivisionId, id);
}

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::setEditorTag(std::int16_t tag)
{
  return qorSetGridValue(*this, mEditorTag, tag);
}

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::setNodeIndex(std::uint16_t index)
{
  return qorSetGridValue(*this, mNodeIndex, index);
}

// Takes the range in the order minimum X, minimum Y, maximum X, maximum Y. When all four values
// are within the point tolerance of the stored ones the call answers 0, keeps the old values and
// needs no write access. The frame doesn't follow by itself: computeFrame must run after a real
// change.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::setExtents(const Extents& extents)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  bool same = true;
  for (std::size_t i = 0; i < extents.size(); ++i)
    same = same && std::abs(extents[i] - mExtents[i]) <= tolerance;
  if (same)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mExtents = extents;
  return Kymo::eOk;
}

void QorImpGridAssemblyGridEditor::getCornerPoints(std::array<KyGePoint3d, 4>& corners) const
{
  for (std::size_t i = 0; i < corners.size(); ++i)
    corners[i] = mFrame[kCorners[i]];
}

// Writes only the frame points that kCorners picks. The others keep their values until
// computeFrame next fills the whole frame.
void QorImpGridAssemblyGridEditor::setCornerPoints(const std::array<KyGePoint3d, 4>& corners)
{
  assertWriteEnabled();
  for (std::size_t i = 0; i < corners.size(); ++i)
    mFrame[kCorners[i]] = corners[i];
}

// Derives the nine frame points and the two shape flags from the edited assembly, which must be
// open. Anything that changes the division id, the tag or the extents needs this run again before
// drawing or placing grips. A failure comes before the first member is written, so the old frame
// stays whole.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::computeFrame()
{
  auto* assembly = QorDbGridAssembly::cast(openedEditedObject());
  if (!assembly)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorGridAssemblyEditableGridData data;
  data.setDivisionId(mDivisionId);
  data.setEditorTag(mEditorTag);
  data.setExtents(
      QorGeExtents2d(KyGePoint2d(mExtents[0], mExtents[1]), KyGePoint2d(mExtents[2], mExtents[3])));
  data.setAssembly(assembly);
  data.compute();
  // These flags choose the outline in draw(), and the second also tells rangeLength() which side
  // of the extents is divided; they must change together with the frame.
  mBaseIsArc = data.baseIsArc == 1;
  mDividesXRange = !data.alongY;
  const KyGePoint3d base[3] = {data.basePoint, data.midPoint, data.endPoint};
  // The halfway offset has its own direction and length and isn't simply half of the full one:
  // where the crossing side is an arc, its middle point lies off the straight line between the
  // ends.
  const KyGeVector3d half = data.halfDirection() * data.halfLength();
  const KyGeVector3d full = data.fullDirection() * data.fullLength();
  // Fills the frame a column at a time. With base points at X 0, 5 and 10 and a full offset of 4
  // in Y, points 6, 7 and 8 are (0,4), (5,4) and (10,4).
  for (int i = 0; i < 3; ++i) {
    mFrame[i] = base[i];
    mFrame[3 + i] = base[i] + half;
    mFrame[6 + i] = base[i] + full;
  }
  return Kymo::eOk;
}

// The length being divided: for extents 0, 0, 12, 3 it is 12 when the X range is divided and 3
// otherwise.
double QorImpGridAssemblyGridEditor::rangeLength() const
{
  return mDividesXRange ? mExtents[2] - mExtents[0] : mExtents[3] - mExtents[1];
}

// The unit vector from the first base point to the last. On a curved base this is the chord's
// direction, not the tangent's.
KyGeVector3d QorImpGridAssemblyGridEditor::divisionDirection() const
{
  return (mFrame[2] - mFrame[0]).normal();
}

// Where the division's lines fall, measured from the start of the range and not from the start
// offset; moveGrip and gripPoints both count on that. Empty without a division.
std::vector<double> QorImpGridAssemblyGridEditor::linePositions() const
{
  std::vector<double> positions;
  if (mDivision)
    mDivision->computeEdgePositions(
        mDivision->startOffset(), rangeLength() - mDivision->endOffset(), positions, 0.0, nullptr);
  return positions;
}

// The order is a contract with moveGrip: 0 is the start offset's grip, 1 the end offset's, and 2
// onwards the lines in the order of linePositions(). The grips sit halfway across the frame. On a
// straight range of 10 with offsets 1 and 2, the first two are at 1 and 8.
std::vector<KyGePoint3d> QorImpGridAssemblyGridEditor::gripPoints() const
{
  if (!mDivision)
    return {};
  const KyGeVector3d along = divisionDirection(), half = mFrame[3] - mFrame[0];
  std::vector<KyGePoint3d> points = {mFrame[0] + half + along * mDivision->startOffset(),
                                     mFrame[2] + half - along * mDivision->endOffset()};
  for (const double position : linePositions())
    points.push_back(mFrame[0] + half + along * position);
  return points;
}

// Places the grips that change the number of bays, which only a divide-by division has; others get
// none. `gripOffset` keeps them clear of the ordinary grips.
std::vector<KyGePoint3d> QorImpGridAssemblyGridEditor::bayGripPoints(double gripOffset) const
{
  if (!QorGeNestedGridDivisionDivideBy::cast(mDivision.get()))
    return {};
  const std::vector<KyGePoint3d> grips = gripPoints();
  const KyGeVector3d step = divisionDirection() * gripOffset;
  // Two grips mean there is no line between bays, so a single grip goes just before the end
  // offset's. Otherwise a pair straddles the first line. The cast above found a division, so
  // gripPoints() gives at least two.
  if (grips.size() < 3)
    return {grips[1] - step};
  return {grips[2] - step, grips[2] + step};
}

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::changeBayCount(int change)
{
  auto* divideBy = QorGeNestedGridDivisionDivideBy::cast(mDivision.get());
  if (!divideBy)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Summed in a wide type so that a large change can't overflow, then held at 1 or more: 3 bays
  // with a change of -5 become 1. Too many bays are refused, not cut down to the maximum, and this
  // is tested before the value is narrowed to 16 bits.
  const long long count = std::max(1LL, static_cast<long long>(divideBy->cellCount()) + change);
  if (count > QorGeNestedGridDivision::kMaxCellCount)
    return Kymo::eInvalidInput;
  return divideBy->setCellCount(static_cast<std::uint16_t>(count));
}

// Moves a grip, numbered as in gripPoints(), by a signed distance along the range. Offsets and
// manual lines move directly; for the evenly spaced divisions the drag of one line is turned into
// a cell size or a cell count, so the other lines move too.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::moveGrip(int index, double distance)
{
  const std::vector<double> positions = linePositions();
  if (!mDivision || index < 0 || index >= 2 + static_cast<int>(positions.size()))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Both offsets are read before either is changed, since each one limits the other. With range
  // 10, start 1 and end 2, dragging the start grip by 9 gives 8, not 10. The inner max keeps the
  // upper limit from falling below 0, which std::clamp doesn't allow.
  const double start = mDivision->startOffset(), end = mDivision->endOffset();
  // The start grip runs from the range's start to the end offset's line and
  // the end grip back to the start offset's: an offset never goes below 0
  // nor takes the divided range past the other.
  if (index == 0)
    return mDivision->setStartOffset(
        std::clamp(start + distance, 0.0, std::max(0.0, rangeLength() - end)));
  // The end offset is measured back from the range's end, so a positive distance makes it smaller:
  // an offset of 2 dragged by 1 becomes 1.
  if (index == 1)
    return mDivision->setEndOffset(
        std::clamp(end - distance, 0.0, std::max(0.0, rangeLength() - start)));
  // Grips 0 and 1 belong to the offsets, so the lines start at 2.
  const int line = index - 2;
  // In a manual division each line has its own offset, so only the dragged one moves and no cell
  // size is worked out.
  if (auto* manual = QorGeNestedGridDivisionManual::cast(mDivision.get())) {
    QorGeNestedGridDivisionManualEdgeDef* edge = manual->edgeDefAt(line);
    return edge ? edge->setOffset(edge->offset() + distance) : Kymo::eInvalidIndex;
  }
  // The first cells take the size that puts the dragged line where it is dropped.
  const double size = (positions[line] + distance - start) / (line + 1);
  // A repeating division takes the size as it is. With start 1, the second line at 5 and a drag of
  // 1, the size is (5 + 1 - 1) / 2 = 2.5.
  if (auto* repeat = QorGeNestedGridDivisionRepeat::cast(mDivision.get()))
    return repeat->setFixedCellSize(size);
  auto* divideBy = QorGeNestedGridDivisionDivideBy::cast(mDivision.get());
  const double usable = rangeLength() - start - end;
  // Written as a negation so that a size that is not a number is refused along with zero and
  // negative ones, before it is used as a divisor.
  if (!divideBy || !(size > 0.0))
    return Kymo::eInvalidInput;
  // Only whole cells are possible, so the line lands at the nearest even spacing, not always where
  // it was dropped. A usable length of 10 and a size of 2.45 give 4.08, hence 4 cells of 2.5. The
  // limits are tested on the double, before the conversion to 16 bits.
  const double count = std::round(usable / size);
  return count >= 1.0 && count <= QorGeNestedGridDivision::kMaxCellCount
             ? divideBy->setCellCount(static_cast<std::uint16_t>(count))
             : Kymo::eInvalidInput;
}

// Starts an edit: adds the component, computes the frame, then takes a private copy of the
// division to work on. Grip moves change only that copy until onSave writes it back.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::createComponents()
{
  if (!openedEditedObject())
    return Kymo::eInvalidInput;
  if (auto es = addComponent(std::make_unique<QorGridAssemblyGridEditorComponent>());
      es != Kymo::eOk)
    return es;
  computeFrame();
  // An editor without a division shows only the frame; any earlier division is dropped so that no
  // line grips appear.
  if (mNoDivision) {
    mDivision.reset();
    return Kymo::eOk;
  }
  const auto* assembly = QorDbGridAssembly::cast(openedEditedObject());
  if (!assembly)
    return Kymo::eInvalidInput;
  // An assembly that follows its style is edited on the style's division and
  // gets its own copy only when the edit is saved: a discard leaves it following.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  const QorGaComponentSet* set = assembly->componentSet();
  if (!assembly->gridDefinition()) {
    // Opened in the outer optional so that the style stays open until the function returns:
    // `division` points into its set and is cloned further down.
    const auto& opened = style.emplace(assembly->styleId(), KyDbOpenMode::eForRead);
    // The style's set counts only when the style also has a grid definition; otherwise there is no
    // set, and the call fails with eInvalidInput below.
    set = opened && opened->gridDefinition() ? opened->componentSet() : nullptr;
  }
  const QorGeNestedGridDivision* division = set ? set->divisionById(mDivisionId) : nullptr;
  if (!division)
    return Kymo::eInvalidInput;
  mDivision = qorGridCloneFor(*this, division);
  return Kymo::eOk;
}

// Writes the edited division back into the assembly's own component set. The assembly must still
// be open, and one that follows its style is given its own definition first, so the style itself
// is never changed.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::onSave()
{
  auto* assembly = QorDbGridAssembly::cast(openedEditedObject());
  if (!assembly)
    return Kymo::eInvalidInput;
  if (mNoDivision)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (assembly->usesStyleDefinition())
    if (auto es = assembly->setUsesStyleDefinition(false); es != Kymo::eOk)
      return es;
  // Fetched only after the switch above, which gives the assembly its own set; a pointer taken
  // earlier would not be that set.
  QorGaComponentSet* set = assembly->componentSet();
  if (!set || !assembly->gridDefinition())
    return Kymo::eInvalidInput;
  Kymo::ErrorStatus es = Kymo::eOk;
  for (int i = 0; mDivision && i < set->divisionCount(); ++i)
    if (const QorGeNestedGridDivision* held = set->divisionAt(i);
        held && held->id() == mDivisionId) {
      // The set gets a clone, so the editor keeps its own division and can be changed and saved
      // again.
      std::unique_ptr<QorGeNestedGridDivision> copy(
          QorGeNestedGridDivision::cast(mDivision->clone()));
      es = set->replaceDivisionAt(i, std::move(copy));
      break;
    }
  // Only marks the layout out of date; the cells and edges are laid out again when the assembly
  // closes.
  assembly->setNeedsUpdate(true);
  return es;
}

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpGridAssemblyGridEditor::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpInplaceEditor::copyFrom(other); es != Kymo::eOk)
    return es;
  mDivisionId = source->mDivisionId;
  mNodeIndex = source->mNodeIndex;
  mExtents = source->mExtents;
  for (const int corner : kCorners)
    mFrame[corner] = source->mFrame[corner];
  mBaseIsArc = source->mBaseIsArc;
  mDividesXRange = source->mDividesXRange;
  mNoDivision = source->mNoDivision;
  // Each editor owns its division, so the source's is cloned; sharing it would let one edit change
  // both.
  mDivision = mNoDivision ? nullptr : qorGridCloneFor(*this, source->mDivision.get());
  return Kymo::eOk;
}

// The order is fixed and mirrored by qdfInFields: division id, four extents, the frame points,
// three flags, then the division. The editor tag and the node index are not written.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpInplaceEditor::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeUInt16(mDivisionId);
  for (const double value : mExtents)
    filer->writeDouble(value);
  for (const KyGePoint3d& point : mFrame)
    filer->writePoint3d(point);
  filer->writeBool(mBaseIsArc);
  filer->writeBool(mDividesXRange);
  filer->writeBool(mNoDivision);
  // The division is written only when the flag before it says there is one; the reader uses that
  // flag to know whether to expect it.
  if (!mNoDivision)
    qorQdfOutSubObject(filer, mDivision.get(), kVersion);
  return filer->filerStatus();
}

// Reads this class's fields into locals and moves them into the members only after everything
// succeeded, so a broken stream can't leave, say, new extents beside an old division.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpInplaceEditor::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  std::uint16_t divisionId = 0;
  Extents extents{};
  Frame frame;
  // In the order written: curved base, X range divided, no division.
  bool flags[3] = {};
  filer->readUInt16(&divisionId);
  for (double& value : extents)
    filer->readDouble(&value);
  for (KyGePoint3d& point : frame)
    filer->readPoint3d(&point);
  for (bool& flag : flags)
    filer->readBool(&flag);
  std::unique_ptr<QorGeNestedGridDivision> division;
  // One check covers all the plain reads above. It must come before flags[2] is used, since a
  // failed read would leave that flag meaningless.
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  if (!flags[2])
    if (auto es = qorQdfInSubObject(filer, this, division, version); es != Kymo::eOk)
      return es;
  setVersion(version);
  mDivisionId = divisionId;
  mExtents = extents;
  mFrame = frame;
  mBaseIsArc = flags[0];
  mDividesXRange = flags[1];
  mNoDivision = flags[2];
  // Null when the flag said there is no division, which also drops one held before the read.
  mDivision = std::move(division);
  return Kymo::eOk;
}

// DXF carries only the level and the base's fields. Division, extents and frame are not written,
// and dxfInFields leaves them as they are.
Kymo::ErrorStatus QorImpGridAssemblyGridEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutLevel(filer, "QorImpGridAssemblyGridEditor",
                            [&] { return QorImpInplaceEditor::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpGridAssemblyGridEditor::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorImpGridAssemblyGridEditor",
          [&] { return QorImpInplaceEditor::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

// ---- the database editor ----

QorDbGridAssemblyGridEditor::QorDbGridAssemblyGridEditor()
{
  setImp(std::make_unique<QorImpGridAssemblyGridEditor>());
}

Kymo::ErrorStatus QorDbGridAssemblyGridEditor::open(QorDbGridAssemblyGridEditor*& editor,
                                                    KyDbObjectId id, KyDbOpenMode mode,
                                                    bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}

Kymo::ErrorStatus
QorDbGridAssemblyGridEditor::openInTransaction(QorDbGridAssemblyGridEditor*& editor,
                                               KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(editor, id, mode, openErased);
}

// ---- reaching the editor of an assembly ----

namespace {
/// Runs `read` on the assembly's grid editor open for read: 0 without an
/// editor, the open status when it won't open.
template <class Read> Kymo::ErrorStatus readEditor(KyDbObjectId assembly, Read read)
{
  // Answering 0 without an editor means the callers' output stays untouched, so a caller can't
  // tell from the status alone whether a value was read.
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(assembly, editorId))
    return Kymo::eOk;
  QorDbGridAssemblyGridEditor* editor = nullptr;
  if (auto es = QorDbGridAssemblyGridEditor::open(editor, editorId, KyDbOpenMode::eForRead);
      es != Kymo::eOk)
    return es;
  // The editor is closed right after the call whatever it answered, so `read` must copy what it
  // needs and keep no pointer into the editor.
  const Kymo::ErrorStatus es = read(*editor);
  editor->close();
  return es;
}
} // namespace

// Without an editor this answers 0 and leaves `extents` as passed in; callers should give it a
// known value first.
Kymo::ErrorStatus getGridEditorExtents(KyDbObjectId assembly, Editor::Extents& extents)
{
  return readEditor(assembly, [&](const QorDbGridAssemblyGridEditor& editor) {
    extents = editor.extents();
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus getGridEditorDivisionId(KyDbObjectId assembly, std::uint16_t& divisionId)
{
  return readEditor(assembly, [&](const QorDbGridAssemblyGridEditor& editor) {
    divisionId = editor.divisionId();
    return Kymo::eOk;
  });
}

// Fills `data` from the first component of the assembly's grid editor. The caller opens the
// assembly and keeps it open during the call.
Kymo::ErrorStatus fillEditableGridData(KyDbObjectId assemblyId, QorDbGridAssembly* assembly,
                                       QorGridAssemblyEditableGridData& data)
{
  KyDbObjectId editorId;
  // Tested here as well because readEditor answers 0 when there is no editor, which would pass for
  // filled data.
  if (!qorGetInplaceEditorForObject(assemblyId, editorId))
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es =
      readEditor(assemblyId, [&](const QorDbGridAssemblyGridEditor& editor) {
        const auto* component =
            editor.gridEditor()->componentCount() > 0
                ? QorGridAssemblyGridEditorComponent::cast(editor.gridEditor()->componentAt(0))
                : nullptr;
        if (!component)
          return Kymo::eWrongObjectType;
        component->fillGridData(assembly, data);
        data.setEditorTag(editor.editorTag());
        return Kymo::eOk;
      });
  // Callers see three results: 0, eWrongObjectType when the first component is missing or of
  // another class, and eInvalidInput for everything else, such as an editor that won't open.
  return es == Kymo::eWrongObjectType || es == Kymo::eOk ? es : Kymo::eInvalidInput;
}

Kymo::ErrorStatus fillEditableGridDataFromAssembly(KyDbObjectId assemblyId,
                                                   QorGridAssemblyEditableGridData& data)
{
  // The guard holds the assembly open for read until the data is filled; when it won't open, its
  // own status is answered.
  KyDbOpenGuard<QorDbGridAssembly> assembly(assemblyId, KyDbOpenMode::eForRead);
  if (!assembly)
    return assembly.status();
  return fillEditableGridData(assemblyId, assembly.get(), data);
}
