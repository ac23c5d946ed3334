// QorGripDimension.cpp - how each dimension grip is set up, what a click or
// a drag of it changes in the group, its display properties or overrides.
#include "QorGripDimension.h"

#include "KyAfxModule.h"
#include "KyDbDictionary.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorGripConstraints.h"
#include "QorGripGlyph.h"
#include "QorTazmirApp.h"

namespace {
KyModuleHandle gDimGripModule = kyModuleHandleOf(&gDimGripModule);

// Ids of texts in the module's resources. kEditOverridesTip does double duty, as the class name
// text of the edit-in-place grip and as its tooltip, so a change to it shows in both places.
enum DimGripTexts : unsigned {
  kDimGripName = 30305,
  kChainGripName = 30351,
  kLeaveOverridesTip = 30352,
  kExtensionLineGripName = 30353,
  kEditOverridesTip = 30354,
  kLocationGripName = 30355,
  kTextGripName = 30356,
};

/// Glyph outlines of the grip framework.
enum DimGripOutline : int { kCircle = 2, kSquare = 8, kTriangle = 12 };

/// Grip data whose grips show only where the group draws in plan. The
/// class is asked each time: a library loaded again registers it anew.
const QorGripData* dimGripData(QorGripData& data)
{
  // The caller's data is a function static shared by all grips of its class, so the list is
  // rewritten only when it differs. The returned address stays the same, which lets
  // QorDimGripFrame::shownByData use it as a key.
  const KyRxClass* plan = qorDimGroupDispRepClass();
  if (data.classList().size() != 1 || data.classList()[0] != plan)
    data.setClassList({plan});
  return &data;
}

/// The drag in the group's own coordinate system.
KyGeVector3d localOffset(const QorDbDimensionGroup& group, const KyGeVector3d& offset)
{
  // The inverse takes world directions to the group's axes. For a group turned 90 degrees about Z,
  // a world drag of (0, 5, 0) becomes (5, 0, 0).
  KyGeMatrix3d ecs;
  group.getEcs(ecs);
  return KyGeVector3d(offset).transformBy(ecs.inverse());
}

/// Whether the group's drawing has its display manager: the overrides draw through it.
bool hasDisplayManager(const QorDbDimensionGroup& group)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services && services->dispRepMgr(group.database());
}

/// The display properties a chain grip changes: those the group's style
/// names. A style naming none is given its own, the defaults for the
/// group's chains, kept in the style's extension dictionary, so the drag
/// has somewhere to keep the offset.
Kymo::ErrorStatus chainDispPropsId(const QorDbDimensionGroup& group, KyDbObjectId& id)
{
  // Returns on a failure and also when the style already names properties; only a successful
  // lookup with a null id goes on to create them.
  if (auto es = qorDimGroupDispPropsId(group, id); es != Kymo::eOk || !id.isNull())
    return es;
  // Opened for write because the style may gain an extension dictionary and is given the new id at
  // the end.
  KyDbOpenGuard<QorDbDimensionStyle> style(group.styleId(), KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  if (auto es = props->setChainCount(group.chainCount()); es != Kymo::eOk)
    return es;
  if (style->extensionDictionary().isNull())
    if (auto es = style->createExtensionDictionary(); es != Kymo::eOk)
      return es;
  KyDbOpenGuard<KyDbDictionary> owner(style->extensionDictionary(), KyDbOpenMode::eForWrite);
  if (!owner)
    return owner.status();
  // The dictionary takes ownership of the properties and fills in their id. The style is told the
  // id only after this succeeds, so a failed insertion leaves it naming none.
  if (auto es = owner->setAt(QorDbDispPropsDimGroup::desc()->name(), std::move(props), id);
      es != Kymo::eOk)
    return es;
  return style->setDispPropsId(id);
}
} // namespace

KYRX_DEFINE_MEMBERS(QorGripDimension, QorGrip, 40,
                    []() -> KyRxObject* { return new QorGripDimension; })
QOR_CLASS_INFO(QorGripDimension, QorGrip, gDimGripModule, kDimGripName, -1);
KYRX_DEFINE_MEMBERS(QorEditStateGripDimensionEditOverride, QorEditStateGrip, 40,
                    []() -> KyRxObject* { return new QorEditStateGripDimensionEditOverride; })
