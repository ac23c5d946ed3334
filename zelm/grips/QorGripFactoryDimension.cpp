// QorGripFactoryDimension.cpp - where the grips of a dimension group stand
// in each mode and which of them a request makes.
#include "QorGripFactoryDimension.h"

#include <optional>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorTazmirApp.h"
#include "QorZelmServices.h"

namespace {
/// Counts the grips `addGrip` refused.
struct DimGripRefusals {
  // Set by the first refusal and not cleared afterwards, so a grip that succeeds later cannot hide
  // an earlier refusal.
  bool any = false;
  void note(Kymo::ErrorStatus es) { any = any || es != Kymo::eOk; }
  // Folds the different refusals into one code: the eNotApplicable of a hidden grip comes out as
  // eHostCallFailed, just like a failed set-up.
  Kymo::ErrorStatus status() const { return any ? Kymo::eHostCallFailed : Kymo::eOk; }
};

/// The grip's answer, or that of the first grip of its class in the request:
/// no dimension grip turns or hides by the view, so every grip of a class
/// shows where the group's representation shows them.
bool isShown(const QorDimGripFrame& frame, QorGripDimension& grip, int viewport)
{
  // The grip data pointer is the key of the cache, compared by address. The cache sits in the
  // frame, which is built anew for each request, so an answer does not carry over to a request
  // with another view direction.
  const QorGripData* data = grip.gripData();
  for (const auto& [asked, shown] : frame.shownByData)
    if (asked == data)
      return shown;
  const bool shown = grip.isShownIn(viewport, frame.viewDirection);
  frame.shownByData.emplace_back(data, shown);
  return shown;
}
} // namespace

QorGripFactoryDimension::QorGripFactoryDimension()
    : QorGripFactory(qorTazmirAppName(), QorDbDimensionGroup::desc(), false)
{
}

// Works in stages: fill the frame, open the display properties, measure the chains, compute the
// anchors, then make the edit-in-place grip and those of the mode. Each stage reads what the
// earlier ones left in the frame, so their order matters.
Kymo::ErrorStatus QorGripFactoryDimension::createGrips(KyDbEntity* entity, double gripSize,
                                                       const KyGeVector3d& viewDirection,
                                                       QorGripPointArray2& grips)
{
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  // Tested first because measuring the chains is wasted work when no grip class of this mode is
  // enabled.
  if (!hasEnabledGripClass() || !group)
    return Kymo::eOk;
  QorDimGripFrame frame(group);
  if (fillFrame(gripSize, viewDirection, frame) != Kymo::eOk)
    return Kymo::eOk;
  // A style naming no display properties draws its groups with the defaults.
  std::optional<KyDbOpenGuard<QorDbDispPropsDimGroup>> props;
  if (!frame.dispPropsId.isNull()) {
    props.emplace(frame.dispPropsId, KyDbOpenMode::eForRead);
    if (!*props)
      return Kymo::eOk;
    (*props)->prepareGrips();
  }
  // The chains keep a reference to the properties they are given. Both the opened properties and
  // these defaults are therefore declared before the chains, and so are destroyed after them.
  const QorDimGroupDispData defaults;
  const QorDimGripChains chains(*group, props ? (*props)->data() : defaults);
  // Has to run before any grip is added, since it sets the anchors and chain offsets the grips are
  // made from. Its status is dropped: without chain points the origin stays at the group's
  // location from fillFrame.
  computeChainGeometry(frame, chains);
  addEditInPlaceGrip(frame, grips);
  createModeGrips(chains, frame, grips);
  return Kymo::eOk;
}

