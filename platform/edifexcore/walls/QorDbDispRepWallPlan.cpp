// QorDbDispRepWallPlan.cpp - the wall plan representation, its display
// properties and their filing.
#include "QorDbDispRepWallPlan.h"

#include "QorWallEndcaps.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdSelection.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg2d.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDispCompArray.h"
#include "QorDispCompPairs.h"
#include "QorEdifexCoreApp.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"
#include "QorWallBody.h"
#include "QorWallEndcaps.h"
#include "QorWallModifierShape.h"
#include "QorWallOpenings.h"
#include "QorWallPlanCache.h"

// Keeps and files the wall plan display properties, draws walls as bands cut at a height or as a
// graph of baselines, and answers picks inside a band. A plan draw runs beginDraw, drawGeometry
// and endDraw over one data object: the first finds the wall and opens its properties, the second
// reads them, the last closes them. drawGeometry takes a plain wall's bands from its plan cells
// and a shaped wall's from sections through its solids, then adds endcaps, modifiers and added
// bodies, all through drawWallPlanCell. Display components are kept as outline and hatch pairs,
// looked up by style component index.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsWallPlan, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsWallPlan; }, "QOR_DISP_PROPS_WALL_PLAN",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsWallPlan, QorDbDispProps, gQorEdifexCoreModule, -1, -1);
// The plan representation names this class in tDataClass, and its draw methods cast to it without
// a check; a representation deriving from it has to keep to this class or one derived from it.
KYRX_DEFINE_MEMBERS(QorDispRepTDataWallPlan, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataWallPlan; })
QOR_CLASS_INFO(QorDispRepTDataWallPlan, QorDispRepTData, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepWallPlan, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepWallPlan; }, "QOR_DISP_REP_WALL_PLAN",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepWallPlan, QorDbDispRep, gQorEdifexCoreModule, -1, -1);
// The four filing overrides that the header declares for this class have no bodies written out
// below; they come from this macro.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepWallPlan, QorDbDispRep)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepWallGraph, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepWallGraph; }, "QOR_DISP_REP_WALL_GRAPH",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepWallGraph, QorDbDispRep, gQorEdifexCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepWallGraph, QorDbDispRep)

namespace {

/// The plan category of display representations.
constexpr int kQorWallPlanCategory = 1;

} // namespace

namespace {

/// More cut-plane heights than any plan needs: a record claiming more is damaged.
constexpr std::int32_t kWallPlanMaxHeights = 1024;

/// The three option words hold no bit beyond their options.
bool wallPlanOptionsFit(const std::int32_t (&words)[3])
{
  // With 9 plan options and 20 numbered ones the masks are 0x7, 0x1FF and 0xFFFFF. A plan word of
  // 0x200 is refused, and so is any negative word, since its top bit is set once it is taken as
  // unsigned.
  const std::uint32_t masks[3] = {0x7u, (1u << QorDbDispPropsWallPlan::kPlanFlagCount) - 1,
                                  (1u << QorDbDispPropsWallPlan::kNumberedFlagCount) - 1};
  for (int i = 0; i < 3; ++i)
    if (static_cast<std::uint32_t>(words[i]) & ~masks[i])
      return false;
  return true;
}

} // namespace

QorDbDispPropsWallPlan::QorDbDispPropsWallPlan() : mComponents(qorMakeDispCompPairs(this)) {}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setComponentCount(int count)
{
  // The count is in components, not array slots: each component takes two slots, so 3 components
  // fill 6.
  return qorSetDispCompPairCount(*this, *mComponents, count);
}

QorDispCompEnt* QorDbDispPropsWallPlan::entityAt(int component) const
{
  return qorDispCompPairEntity(*mComponents, component);
}