QOR_CLASS_INFO(QorEditStateGripDimensionEditOverride, QorEditStateGrip, gDimGripModule, -1, -1);

// Registers a grip class under QorGripDimension with its name text. The factory lambda calls the
// default constructor, so every class listed below must keep one.
#define QOR_DIM_GRIP_CLASS(NAME, NAME_ID)                                                          \
  KYRX_DEFINE_MEMBERS(NAME, QorGripDimension, 40, []() -> KyRxObject* { return new NAME; })        \
  QOR_CLASS_INFO(NAME, QorGripDimension, gDimGripModule, NAME_ID, -1);
QOR_DIM_GRIP_CLASS(QorGripDimensionChain, kChainGripName)
QOR_DIM_GRIP_CLASS(QorGripDimensionExtensionLine, kExtensionLineGripName)
QOR_DIM_GRIP_CLASS(QorGripDimensionEditInPlace, kEditOverridesTip)
QOR_DIM_GRIP_CLASS(QorGripDimensionLocation, kLocationGripName)
QOR_DIM_GRIP_CLASS(QorGripDimensionText, kTextGripName)
#undef QOR_DIM_GRIP_CLASS

QorGripDimension::QorGripDimension(QorGripFactory* owner, const KyDbEntity* group)
    : QorGrip(owner, group)
{
}

// Places the grip and turns its axes before any constraint is made, since those two steps must
// hold even on failure. A deferring grip only stores the frame's Y axis and normal here; makeParts
// builds its constraint from them later.
Kymo::ErrorStatus QorGripDimension::setUp(const QorDimGripFrame& frame, const KyGePoint3d& point)
{
  setGripPoint(point);
  setAxesFromFrame(frame);
  if (defersConstraint()) {
    mFrameY = frame.yAxis;
    mFrameNormal = frame.normal;
    deferParts();
    return Kymo::eOk;
  }
  std::unique_ptr<QorGripConstraint> constraint = createConstraint(frame);
  if (!constraint)
    return Kymo::eHostCallFailed;
  setConstraint(std::move(constraint));
  return Kymo::eOk;
}

// Rebuilds a frame from the two stored vectors alone: its group is null and its other members have
// their defaults. A createConstraint override of a deferring grip may therefore rely only on yAxis
// and normal. If no constraint comes back, the grip keeps what it had and nothing is reported.
void QorGripDimension::makeParts()
{
  QorDimGripFrame frame(nullptr);
  frame.yAxis = mFrameY;
  frame.normal = mFrameNormal;
  if (std::unique_ptr<QorGripConstraint> constraint = createConstraint(frame))
    setConstraint(std::move(constraint));
}

void QorGripDimension::setAxesFromFrame(const QorDimGripFrame& frame)
{
  setXAxis(frame.xAxis);
  setYAxis(frame.yAxis);
}

std::unique_ptr<QorGripConstraint> QorGripDimension::createConstraint(const QorDimGripFrame& frame)
{
  return std::make_unique<QorGripConstrainToPlane>(this, frame.normal);
}

void QorGripDimension::setGlyphKind(int kind, int colorEntry)
{
  auto glyph = std::make_shared<QorGripGlyph>(this, kind);
  glyph->setColorFromSettings(0, colorEntry);
  setGlyph(std::move(glyph));
}

void QorGripDimension::setAxesTurned(const QorDimGripFrame& frame)
{
  // A quarter turn clockwise about the unit normal n takes v to n(n.v) - n x v.
  const KyGeVector3d n = frame.normal.isZeroLength() ? KyGeVector3d::kZAxis : frame.normal.normal();
  // With n = (0, 0, 1), the X axis (1, 0, 0) turns to (0, -1, 0) and the Y axis (0, 1, 0) to (1,
  // 0, 0). Any part of v along n is unchanged.
  auto turned = [&n](const KyGeVector3d& v) { return n * n.dotProduct(v) - n.crossProduct(v); };
  setXAxis(turned(frame.xAxis));
  setYAxis(turned(frame.yAxis));
}

