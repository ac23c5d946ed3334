// QorCutLineEditor.cpp - the roof and floor line editor: its component shows
// the element's elevation outline as an edit profile, the element's lines
// follow the profile, and a discard gives the element its old lines back.
#include <cmath>

#include "KyDbObject.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorWallCutLineShape.h"
#include "QorWallEditors.h"

// Edits an element's roof and floor lines through a profile of its elevation outline. Creating the
// edit entity first copies both lines into the component's data, then builds the profile in the
// element's coordinate system. After that, applying carries changes from profile to element and
// refreshing carries them from element to profile; both compare points first, so an unchanged side
// isn't written again. Discarding sets the copied lines back and so relies on creation having
// taken them. The editor itself adds the one component and passes the discard on.
KYRX_DEFINE_MEMBERS(QorCutLineEditorComponent, QorInplaceEditorComponent,
                    QorCutLineEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorCutLineEditorComponent; })
QOR_CLASS_INFO(QorCutLineEditorComponent, QorInplaceEditorComponent, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpCutLineEditor, QorImpInplaceEditor, 0,
                    []() -> KyRxObject* { return new QorImpCutLineEditor; })
QOR_CLASS_INFO(QorImpCutLineEditor, QorImpInplaceEditor, gQorEdifexCoreModule, -1, -1);

namespace {

using Point = QorWallCutLine::Point;

/// Points closer than this along or up are one: what a line places and what
/// the profile shows of it agree within it.
constexpr double kCutLineEditTolerance = 1e-6;

// Compares pair by pair, so order and count matter. Each coordinate is checked on its own: 5.0 and
// 5.0000005 match, 5.0 and 5.00001 don't.
bool samePoints(const std::vector<Point>& a, const std::vector<Point>& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].along - b[i].along) > kCutLineEditTolerance ||
        std::fabs(a[i].height - b[i].height) > kCutLineEditTolerance)
      return false;
  return true;
}

/// What a line places without repeated points: the outline has no segment
/// between equal points.
std::vector<Point> distinctPoints(std::vector<Point> points)
{
  std::vector<Point> kept;
  // Each point is measured against the last one kept, not the one before it: at 0, 0.0000008 and
  // 0.0000016 along, the second is dropped and the third stays. Equal points that aren't
  // neighbours both remain.
  for (const Point& point : points)
    if (kept.empty() || !samePoints({kept.back()}, {point}))
      kept.push_back(point);
  return kept;
}

std::unique_ptr<QorGeProfile> outlineProfile(const KyDbObject* element)
{
  std::unique_ptr<QorGeRing> ring = qorCutLineOutlineRing(element);
  if (!ring)
    return nullptr;
  auto profile = std::make_unique<QorGeProfile>();
  if (profile->addRing(std::move(ring)) != Kymo::eOk)
    return nullptr;
  return profile;
}

bool sameOutline(const QorGeProfile& shown, const QorGeProfile& built)
{
  const QorGeRing* a = shown.ringAt(0);
  // Only the first ring of each profile counts; if either is missing, the outlines are taken as
  // different.
  const QorGeRing* b = built.ringAt(0);
  if (!a || !b)
    return false;
  for (bool roof : {true, false})
    if (!samePoints(qorOutlineLinePoints(*a, roof), qorOutlineLinePoints(*b, roof)))
      return false;
  // Matching line points alone don't settle it: a different number of segments still makes the
  // outlines differ.
  return a->numSegments() == b->numSegments();
}

} // namespace

bool QorCutLineEditorData::isValid() const
{
  // An absent line is valid, since an element may have only one of the two or neither.
  return (!roofLine || roofLine->isValid()) && (!floorLine || floorLine->isValid());
}

// ---------------------------------------------------------- component