QorDispCompHatch* QorDbDispPropsWallPlan::hatchAt(int component) const
{
  return qorDispCompPairHatch(*mComponents, component);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::insertComponentAt(int component)
{
  // The entity goes in before the hatch, the order in which the pairs are kept. The hatch starts
  // hidden, so a new component shows its outline only.
  std::vector<std::unique_ptr<QorImpObj>> pair;
  pair.push_back(std::make_unique<QorDispCompEnt>());
  auto hatch = std::make_unique<QorDispCompHatch>();
  hatch->setVisible(false);
  pair.push_back(std::move(hatch));
  return qorInsertDispCompGroup(*mComponents, 2, component, std::move(pair));
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::removeComponentAt(int component)
{
  // Outline and hatch go together as one group of 2; taking out a single slot would shift each
  // later pair out of step.
  return qorRemoveDispCompGroup(*mComponents, 2, component);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::swapComponents(int first, int second)
{
  return qorSwapDispCompGroups(*mComponents, 2, first, second);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setCutPlaneHeight(double height)
{
  // An infinite or NaN height is kept out here because qdfInFields refuses a record that holds
  // one.
  if (!std::isfinite(height))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCutPlaneHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setPlanSwitch(int index, bool on)
{
  // Stricter than the getter: planSwitch reads any index other than 1 as switch 0, but a write to
  // such an index is refused.
  if (index != 0 && index != 1)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Stored as exactly 0 or 1, the only values the binary reader accepts back.
  mSwitches[index] = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setBit(std::uint32_t& word, int index, bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The index must lie within the word, which the callers see to before they call. setPlanFlag(9,
  // true) arrives with index 8 and sets 0x100; clearing it masks out that bit and leaves the
  // others.
  word = on ? word | 1u << index : word & ~(1u << index);
  return Kymo::eOk;
}

bool QorDbDispPropsWallPlan::planFlag(int number) const
{
  // The range test comes first, so the shift in bit is never reached with a number such as 0,
  // which would give index -1.
  return number >= 1 && number <= kPlanFlagCount && bit(mPlanFlags, number - 1);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setPlanFlag(int number, bool on)
{
  if (number < 1 || number > kPlanFlagCount)
    return Kymo::eInvalidInput;
  return setBit(mPlanFlags, number - 1, on);
}

bool QorDbDispPropsWallPlan::numberedFlag(int index) const
{
  return index >= 0 && index < kNumberedFlagCount && bit(mNumberedFlags, index);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::setNumberedFlag(int index, bool on)
{
  // Indices count from 0 here, unlike the plan options: 0 to 19 pass and 20 is refused.
  if (index < 0 || index >= kNumberedFlagCount)
    return Kymo::eInvalidInput;
  return setBit(mNumberedFlags, index, on);
}

void QorDbDispPropsWallPlan::getDispComponents(std::vector<std::string>& names,
                                               std::vector<QorDispComp*>& components) const
{
  qorListDispCompPairs(*mComponents, names, components);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version goes ahead of this class's own values because the reader decides by it whether
  // options and heights follow the components.
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mCutPlaneHeight);
  filer->writeInt32(mSwitches[0]);
  filer->writeInt32(mSwitches[1]);
  if (auto es = mComponents->qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt32(static_cast<std::int32_t>(mCutPlaneFlags));
  filer->writeInt32(static_cast<std::int32_t>(mPlanFlags));
  filer->writeInt32(static_cast<std::int32_t>(mNumberedFlags));
  // The count stands before the heights so the reader can check it and size its list before
  // reading any of them.
  filer->writeInt32(static_cast<std::int32_t>(mCutPlaneHeights.size()));
  for (double height : mCutPlaneHeights)
    filer->writeDouble(height);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  double height = 0.0;
  std::int32_t first = 0, second = 0;
  // The three reads are checked once, by the filer status below; the zeros set above are not used
  // if one of them fails.
  filer->readDouble(&height);
  filer->readInt32(&first);
  filer->readInt32(&second);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Checked before anything is assigned, so a damaged height or switch does not reach the members.
  if (!std::isfinite(height) || (first != 0 && first != 1) || (second != 0 && second != 1))
    return qorQdfFail(filer, Kymo::eInvalidInput, "wall plan display properties are damaged");
  mCutPlaneHeight = height;
  mSwitches[0] = first;
  mSwitches[1] = second;
  // Returns the array's error if it failed, and eOk for a version 40 record, which ends here and
  // leaves the options and further heights as they stand.
  if (auto es = qorQdfInCheckedArray(filer, this, mComponents, qorFitsDispCompPairs,
                                     "wall plan display components are damaged");
      es != Kymo::eOk || version < 41)
    return es;
  std::int32_t words[3] = {0, 0, 0};
  std::int32_t count = 0;
  for (std::int32_t& word : words)
    filer->readInt32(&word);
  filer->readInt32(&count);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // The count has to be checked before it sizes the vector, since a negative one would turn into a
  // huge size. 1024 heights pass, 1025 do not.
  if (!wallPlanOptionsFit(words) || count < 0 || count > kWallPlanMaxHeights)
    return qorQdfFail(filer, Kymo::eInvalidInput, "wall plan display options are damaged");
  std::vector<double> heights(static_cast<std::size_t>(count));
  for (double& value : heights)
    filer->readDouble(&value);
  // The status comes before the finite test, so a record that ends early is reported by the
  // filer's own error and not as damaged heights.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!std::all_of(heights.begin(), heights.end(), [](double h) { return std::isfinite(h); }))
    return qorQdfFail(filer, Kymo::eInvalidInput, "wall plan cut-plane heights are damaged");
  // Options and heights are assigned together, after the last check, so a refusal above leaves all
  // four members untouched.
  mCutPlaneFlags = static_cast<std::uint32_t>(words[0]);
  mPlanFlags = static_cast<std::uint32_t>(words[1]);
  mNumberedFlags = static_cast<std::uint32_t>(words[2]);
  mCutPlaneHeights = std::move(heights);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Only filers other than the DXF file filer are served, in both directions; dxfInFields turns
  // the file filer away as well.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsWallPlan", kCurrentVersion);
  filer->writeDouble(40, mCutPlaneHeight);
  filer->writeInt32(90, mSwitches[0]);
  filer->writeInt32(91, mSwitches[1]);
  filer->writeInt32(92, static_cast<std::int32_t>(mCutPlaneFlags));
  filer->writeInt32(93, static_cast<std::int32_t>(mPlanFlags));
  filer->writeInt32(94, static_cast<std::int32_t>(mNumberedFlags));
  // Each height gets a group 41 of its own, with no count ahead; the reader appends them in the
  // order they arrive.
  for (double height : mCutPlaneHeights)
    filer->writeDouble(41, height);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsWallPlan::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsWallPlan", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The values are taken only once the whole record has read: a refused
  // copy leaves the properties as they were.
  double height = mCutPlaneHeight;
  // Switches and option words start from the present values, so a group missing from the record
  // leaves its value alone. The heights start empty instead: the writer files no group 41 for an
  // empty list, which therefore reads back as empty.
  int switches[2] = {mSwitches[0], mSwitches[1]};
  std::int32_t words[3] = {static_cast<std::int32_t>(mCutPlaneFlags),
                           static_cast<std::int32_t>(mPlanFlags),
                           static_cast<std::int32_t>(mNumberedFlags)};
  std::vector<double> heights;
  bool heightRefused = false;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The group code gives the slot: 91 goes to switches[1] and 94 to words[2]. A height in group
    // 40 that is not finite is passed over and the earlier one stays.
    if (item.code == 40)
      height = std::isfinite(item.asDouble()) ? item.asDouble() : height;
    else if (item.code == 90 || item.code == 91)
      switches[item.code - 90] = item.asInt() != 0 ? 1 : 0;
    else if (item.code >= 92 && item.code <= 94)
      words[item.code - 92] = item.asInt();
    else if (item.code == 41) {
      // A bad height does not stop the loop; it is remembered, and the record is refused once its
      // groups have been read. The size is tested before the push, so the 1025th height sets the
      // flag.
      heightRefused = heightRefused || !std::isfinite(item.asDouble()) ||
                      heights.size() >= static_cast<std::size_t>(kWallPlanMaxHeights);
      heights.push_back(item.asDouble());
    } else
      return qorDxfInCheckedArray(filer, item, this, mComponents, qorFitsDispCompPairs,
                                  arrayStatus);
    return true;
  });
  // A failure in the components is reported first, then one of the group loop, and only then are
  // the collected options judged.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es != Kymo::eOk)
    return es;
  if (heightRefused || !wallPlanOptionsFit(words))
    return qorDxfFail(filer, Kymo::eInvalidInput, "wall plan display options are damaged");
  // Nothing below can fail, so these members change together or not at all.
  mCutPlaneHeight = height;
  mSwitches[0] = switches[0];
  mSwitches[1] = switches[1];
  mCutPlaneFlags = static_cast<std::uint32_t>(words[0]);
  mPlanFlags = static_cast<std::uint32_t>(words[1]);
  mNumberedFlags = static_cast<std::uint32_t>(words[2]);
  mCutPlaneHeights = std::move(heights);
  return Kymo::eOk;
}

const KyRxClass* QorDbDispRepWallPlan::objectClass() const
{
  return QorDbWall::desc();
}

const KyRxClass* QorDbDispRepWallPlan::dispPropsClass() const
{
  return QorDbDispPropsWallPlan::desc();
}

Kymo::ErrorStatus QorDbDispRepWallPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kQorWallPlanCategory, name);
}

void QorDbDispRepWallPlan::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                         std::vector<std::string>& names) const
{
  // The base class adds its entries first, then the style follows; ids and names each get one
  // entry, so their positions keep matching. A wall with a null style id adds nothing.
  QorDbDispRep::collectObject(object, ids, names);
  if (const auto* wall = QorDbWall::cast(object); wall && !wall->styleId().isNull()) {
    ids.push_back(wall->styleId());
    names.push_back("Wall Style");
  }
}

Kymo::ErrorStatus QorDbDispRepWallPlan::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataWallPlan&>(*base);
  // Cleared before the wall is looked up: if the object is no wall, endDraw finds a null pointer
  // and has nothing to close.
  data.props = nullptr;
  data.wall = QorDbWall::cast(stream->currentObject());
  if (!data.wall)
    return Kymo::eInvalidInput;
  QorDbWallStyle* style = data.wall->openStyle();
  // Failing to open properties does not stop the draw. drawGeometry then uses the default cut
  // height of 1000 and draws the bands with no display components.
  if (openDispPropsForPath({data.wall, style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  // The style is needed only to find the properties, so it is closed here; drawGeometry opens it
  // again for itself.
  data.wall->closeStyle(style);
  return Kymo::eOk;
}

void QorDbDispRepWallPlan::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataWallPlan&>(*base);
  // Closes what openDispPropsForPath opened in beginDraw. Clearing both pointers afterwards keeps
  // a second endDraw from closing the properties again.
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.wall = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

namespace {

/// One band: its hatch, then its shown edges, each under its component
/// when the properties have one for it.
void drawWallPlanCell(const QorDbDispRep& rep, QorStreamKymo& stream,
                      const QorDbDispPropsWallPlan* props, const QorWallPlanCell& cell)
{
  // A band with a negative component borrows the display components of the first one.
  const int index = cell.component < 0 ? 0 : cell.component;
  const QorDispCompHatch* hatch = props ? props->hatchAt(index) : nullptr;
  // The hatch is drawn before the edges so that the outlines come on top. A hidden hatch, or a
  // band without a region, skips this step only, and the edges still follow.
  if (hatch && cell.region && rep.beginDispComp(&stream, hatch)) {
    stream.hatchProfile(KyGeMatrix3d::kIdentity, hatch, *cell.region);
    rep.endDispComp(&stream, hatch);
  }
  const QorDispCompEnt* entity = props ? props->entityAt(index) : nullptr;
  // A hidden outline ends the band here; its hatch is already drawn and its component ended, so
  // nothing stays open.
  if (entity && !rep.beginDispComp(&stream, entity))
    return;
  for (const auto& edge : cell.edges)
    stream.curve2d(edge.get());
  if (entity)
    rep.endDispComp(&stream, entity);
}

/// A modifier as a band of its component: its region and its shown segments.
QorWallPlanCell wallModifierCell(const QorWallModifierShape& shape)
{
  // Segment i runs from point i to point i + 1, so 4 points with visible set to true, false, true
  // give the edges 0-1 and 2-3. A segment with no entry in visible is not shown. Writing the test
  // as i + 1 < size keeps an empty outline from wrapping around.
  QorWallPlanCell cell;
  cell.component = shape.component;
  cell.region = shape.region();
  for (std::size_t i = 0; i + 1 < shape.outline.size(); ++i)
    if (i < shape.visible.size() && shape.visible[i])
      cell.edges.push_back(std::make_shared<KyGeLineSeg2d>(shape.outline[i], shape.outline[i + 1]));
  return cell;
}

} // namespace

int QorDbDispRepWallPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataWallPlan&>(*base);
  if (!data.wall)
    return 0;
  const auto* props = QorDbDispPropsWallPlan::cast(data.props);
  const double cutHeight =
      props ? props->cutPlaneHeight() : QorDbDispPropsWallPlan::kDefaultCutPlaneHeight;
  // A plain wall shows its cleaned bands that reach the cut; a shaped one
  // shows what the cut meets of its solids.
  const bool shaped = qorWallBodyIsShaped(*data.wall);
  // Used further down to tell whether a plain band reaches the cut height.
  const QorWallLevels levels = QorWallLevels::of(*data.wall);
  QorDbWallStyle* style = shaped ? nullptr : data.wall->openStyle();
  // Exactly one way is taken: a shaped wall gets bodies and a null style, a plain wall a style and
  // null bodies. The code below asks for bodies to tell the two apart. Holding the shared pointer
  // keeps the solids alive through the draw.
  std::shared_ptr<const QorWallBodies> bodies = shaped ? qorWallBodies(*data.wall) : nullptr;
  const auto drawMarked = [&](int component, const QorWallPlanCell& shown) {
    // Component 0 gets marker 1000 and component 2 gets 3000; a negative component counts as 0,
    // matching the index that drawWallPlanCell picks.
    const bool marked = stream->pushSelectionMarker(kMarkerStep * (std::max(component, 0) + 1));
    drawWallPlanCell(*this, *stream, props, shown);
    if (marked)
      stream->popSelectionMarker();
  };
  // Openings leave their gaps in the bands; in a shaped wall's solids they are holes.
  std::vector<QorWallPlanCell> cells =
      bodies ? qorWallPlanCells(*data.wall) : qorWallPlanCellsWithGaps(*data.wall, cutHeight);
  // A free end shows its endcap, the bands of a plain wall cut back to it;
  // a joined end is the junction's.
  std::vector<QorWallPlanCell> caps;
  // Without a cleanup both ends count as free and get their endcaps.
  QorWallCleanup* cleanup = qorWallCleanupOf(data.wall->database());
  // This has to run before the bands are drawn, because for a plain wall qorWallEndcapCells gets
  // the cells themselves to cut back. The caps are set aside in a list of their own and drawn
  // after the bands.
  for (int end = kQorWallStart; end <= kQorWallEnd; ++end)
    if (!cleanup || !cleanup->endJoins(data.wall->objectId(), end))
      for (QorWallPlanCell& cap :
           qorWallEndcapCells(*data.wall, style, end, bodies ? nullptr : &cells))
        caps.push_back(std::move(cap));
  // A plain band is drawn whole or not at all, by its reach. A shaped wall's band is trimmed to
  // the section of its own component, and one without a section at this height is left out.
  for (const QorWallPlanCell& cell : cells) {
    if (!bodies) {
      if (qorWallBandReaches(style, cell.component, levels, cutHeight))
        drawMarked(cell.component, cell);
    } else if (auto section = qorWallSection(*bodies, *data.wall, cutHeight, cell.component))
      drawMarked(cell.component, qorWallCellCutTo(cell, *section));
  }
  // Caps carry the marker of their component, so picking one gives the same marker as picking its
  // band.
  for (const QorWallPlanCell& cap : caps)
    drawMarked(cap.component, cap);
  // Modifiers stand on their faces where the cut meets them, each under a marker of its own.
  QorDbWallStyle* modifierStyle = style ? style : data.wall->openStyle();
  for (const QorWallModifierShape& shape : qorWallModifierShapes(*data.wall, modifierStyle)) {
    // The bottom counts and the top does not: with a cut at 1000, a modifier from 0 to 1000 is
    // left out and one from 1000 to 2000 is shown, so two stacked modifiers never both appear at
    // their shared height.
    if (!(shape.bottom <= cutHeight && cutHeight < shape.top))
      continue;
    const bool marked = stream->pushSelectionMarker(shape.marker);
    drawWallPlanCell(*this, *stream, props, wallModifierCell(shape));
    if (marked)
      stream->popSelectionMarker();
  }
  // A shaped wall had no style open until the modifiers needed one, and that one is closed here.
  // For a plain wall both pointers are the same style, which the next line closes; the comparison
  // prevents closing it twice.
  if (modifierStyle != style)
    data.wall->closeStyle(modifierStyle);
  data.wall->closeStyle(style);
  // What objects add shows with the first band.
  if (auto added = bodies ? qorWallSection(*bodies, *data.wall, cutHeight, QorWallBodyPiece::kAdded)
                          : nullptr)
    drawMarked(0, qorWallCellCutTo(QorWallPlanCell{}, *added));
  // Any wall counts as drawn, even if the cut met none of its bands.
  return 1;
}

const KyRxClass* QorDbDispRepWallGraph::objectClass() const
{
  return QorDbWall::desc();
}

Kymo::ErrorStatus QorDbDispRepWallGraph::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kQorWallPlanCategory, name);
}

// The draw data goes unused: the wall comes straight from the stream, and no display properties
// are read.
int QorDbDispRepWallGraph::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const auto* wall = QorDbWall::cast(stream->currentObject());
  if (!wall)
    return 0;
  const QorWallBaseline base = wall->baselineGeometry();
  // The arc is rebuilt from three points, its start, the point at half its length and its end,
  // which also settles the side it bulges to.
  if (base.isArc()) {
    const KyGeCircArc3d arc(base.start(), base.pointAt(base.length() / 2.0), base.end());
    stream->curve3d(&arc);
  } else
    stream->line3d(base.start(), base.end());
  QorWallCleanup* cleanup = qorWallCleanupOf(wall->database());
  // With no cleanup the loop does not run at all, so the graph is the bare baseline.
  for (int end = kQorWallStart; end <= kQorWallEnd && cleanup; ++end) {
    if (!cleanup->endJoins(wall->objectId(), end))
      continue;
    // The floor keeps the mark visible when the cleanup radius is tiny or zero: a wall 200 wide
    // gets a circle of radius 20 for a cleanup radius of 0, and of 50 for one of 50.
    const double radius = std::max(wall->cleanupRadius(end), wall->width() / 10.0);
    stream->circle(end == kQorWallStart ? base.start() : base.end(), radius, base.normal());
  }
  return 1;
}

bool qorWallPlanHolds(const QorDbWall& wall, const KyGePoint3d& point)
{
  // The height is dropped, so a point far above or below the wall is judged by its plan position
  // alone.
  const KyGePoint2d plan(point.x, point.y);
  // The standard height is used instead of the one in the wall's own display properties, so the
  // answer does not depend on how the wall is shown.
  const auto cells = qorWallPlanCellsWithGaps(wall, QorDbDispPropsWallPlan::kDefaultCutPlaneHeight);
  // Whatever is not classed as outside counts as a hit. A cell without a region cannot hold a
  // point and is passed over.
  if (std::ranges::any_of(cells, [&](const QorWallPlanCell& cell) {
        return cell.region && cell.region->classifyPoint(plan) != QorGeProfile::kOutside;
      }))
    return true;
  // What stands out from the faces is the wall's too.
  if (wall.wallModifiers().count() == 0)
    return false;
  // The style is opened only for a wall that has modifiers and a point the bands did not hold. It
  // is closed as soon as the shapes are built, before the test with its several exits.
  QorDbWallStyle* style = wall.openStyle();
  const std::vector<QorWallModifierShape> shapes = qorWallModifierShapes(wall, style);
  wall.closeStyle(style);
  return std::ranges::any_of(shapes, [&](const QorWallModifierShape& shape) {
    const std::unique_ptr<QorGeProfile> region = shape.region();
    return region && region->classifyPoint(plan) != QorGeProfile::kOutside;
  });
}

namespace {

// Fits qorWallPlanHolds to the entity callback that the pick area takes; an entity that is no wall
// gives false.
bool wallPickArea(const KyDbEntity& entity, const KyGePoint3d& point)
{
  const auto* wall = QorDbWall::cast(&entity);
  return wall && qorWallPlanHolds(*wall, point);
}

} // namespace

void qorRegisterWallPickArea()
{
  // The area is kept by class, so one call serves all walls. What is handed over is a pointer to a
  // function of this module, so qorUnregisterWallPickArea has to run before the module is
  // unloaded.
  kyedSetPickArea(QorDbWall::desc(), wallPickArea);
}

void qorUnregisterWallPickArea()
{
  // A null function takes the place of the callback set at registration.
  kyedSetPickArea(QorDbWall::desc(), nullptr);
}