// Unlike createGrips this neither looks at the enabled classes nor measures chains, so the grip
// stands at the group's location and not at the anchor before the first chain point. A failing
// frame is reported, whereas a grip that addGrip refuses leaves eOk with nothing appended.
Kymo::ErrorStatus QorGripFactoryDimension::getGripPoints(KyDbEntity* entity, double gripSize,
                                                         const KyGeVector3d& viewDirection,
                                                         QorGripPointArray2& grips)
{
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  QorDimGripFrame frame(group);
  if (auto es = fillFrame(gripSize, viewDirection, frame); es != Kymo::eOk)
    return es;
  addGrip(frame, frame.origin, std::make_shared<QorGripDimensionLocation>(this, group), grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDimension::moveGripPointsAtIndices(
    KyDbEntity* entity, const QorGripPointArray2& storedGrips, const std::vector<int>& indices,
    const KyGeVector3d& offset)
{
  // A zero offset is answered before the entity and the indices are looked at, so it gives eOk
  // even with an index that would otherwise be refused.
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbDimensionGroup* group = QorDbDimensionGroup::cast(entity);
  if (!group)
    return Kymo::eWrongObjectType;
  // The range is checked before the stored grip is read; the cast then makes sure that the index
  // names a location grip and no other kind.
  if (indices.size() != 1 || indices[0] < 0 || std::size_t(indices[0]) >= storedGrips.size() ||
      !QorGripDimensionLocation::cast(storedGrips[std::size_t(indices[0])].get()))
    return Kymo::eInvalidInput;
  group->setLocation(group->location() + offset);
  return Kymo::eOk;
}

// The base adds nothing of its own; createGrips calls this for whatever the mode overrides it
// with.
Kymo::ErrorStatus QorGripFactoryDimension::createModeGrips(const QorDimGripChains&,
                                                           QorDimGripFrame&, QorGripPointArray2&)
{
  return Kymo::eOk;
}

// Goes by the list the mode gives in getGripClasses. A class that a mode makes but does not list
// there cannot keep createGrips from returning early.
bool QorGripFactoryDimension::hasEnabledGripClass() const
{
  std::vector<const KyRxClass*> classes;
  getGripClasses(classes);
  for (const KyRxClass* cls : classes)
    if (isGripEnabled(cls))
      return true;
  return false;
}

Kymo::ErrorStatus QorGripFactoryDimension::fillFrame(double gripSize,
                                                     const KyGeVector3d& viewDirection,
                                                     QorDimGripFrame& frame) const
{
  const QorDbDimensionGroup& group = *frame.group;
  frame.viewDirection = viewDirection;
  // A provisional origin: computeGripAnchors replaces it once the first chain has a point, while
  // getGripPoints uses it as it is.
  frame.origin = group.location();
  frame.xAxis = group.xAxis();
  frame.yAxis = group.yAxis();
  frame.normal = group.normal();
  // Scales the offset with the grip size: a factor of 1.5 and a grip size of 10 give 15. Without
  // services the frame keeps the offset it was built with.
  if (const QorZelmServices* services = qorZelmServices())
    frame.gripOffset = services->settings().gripOffsetFactor() * gripSize;
  // The style is opened just to find out whether it opens. The guard ends with this if statement,
  // so the style is closed again before its display properties are looked up.
  if (KyDbOpenGuard<QorDbDimensionStyle> style(group.styleId(), KyDbOpenMode::eForRead); !style)
    return Kymo::eHostCallFailed;
  return qorDimGroupDispPropsId(group, frame.dispPropsId) == Kymo::eOk ? Kymo::eOk
                                                                       : Kymo::eNotAvailable;
}

Kymo::ErrorStatus QorGripFactoryDimension::computeChainGeometry(QorDimGripFrame& frame,
                                                                const QorDimGripChains& chains)
{
  // Chains the properties do not list measure at the default offset.
  frame.chainValues.clear();
  // The result holds one offset per chain, indexed by chain number, whatever the length of the
  // list: with three chains and two listed, the third takes the default.
  const std::vector<QorDimChainProps>& listed = chains.props.chains;
  for (std::size_t chain = 0; chain < std::size_t(chains.info().chainCount()); ++chain)
    frame.chainValues.push_back(chain < listed.size() ? listed[chain].offset
                                                      : QorDimChainProps().offset);
  // Comes after the offsets are filled in, because the anchors are refused while chainValues is
  // empty.
  return computeGripAnchors(chains.info(), frame);
}

Kymo::ErrorStatus QorGripFactoryDimension::computeGripAnchors(const QorDimChainInfo& info,
                                                              QorDimGripFrame& frame)
{
  const std::vector<QorDimChainPoint>& first = info.points(0);
  if (first.empty() || frame.chainValues.empty())
    return Kymo::eNotAvailable;
  // With the first point at (10, 5), unturned axes and a grip offset of 2, the origin becomes (8,
  // 5) and the edit-in-place point (8, 7).
  frame.origin = first.front().dimensionPoint - frame.xAxis * frame.gripOffset;
  frame.editInPlacePoint = frame.origin + frame.yAxis * frame.gripOffset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDimension::addGrip(const QorDimGripFrame& frame,
                                                   const KyGePoint3d& point,
                                                   QorRefPtr<QorGripDimension> grip,
                                                   QorGripPointArray2& grips) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!editor)
    return Kymo::eNotAvailable;
  // Asked before the set-up, so that a grip that is not shown costs no further work.
  if (!isShown(frame, *grip, editor->currentViewportNumber()))
    return Kymo::eNotApplicable;
  if (auto es = grip->setUp(frame, point); es != Kymo::eOk)
    return es;
  // Appended last, so the array never receives a grip from here whose set-up failed.
  grips.push_back(std::move(grip));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDimension::addEditInPlaceGrip(const QorDimGripFrame& frame,
                                                              QorGripPointArray2& grips)
{
  // The status of addGrip is dropped: a hidden or failed edit-in-place grip does not stop the
  // grips of the mode that follow.
  if (isGripEnabled(QorGripDimensionEditInPlace::desc()))
    addGrip(frame, frame.editInPlacePoint,
            std::make_shared<QorGripDimensionEditInPlace>(this, frame.group), grips);
  return Kymo::eOk;
}

QorGripFactoryDimensionPick::QorGripFactoryDimensionPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

// Has to name the classes this mode makes, including the edit-in-place grip that the base class
// adds.
void QorGripFactoryDimensionPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorGripDimensionLocation::desc());
  classes.push_back(QorGripDimensionEditInPlace::desc());
}