Kymo::ErrorStatus QorCutLineEditorComponent::createEditEntity()
{
  const KyDbObject* element = editedObject();
  std::unique_ptr<QorGeProfile> outline = outlineProfile(element);
  const auto* entity = KyDbEntity::cast(element);
  if (!outline || !entity)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (bool roof : {true, false}) {
    // Copied by value, so later edits to the element don't reach the kept lines. An empty optional
    // records that the element had no such line.
    const QorWallCutLine* line = qorElementCutLine(element, roof);
    (roof ? mData.roofLine : mData.floorLine) =
        line ? std::optional<QorWallCutLine>(*line) : std::nullopt;
  }
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  KyDbObjectId id;
  if (auto es = qorCreateEditInPlaceProfile(outline.get(), entity->database(), ecs, id);
      es != Kymo::eOk)
    return es;
  if (KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite); profile) {
    // Vertices split and join within a line only; the ends stay ends.
    profile->setSegmentMode(1);
    profile->data()->setShowInsertionPoint(false);
  }
  return setObjectId(id);
}

Kymo::ErrorStatus QorCutLineEditorComponent::refreshEditEntity()
{
  std::unique_ptr<QorGeProfile> outline = outlineProfile(editedObject());
  if (!outline)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  // Covers two exits: a failed open returns its error, and an outline already shown leaves the
  // profile untouched.
  if (!profile || (profile->profile() && sameOutline(*profile->profile(), *outline)))
    return profile.status();
  // The profile is opened for reading first and upgraded only once a difference is found.
  if (auto es = profile->upgradeOpen(); es != Kymo::eOk)
    return es;
  return profile->setProfile(outline.get());
}

Kymo::ErrorStatus QorCutLineEditorComponent::applyEdit()
{
  KyDbObject* element = editedObject();
  double baseHeight = 0.0, length = 0.0;
  if (!qorCutLineElementSize(element, baseHeight, length))
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  const QorGeRing* ring = profile && profile->profile() ? profile->profile()->ringAt(0) : nullptr;
  if (!ring)
    return profile.status();
  for (bool roof : {true, false}) {
    const auto shown = qorOutlineLinePoints(*ring, roof);
    // Fewer than two points can't describe a line. The element's points are thinned before
    // comparing because the outline merges repeats: a line placing three points, two of them
    // equal, shows as two and would otherwise count as changed on every apply.
    if (shown.size() < 2 || samePoints(shown, distinctPoints(qorElementLinePoints(element, roof))))
      continue;
    std::unique_ptr<QorWallCutLine> line = qorCutLineThroughPoints(shown, roof, baseHeight);
    if (!line)
      return Kymo::eInvalidInput;
    if (auto es = qorSetElementCutLine(element, roof, std::move(line)); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCutLineEditorComponent::discardResult()
{
  KyDbObject* element = editedObject();
  if (!qorHasCutLines(element))
    return Kymo::eOk;
  for (bool roof : {true, false}) {
    const auto& kept = roof ? mData.roofLine : mData.floorLine;
    // Hands over a fresh copy, so the kept line survives the discard. Null goes in where the
    // element had no line when the edit entity was created.
    auto line = kept ? std::make_unique<QorWallCutLine>(*kept) : nullptr;
    if (auto es = qorSetElementCutLine(element, roof, std::move(line)); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpCutLineEditor::copyFrom(const KyRxObject* other)
{
  // A source of another class is refused before the base class copies anything.
  if (!QorImpCutLineEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpCutLineEditor::createComponents()
{
  // Elements without cut lines are turned away before the editor is changed.
  if (!qorHasCutLines(openedEditedObject()))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return addComponent(std::make_unique<QorCutLineEditorComponent>());
}

Kymo::ErrorStatus QorImpCutLineEditor::discardEdit()
{
  // Write mode is needed because the component sets the lines on the edited object.
  return discardResultsInEditedObject(KyDbOpenMode::eForWrite);
}

// ------------------------------------------------------------- record

QorDbCutLineEditor::QorDbCutLineEditor()
{
  setImp(std::make_unique<QorImpCutLineEditor>());
}

const KyRxClass* QorDbCutLineEditor::editStateClass() const
{
  // The class is looked up by name at run time, so it must be registered under that name to be
  // found.
  return kyrxFindClass(kEditStateName);
}