std::unique_ptr<QorGripConstraint>
QorGripDimension::createAcrossConstraint(const QorDimGripFrame& frame)
{
  // The line follows the frame's unturned Y axis. After setAxesTurned that is the line of the
  // grip's own X axis, pointing the opposite way.
  return std::make_unique<QorGripConstrainToLine>(this, frame.yAxis, frame.normal);
}

Kymo::ErrorStatus QorEditStateGripDimensionEditOverride::value(int chain, double& out) const
{
  // The sign is tested before the conversion to an unsigned index. A newly attached state holds no
  // values, so every chain is refused until setValues has been called.
  if (chain < 0 || std::size_t(chain) >= mValues.size())
    return Kymo::eInvalidIndex;
  out = mValues[std::size_t(chain)];
  return Kymo::eOk;
}

QorEditStateGripDimensionEditOverride* qorEditOverrideStateOf(KyDbObjectId id)
{
  return QorEditStateGripDimensionEditOverride::cast(QorEditStateManager::instance().stateFor(id));
}

QorGripDimensionEditInPlace::QorGripDimensionEditInPlace(QorGripFactory* owner,
                                                         const KyDbEntity* group)
    : QorGripDimension(owner, group)
{
  setGlyphKind(kCircle, 2);
}

Kymo::ErrorStatus QorGripDimensionEditInPlace::hotGrip(int)
{
  QorEditStateManager& manager = QorEditStateManager::instance();
  // Any state on the group counts as being on, not just the override kind, so a click never
  // replaces one state with another. The state attached here starts without chain values.
  if (!manager.stateFor(objectId()))
    manager.attach(objectId(), std::make_unique<QorEditStateGripDimensionEditOverride>());
  else
    manager.removeState(objectId());
  return Kymo::eHandledGripClick;
}

const char* QorGripDimensionEditInPlace::toolTip(KyDbGripData*)
{
  // Static because the host gets a bare pointer that must outlive the call; the next call
  // overwrites the text.
  static std::string tip;
  tip = qorTazmirLoadString(qorEditOverrideStateOf(objectId()) ? kLeaveOverridesTip
                                                               : kEditOverridesTip);
  return tip.c_str();
}

const QorGripData* QorGripDimensionEditInPlace::gripData() const
{
  static QorGripData data(0, 0, 1, 0x60);
  return dimGripData(data);
}

QorGripDimensionLocation::QorGripDimensionLocation(QorGripFactory* owner, const KyDbEntity* group)
    : QorGripDimension(owner, group)
{
  setGlyphKind(kTriangle);
}

Kymo::ErrorStatus QorGripDimensionLocation::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  // The drag is added as it comes, without localOffset, because the location and the drag are both
  // taken in world coordinates.
  group->setLocation(group->location() + offset);
  return Kymo::eOk;
}

const QorGripData* QorGripDimensionLocation::gripData() const
{
  static QorGripData data(0, 0, 1, 0x40);
  return dimGripData(data);
}

QorGripDimensionChain::QorGripDimensionChain(QorGripFactory* owner, const KyDbEntity* group,
                                             int chain)
    : QorGripDimension(owner, group), mChain(chain)
{
  qorDimChainIndexHook(chain);
  setGlyphKind(kTriangle);
}

Kymo::ErrorStatus QorGripDimensionChain::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  const QorEditStateGripDimensionEditOverride* state = qorEditOverrideStateOf(group->objectId());
  double kept = 0.0;
  // Without the override state, or a kept value for this chain, there is no starting offset to
  // measure from, so the drag changes nothing and still answers eOk.
  if (!state || state->value(mChain, kept) != Kymo::eOk)
    return Kymo::eOk;
  KyDbObjectId id;
  // The offset is stored in the properties the style names, not in the group, so other groups
  // drawing with the same properties follow the drag. The first drag may also create those
  // properties.
  if (chainDispPropsId(*group, id) != Kymo::eOk)
    return Kymo::eNotApplicable;
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(id, KyDbOpenMode::eForWrite);
  if (!props)
    return Kymo::eNotApplicable;
  // Subtracting from the kept value, not from the stored one, stops the steps of a drag from
  // adding up. With 2.0 kept, a drag of 0.5 along the group's Y stores 1.5, and when the same drag
  // reaches 0.8 it stores 1.2.
  return props->setChainOffset(mChain, kept - localOffset(*group, offset).y);
}