Kymo::ErrorStatus QorGripFactoryDimensionPick::createModeGrips(const QorDimGripChains&,
                                                               QorDimGripFrame& frame,
                                                               QorGripPointArray2& grips)
{
  return createLocationGrip(frame, grips);
}

Kymo::ErrorStatus QorGripFactoryDimensionPick::createLocationGrip(const QorDimGripFrame& frame,
                                                                  QorGripPointArray2& grips)
{
  // Uses the frame's origin, which by now is the anchor before the first chain point if there is
  // one.
  if (isGripEnabled(QorGripDimensionLocation::desc()))
    addGrip(frame, frame.origin, std::make_shared<QorGripDimensionLocation>(this, frame.group),
            grips);
  return Kymo::eOk;
}

QorGripFactoryDimensionEditOverride::QorGripFactoryDimensionEditOverride()
{
  setEditState(std::make_unique<QorEditStateGripDimensionEditOverride>());
}

void QorGripFactoryDimensionEditOverride::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  // The location grip is not listed, as this mode makes none in createGrips; getGripPoints still
  // offers it.
  classes.push_back(QorGripDimensionChain::desc());
  classes.push_back(QorGripDimensionText::desc());
  classes.push_back(QorGripDimensionExtensionLine::desc());
  classes.push_back(QorGripDimensionEditInPlace::desc());
}

Kymo::ErrorStatus QorGripFactoryDimensionEditOverride::createModeGrips(
    const QorDimGripChains& chains, QorDimGripFrame& frame, QorGripPointArray2& grips)
{
  // The three kinds are made one after the other whatever the earlier ones return, so a refused
  // chain grip does not cost the text or extension-line grips.
  DimGripRefusals refused;
  refused.note(createChainGrips(chains, frame, grips));
  refused.note(createTextGrips(frame, chains, grips));
  refused.note(createExtensionLineGrips(frame, chains, grips));
  return refused.status();
}

Kymo::ErrorStatus QorGripFactoryDimensionEditOverride::createChainGrips(
    const QorDimGripChains& chains, const QorDimGripFrame& frame, QorGripPointArray2& grips)
{
  // Returns before the edit state is touched, so disabled chain grips leave its stored offsets
  // alone.
  if (!isGripEnabled(QorGripDimensionChain::desc()))
    return Kymo::eOk;
  // The chain grips drag from the offsets these grips were made with.
  if (QorEditStateGripDimensionEditOverride* state =
          qorEditOverrideStateOf(frame.group->objectId()))
    state->setValues(frame.chainValues);
  DimGripRefusals refused;
  for (int chain = 0; chain < chains.info().chainCount(); ++chain) {
    const std::vector<QorDimChainPoint>& points = chains.info().points(chain);
    if (points.empty())
      continue; // a chain that measures nothing draws no line to drag
    // A grip goes on either end of the chain and none on the points between: a chain of four
    // points gets them on its first and fourth. With a single point both grips stand on the same
    // spot.
    for (const QorDimChainPoint* end : {&points.front(), &points.back()})
      refused.note(addGrip(frame, end->dimensionPoint,
                           std::make_shared<QorGripDimensionChain>(this, frame.group, chain),
                           grips));
  }
  return refused.status();
}

Kymo::ErrorStatus QorGripFactoryDimensionEditOverride::createTextGrips(
    const QorDimGripFrame& frame, const QorDimGripChains& chains, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripDimensionText::desc()))
    return Kymo::eOk;
  // Without a host style of their own the dimensions draw with the drawing's current one.
  const KyDbObjectId host = chains.props.hostDimStyle.isNull() ? frame.group->database()->dimstyle()
                                                               : chains.props.hostDimStyle;
  // A style that does not open counts like one that holds its texts fast: no text grips, and no
  // refusal reported.
  if (bool allows = false; qorStyleAllowsTextGrips(host, allows) != Kymo::eOk || !allows)
    return Kymo::eOk;
  DimGripRefusals refused;
  for (int chain = 0; chain < chains.info().chainCount(); ++chain)
    for (const QorDimTextRecord& text : chains.updater.textRecords(chain)) {
      // The store id and the key tell the grip which text it stands for. They are set before
      // addGrip, which sets the grip up and takes it over.
      auto grip = std::make_shared<QorGripDimensionText>(this, frame.group, chain);
      grip->setObjectId(chains.info().overrideStoreId());
      grip->setKey(text.key);
      grip->setItemIndex(0);
      // Where the text stands: moved texts carry their offset already.
      refused.note(addGrip(frame, text.position, std::move(grip), grips));
    }
  return refused.status();
}

Kymo::ErrorStatus QorGripFactoryDimensionEditOverride::createExtensionLineGrips(
    const QorDimGripFrame& frame, const QorDimGripChains& chains, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripDimensionExtensionLine::desc()))
    return Kymo::eOk;
  DimGripRefusals refused;
  for (int chain = 0; chain < chains.info().chainCount(); ++chain) {
    const QorDimExtensionLines lines = chains.updater.extensionLines(chain);
    // Stops at the shorter of the two lists: three keys with two starts make two grips, so no key
    // is paired with a missing start.
    for (std::size_t k = 0; k < lines.keys.size() && k < lines.starts.size(); ++k) {
      auto grip = std::make_shared<QorGripDimensionExtensionLine>(this, frame.group, chain);
      grip->setObjectId(chains.info().overrideStoreId());
      grip->setKey(lines.keys[k]);
      // The grip learns the whole line, though it stands on the line's start.
      grip->setLine(lines.starts[k], lines.ends[k]);
      refused.note(addGrip(frame, lines.starts[k], std::move(grip), grips));
    }
  }
  return refused.status();
}

Kymo::ErrorStatus qorStyleAllowsTextGrips(KyDbObjectId hostStyle, bool& allows)
{
  if (hostStyle.isNull())
    return Kymo::eNullObjectId;
  KyDbOpenGuard<KyDbDimStyleTableRecord> record(hostStyle, KyDbOpenMode::eForRead);
  if (!record)
    return Kymo::eNotAvailable;
  // Only texts that move freely may be dragged on their own.
  allows = record->dimtmove() == 2;
  return Kymo::eOk;
}