const QorGripData* QorGripDimensionChain::gripData() const
{
  static QorGripData data(0, 0, 2, 0x40);
  return dimGripData(data);
}

QorGripDimensionExtensionLine::QorGripDimensionExtensionLine(QorGripFactory* owner,
                                                             const KyDbEntity* group, int chain)
    : QorGripDimension(owner, group), mChain(chain)
{
  qorDimChainIndexHook(chain);
  setGlyphKind(kTriangle);
}

void QorGripDimensionExtensionLine::setLine(const KyGePoint3d& start, const KyGePoint3d& end)
{
  const KyGeVector3d line = start - end;
  mLength = line.length();
  // A line without length has no direction, and dividing by mLength would divide by zero, so the
  // earlier direction stays.
  if (!line.isZeroLength())
    mOutward = line / mLength;
}

Kymo::ErrorStatus QorGripDimensionExtensionLine::applyGripMove(KyDbEntity* entity,
                                                               const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  // Overrides draw through the display manager, so without one the drag is ignored quietly. A
  // missing object id, by contrast, is answered with eNotApplicable.
  if (!hasDisplayManager(*group))
    return Kymo::eOk;
  if (mObjectId.isNull())
    return Kymo::eNotApplicable;
  // The grip stands at the line's far end: dragged outward the line grows.
  const KyGeVector3d local = localOffset(*group, offset);
  // Only the part of the drag in the group's plane counts here: a drag straight along the normal
  // leaves the line without an override.
  if (KyGeVector3d(local.x, local.y, 0.0).isZeroLength())
    return Kymo::eOk;
  // Starts from the length setLine stored, not from one set by an earlier step, so repeated steps
  // of a drag do not accumulate.
  const double length = mLength + offset.dotProduct(mOutward);
  QorDimOverrideEditor editor(*group);
  return editor.moveExtensionLine(mKey, length) == Kymo::eOk ? Kymo::eOk : Kymo::eNotApplicable;
}

const QorGripData* QorGripDimensionExtensionLine::gripData() const
{
  static QorGripData data(0, 0, 3, 0x40);
  return dimGripData(data);
}

QorGripDimensionText::QorGripDimensionText(QorGripFactory* owner, const KyDbEntity* group,
                                           int chain)
    : QorGripDimension(owner, group), mChain(chain)
{
  qorDimChainIndexHook(chain);
  setGlyphKind(kSquare);
}

Kymo::ErrorStatus QorGripDimensionText::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  // Unlike the extension line grip, a missing object id is answered with eOk here, and the text
  // stays where it is.
  if (!hasDisplayManager(*group) || mObjectId.isNull())
    return Kymo::eOk;
  // In the group's plane: a drag along its normal moves nothing.
  const KyGeVector3d local = localOffset(*group, offset);
  QorDimOverrideEditor editor(*group);
  // The offset is the whole drag: the editor moves the text on from where it stands now.
  if (!mDragStart)
    mDragStart = editor.textOffset(mKey);
  // Turns the local drag back into a world vector without its part along the normal, because the
  // text offsets it is added to are not in the group's own coordinates.
  const KyGeVector3d inPlane = group->xAxis() * local.x + group->yAxis() * local.y;
  // moveText takes a step from the present place, so the offset already reached is subtracted. If
  // the text began at 1 along X, a drag of 2 moves it by 2 to 3; when the drag reaches 5, the step
  // is 1 + 5 - 3 = 3 and the text stands at 6.
  editor.moveText(mKey, *mDragStart + inPlane - editor.textOffset(mKey));
  return Kymo::eOk;
}

void QorGripDimensionText::gripOpStatus(int status)
{
  // Clearing the start makes the next applyGripMove read the text's offset afresh. Otherwise a
  // second drag of the same grip would measure from where the first one began, and the text would
  // jump back.
  if (status == 0)
    mDragStart.reset();
  QorGripDimension::gripOpStatus(status);
}

const QorGripData* QorGripDimensionText::gripData() const
{
  static QorGripData data(0, 0, 1, 0x40);
  return dimGripData(data);
}
