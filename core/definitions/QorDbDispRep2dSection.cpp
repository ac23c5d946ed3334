// QorDbDispRep2dSection.cpp - the display of 2d sections: their display
// properties, the hatch of the section's area and the line work drawn list
// by list with the component each segment's value selects, clipped by the
// masking regions under one selection marker per segment.
#include "QorDbDispRep2dSection.h"

#include <algorithm>
#include <map>
#include <set>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbEntity.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorScaleInfo.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorVersionLevelFiling.h"

namespace {
// Draws a 2d section and keeps the display properties that steer it. beginDraw opens the style and
// the properties, drawGeometry hands them to a SectionDrawer that draws the hatch and then the
// segment lists, and endDraw closes what was opened. The properties hold three arrays: fixed
// components addressed by index, custom components addressed by name, and a single hatch. A
// segment carries a number, which the drawer turns into one of those components, and the masking
// regions cut the segment before it reaches the stream. Selection markers are counted along the
// way, so the drawing order is part of the behaviour.
constexpr const char* kCustomName = "QOR_CUSTOM_DISPLAY_COMPONENTS";
constexpr const char* kHatchName = "QOR_HATCH_DISPLAY_COMPONENTS";
constexpr unsigned kCustomComponentName = 13486;
constexpr unsigned kSubdivisionName = 13776;
constexpr int kDispRepNameGroup = 3;
// The fixed components in the order the display dialogs list them, with their names.
struct Listed {
  // The index is the position in the array of fixed components, not the value a segment carries;
  // indexOfValue translates between the two.
  int index;
  unsigned textId;
  const char* fallback;
};
constexpr Listed kListedBeforeHatch[] = {
    {1, 13769, "Defining Line"}, {14, 13773, "Outer Outline"}, {15, 13772, "Inner Outline"}};
constexpr Listed kListedAfterHatch[] = {{16, 13777, "Surface Linework"},
                                        {17, 13774, "Section Linework"},
                                        {0, 13771, "Shared Edge"},
                                        {2, 13770, "Erased"},
                                        {3, 13778, "Unmatched Linework"}};
constexpr unsigned kHatchComponentName = 13775;
// Components that take their properties from the source object's material.
constexpr int kMaterialComponents[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17};
constexpr std::uint16_t kOutlineColor = 1;
constexpr std::uint16_t kHatchColor = 9;
// Material selectors of the parts of a section.
constexpr int kSurfaceSelector = 5;
constexpr int kSectionSelector = 6;
constexpr int kLineworkSelector = 2;
constexpr int kAlternateLineworkSelector = 3;
constexpr std::uint16_t kSurfaceComponent = 16;
constexpr std::uint16_t kSectionComponent = 17;
constexpr std::uint16_t kUnmatchedIndex = 3;
// Values below this one select fixed components; from here on they are component numbers of the
// section's style.
constexpr std::uint16_t kFirstCustomValue = 18;

/// The fixed component's index that a segment value 1 to 17 selects.
int indexOfValue(std::uint16_t value)
{
  switch (value) {
  case 1:
    return 1;
  case 2:
    return 0;
  case 3:
    return 2;
  default:
    return value;
  }
}

// The arrays that take a record while it is read get a null owner, since they live only until
// their members are handed on.
void nameDispRepArray(QorImpArray& array, const char* name, KyDbObject* owner)
{
  array.setName(name);
  array.setOwnerObject(owner);
}

/// Whether the array holds `count` entity components (or more when `atLeast`).
bool holdsComponents(const QorImpArray& array, int count, const KyRxClass* cls)
{
  if (array.count() != count)
    return false;
  for (int i = 0; i < array.count(); ++i)
    if (!array.at(i) || !array.at(i)->isKindOf(cls))
      return false;
  return true;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorDispComp2dSection, QorDispCompEnt, QorDispComp2dSection::kCurrentVersion,
                    []() -> KyRxObject* { return new QorDispComp2dSection; })
QOR_CLASS_INFO(QorDispComp2dSection, QorDispCompEnt, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispProps2dSection, QorDbDispProps, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispProps2dSection; }, "QOR_DISP_PROPS_2D_SECTION",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispProps2dSection, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRep2dSection, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRep2dSection; }, "QOR_DISP_REP_2D_SECTION",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRep2dSection, QorDbDispRep, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispRepTData2dSection, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTData2dSection; })
QOR_CLASS_INFO(QorDispRepTData2dSection, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRep2dSection, QorDbDispRep)

// ---- the custom component ----

QorDispComp2dSection::QorDispComp2dSection()
    : mName(qorCoreLabel(kCustomComponentName, "Custom Component"))
{
}

Kymo::ErrorStatus QorDispComp2dSection::copyFrom(const KyRxObject* other)
{
  const auto* source = QorDispComp2dSection::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorDispCompEnt::copyFrom(other); es != Kymo::eOk)
    return es;
  mName = source->mName;
  return Kymo::eOk;
}

// A name of exactly kMaxNameLength bytes is still accepted. The name is more than a label:
// componentFor finds a custom component by comparing it with the name of the style's component.
Kymo::ErrorStatus QorDispComp2dSection::setName(const char* name)
{
  if (!name)
    return Kymo::eInvalidInput;
  if (std::string_view(name).size() > kMaxNameLength)
    return Kymo::eStringTooLong;
  return store(mName, std::string(name));
}

Kymo::ErrorStatus QorDispComp2dSection::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDispCompEnt::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeString(mName);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispComp2dSection::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorDispCompEnt::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into a local, so a failed read leaves the present name in place.
  std::string name;
  if (filer->readString(&name) != Kymo::eOk)
    return filer->filerStatus();
  mName = std::move(name);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispComp2dSection::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDispCompEnt::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDispComp2dSection", kCurrentVersion);
  filer->writeString(kDispRepNameGroup, mName);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispComp2dSection::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDispCompEnt::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDispComp2dSection", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kDispRepNameGroup)
      return false;
    // Without a group 3 in the record the component keeps the name it had, which for a new object
    // is the default label.
    mName = item.asString();
    return true;
  });
}

// ---- the display properties ----

QorDbDispProps2dSection::QorDbDispProps2dSection()
{
  nameDispRepArray(mComponents, kQorDispCompArrayName, this);
  for (int i = 0; i < kFixedComponents; ++i)
    mComponents.append(std::make_unique<QorDispCompEnt>());
  nameDispRepArray(mCustom, kCustomName, this);
  nameDispRepArray(mHatch, kHatchName, this);
  mHatch.append(std::make_unique<QorDispCompHatch>());
}

// An index outside the array gives null, and so does a member that isn't an entity component. The
// object stays the owner of what it returns.
QorDispCompEnt* QorDbDispProps2dSection::component(int index) const
{
  if (index < 0 || index >= mComponents.count())
    return nullptr;
  return QorDispCompEnt::cast(const_cast<QorImpObj*>(mComponents.at(index)));
}

QorDispCompHatch* QorDbDispProps2dSection::hatchComponent() const
{
  return mHatch.count() > 0 ? QorDispCompHatch::cast(const_cast<QorImpObj*>(mHatch.at(0)))
                            : nullptr;
}

int QorDbDispProps2dSection::customComponentCount() const
{
  assertReadEnabled();
  return mCustom.count();
}

QorDispComp2dSection* QorDbDispProps2dSection::customComponentAt(int index) const
{
  if (index < 0 || index >= customComponentCount())
    return nullptr;
  return QorDispComp2dSection::cast(const_cast<QorImpObj*>(mCustom.at(index)));
}

// Ownership passes in with the call: when the object isn't open for write, the component is
// destroyed with the argument. Names aren't compared here, and of two equal ones
// customComponentNamed finds the one added first.
Kymo::ErrorStatus
QorDbDispProps2dSection::addCustomComponent(std::unique_ptr<QorDispComp2dSection> component)
{
  if (!component)
    return Kymo::eNullPtr;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mCustom.append(std::move(component));
}

Kymo::ErrorStatus QorDbDispProps2dSection::removeCustomComponentAt(int index)
{
  if (index < 0 || index >= customComponentCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mCustom.removeAt(index);
}

// The comparison is exact, so "Beam" and "beam" are different components.
QorDispComp2dSection* QorDbDispProps2dSection::customComponentNamed(const std::string& name) const
{
  for (int i = 0; i < customComponentCount(); ++i)
    if (QorDispComp2dSection* component = customComponentAt(i);
        component && component->name() == name)
      return component;
  return nullptr;
}

bool QorDbDispProps2dSection::surfaceLineworkByComponent() const
{
  assertReadEnabled();
  return (mFlags & kSurfaceByComponent) != 0;
}

Kymo::ErrorStatus QorDbDispProps2dSection::setSurfaceLineworkByComponent(bool on)
{
  return setFlag(kSurfaceByComponent, on);
}

bool QorDbDispProps2dSection::alternateMaterialLinework() const
{
  assertReadEnabled();
  return (mFlags & kAlternateMaterial) != 0;
}

Kymo::ErrorStatus QorDbDispProps2dSection::setAlternateMaterialLinework(bool on)
{
  return setFlag(kAlternateMaterial, on);
}

// Both options share one flag word; the write check comes first, so a refused call changes
// nothing.
Kymo::ErrorStatus QorDbDispProps2dSection::setFlag(std::uint16_t bit, bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFlags = static_cast<std::uint16_t>(on ? (mFlags | bit) : (mFlags & ~bit));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispProps2dSection::audit(KyDbAuditInfo* info)
{
  // The arrays are audited even when the base reports a failure, and the base's status is what the
  // caller gets.
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  for (QorImpArray* array : {&mComponents, &mCustom, &mHatch})
    array->audit(info);
  return es;
}

void QorDbDispProps2dSection::setDatabaseDefaults(KyDbDatabase* database)
{
  // Without write access the call does nothing, and says so to nobody.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  for (QorImpArray* array : {&mComponents, &mCustom, &mHatch})
    array->setDatabaseDefaults(database);
}

void QorDbDispProps2dSection::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  // The arrays take their general defaults first. The settings below are this class's own and
  // would be overwritten if the order were turned round.
  for (QorImpArray* array : {&mComponents, &mCustom, &mHatch})
    array->applyObjectDefaults(database);
  if (QorDispCompHatch* hatch = hatchComponent()) {
    hatch->setPatternType(QorDispCompHatch::kSolidFill);
    hatch->setColorIndex(kHatchColor);
  }
  component(14)->setColorIndex(kOutlineColor);
  component(15)->setColorIndex(kOutlineColor);
  component(2)->setVisible(false);
  // Two switches are set: one takes the properties from the material, the other lets a component
  // of the material be chosen by the selector given to beginDispComp. drawList and
  // drawLineworkEdit ask about the second one.
  for (int index : kMaterialComponents) {
    component(index)->setUseMaterial(true);
    component(index)->setUseMaterialComponent(true);
  }
}

// An older record lacks components 14 to 17 and the hatch's settings.
void QorDbDispProps2dSection::completeOldComponents(KyDbDatabase* database)
{
  // Must come first, because components 14 and 15 and the later material components are taken by
  // index below without a null check.
  appendMissingComponents(database);
  if (QorDispCompHatch* hatch = hatchComponent()) {
    hatch->applyObjectDefaults(database);
    hatch->setDatabaseDefaults(database);
    hatch->setPatternType(QorDispCompHatch::kSolidFill);
    hatch->setColorIndex(kHatchColor);
  }
  component(14)->setColorIndex(kOutlineColor);
  component(15)->setColorIndex(kOutlineColor);
  for (int index : kMaterialComponents)
    component(index)->setUseMaterial(true);
}

// Adds at the end, so components read from the record keep their index. A full array is left
// alone, which makes a second call harmless.
void QorDbDispProps2dSection::appendMissingComponents(KyDbDatabase* database)
{
  while (mComponents.count() < kFixedComponents) {
    auto added = std::make_unique<QorDispCompEnt>();
    added->applyObjectDefaults(database);
    added->setDatabaseDefaults(database);
    mComponents.append(std::move(added));
  }
}

Kymo::ErrorStatus QorDbDispProps2dSection::scaleBy(const QorScaleInfo& scale)
{
  // The hatch is the one part that takes part in scaling; the other two arrays are left as they
  // are.
  return mHatch.scaleBy(scale);
}

// Fills two parallel lists, so each name has to be pushed together with its component, even when
// that is null. Three entries, the hatch, five entries and ten subdivisions make 19 before the
// custom components follow.
void QorDbDispProps2dSection::getDispComponents(std::vector<std::string>& names,
                                                std::vector<QorDispComp*>& components) const
{
  auto add = [&](const Listed& listed) {
    names.push_back(qorCoreLabel(listed.textId, listed.fallback));
    components.push_back(component(listed.index));
  };
  std::for_each(std::begin(kListedBeforeHatch), std::end(kListedBeforeHatch), add);
  names.push_back(qorCoreLabel(kHatchComponentName, "Hatch"));
  components.push_back(hatchComponent());
  std::for_each(std::begin(kListedAfterHatch), std::end(kListedAfterHatch), add);
  for (int n = 0; n < 10; ++n) {
    // The loop counts from 0 and the names from 1, so n = 0 is shown with the number 1.
    names.push_back(qorCoreMessage(kSubdivisionName, n + 1));
    components.push_back(subdivisionComponent(n));
  }
  for (int i = 0; i < mCustom.count(); ++i)
    if (QorDispComp2dSection* custom = customComponentAt(i)) {
      names.push_back(custom->name());
      components.push_back(custom);
    }
  QorDbDispProps::getDispComponents(names, components);
}

Kymo::ErrorStatus QorDbDispProps2dSection::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The order of the arrays is fixed by the format, and qdfInFields reads them back in the same
  // one. The flags follow the last array.
  for (const QorImpArray* array : {&mComponents, &mCustom, &mHatch})
    if (auto es = array->qdfOutFields(filer); es != Kymo::eOk)
      return es;
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

// A record whose fixed components or hatch are damaged is refused and the
// properties keep theirs.
Kymo::ErrorStatus QorDbDispProps2dSection::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  const bool old = version < kCurrentVersion;
  // The record goes into temporary arrays first. The present components are replaced after the
  // whole record has been read and checked.
  QorImpArray components, custom, hatch;
  nameDispRepArray(components, kQorDispCompArrayName, nullptr);
  nameDispRepArray(custom, kCustomName, nullptr);
  nameDispRepArray(hatch, kHatchName, nullptr);
  std::uint16_t flags = 0;
  for (QorImpArray* array : {&components, &custom})
    if (auto es = array->qdfInFields(filer); es != Kymo::eOk)
      return es;
  // A record of an earlier version ends after the custom array. Reading a hatch or flags from it
  // would take bytes that belong to what follows.
  if (!old) {
    if (auto es = hatch.qdfInFields(filer); es != Kymo::eOk)
      return es;
    if (filer->readUInt16(&flags) != Kymo::eOk)
      return filer->filerStatus();
  }
  // The expected number depends on the version, so a current record with the old number of
  // components counts as damaged.
  const bool fixedFine = holdsComponents(components, old ? kOldFixedComponents : kFixedComponents,
                                         QorDispCompEnt::desc());
  if (!fixedFine || (!old && !holdsComponents(hatch, 1, QorDispCompHatch::desc())))
    return qorQdfFail(filer, Kymo::eInvalidInput, "2d section display components are damaged");
  std::vector<std::unique_ptr<QorImpObj>> members;
  // The members change owner instead of being copied. The same vector carries one array after the
  // other, so it has to be emptied by the move before the next detachAll.
  for (auto [from, to] : {std::pair{&components, &mComponents}, std::pair{&custom, &mCustom}}) {
    from->detachAll(members);
    qorReplaceArrayMembers(*to, std::move(members));
  }
  if (!old) {
    hatch.detachAll(members);
    qorReplaceArrayMembers(mHatch, std::move(members));
  }
  setVersion(version);
  mFlags = flags;
  // Comes after the replacement, since it fills up the components that were just read.
  if (old)
    completeOldComponents(filer->database());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispProps2dSection::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base writes anything, so no half record ends up in a DXF file. Other DXF
  // filers are served.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispProps2dSection", kCurrentVersion);
  for (const QorImpArray* array : {&mComponents, &mCustom, &mHatch})
    if (auto es = array->dxfOutSubObjects(filer); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

// The hatch comes back too; a fixed array of the wrong size is refused.
Kymo::ErrorStatus QorDbDispProps2dSection::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispProps2dSection", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  QorImpArray components, hatch;
  nameDispRepArray(components, kQorDispCompArrayName, nullptr);
  nameDispRepArray(hatch, kHatchName, nullptr);
  // The array reader reports through this variable, because the callback can only say whether it
  // took the item.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The three attempts are tried in turn, and the first array whose bracket fits the item takes
    // it. An item that fits none is left to the group loop.
    return qorDxfInArrayIfBracketed(filer, item, components, arrayStatus) ||
           qorDxfInArrayIfBracketed(filer, item, mCustom, arrayStatus) ||
           qorDxfInArrayIfBracketed(filer, item, hatch, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  // Older DXF records lack the last two fixed components; those with only
  // the native record's fourteen are read as the native ones are.
  const bool old = version < kCurrentVersion;
  const bool lacksTwo = old && components.count() == kOldDxfFixedComponents;
  // Three sizes are possible: the full set for a current record, two fewer for an older DXF
  // record, and the native old number for any other old one. The count that was read chooses
  // between the last two, and a count that fits neither fails the check below.
  const int expected = !old       ? kFixedComponents
                       : lacksTwo ? kOldDxfFixedComponents
                                  : kOldFixedComponents;
  if (!holdsComponents(components, expected, QorDispCompEnt::desc()))
    return qorDxfFail(filer, Kymo::eInvalidInput, "2d section display components are damaged");
  std::vector<std::unique_ptr<QorImpObj>> members;
  components.detachAll(members);
  qorReplaceArrayMembers(mComponents, std::move(members));
  // A missing or unsuitable hatch isn't an error here: the present hatch stays, while unsuitable
  // fixed components have already ended the read.
  if (holdsComponents(hatch, 1, QorDispCompHatch::desc())) {
    hatch.detachAll(members);
    qorReplaceArrayMembers(mHatch, std::move(members));
  }
  // A record that lacks just the last two keeps the hatch and colours it brought. The native kind
  // goes through completeOldComponents, which sets these anew.
  if (lacksTwo)
    appendMissingComponents(filer->database());
  else if (old)
    completeOldComponents(filer->database());
  return es;
}

// ---- drawing ----

namespace {

/// The masking regions that limit one list of segments.
struct Masks {
  std::vector<const QorGeProfile*> keep;
  std::vector<const QorGeProfile*> hide;
};

// Sorts the section's regions into those that let lines through and those that cover them. A null
// sourceId skips the test by source, as for the hatch and the outline. The pointers belong to the
// section's regions, so the result is good only while these stay unchanged.
Masks masksFor(const QorDb2dSection& section, Qor2dSectionHatchRegion::Flag appliesTo,
               const KyDbObjectId* sourceId)
{
  Masks masks;
  const QorImpArray& regions = section.imp2d()->hatchRegions();
  for (int i = 0; i < regions.count(); ++i) {
    const auto* region = Qor2dSectionHatchRegion::cast(regions.at(i));
    if (!region || !region->profile() || !region->hasFlag(appliesTo) ||
        (sourceId && !region->appliesToSource(*sourceId)))
      continue;
    (region->hasFlag(Qor2dSectionHatchRegion::kIsSubtractive) ? masks.hide : masks.keep)
        .push_back(region->profile());
  }
  return masks;
}

/// The parameters (0 to 1) at which the line crosses the profiles' rings,
/// with both ends, sorted and with equal ones merged.
std::vector<double> cuts(const KyGeLineSeg2d& line, const std::vector<const QorGeProfile*>& by,
                         double from, double to)
{
  std::vector<double> params = {from, to};
  const KyGeVector2d direction = line.endPoint() - line.startPoint();
  const double lengthSquared = direction.dotProduct(direction);
  for (const QorGeProfile* profile : by)
    for (int r = 0; r < profile->numRings(); ++r) {
      std::vector<KyGePoint2d> points;
      profile->ringAt(r)->intersectWith(line, points);
      for (const KyGePoint2d& point : points) {
        // Projects the crossing onto the line. For a line from (0,0) to (10,0) crossed at (4,0)
        // this is 40 / 100 = 0.4.
        const double t = (point - line.startPoint()).dotProduct(direction) / lengthSquared;
        if (t > from && t < to)
          params.push_back(t);
      }
    }
  std::sort(params.begin(), params.end());
  const double tolerance = KyGeContext::gTol.equalPoint() / std::sqrt(lengthSquared);
  params.erase(std::unique(params.begin(), params.end(),
                           [&](double a, double b) { return b - a <= tolerance; }),
               params.end());
  return params;
}

// A point on a boundary doesn't count as inside. The callers pass midpoints between neighbouring
// cuts, which keeps them away from the rings.
bool insideAny(const std::vector<const QorGeProfile*>& profiles, const KyGePoint2d& point)
{
  return std::any_of(profiles.begin(), profiles.end(), [&](const QorGeProfile* profile) {
    return profile->classifyPoint(point) == QorGeProfile::kInside;
  });
}

/// The source an edited line stands for: that of the outline group, else of the first group.
KyDbObjectId editedSourceId(const QorImp2dSection& data)
{
  if (const Qor2dSectionSegmentGroup* outline = data.outlineGroup())
    return outline->sourceId();
  // A section without groups gives a null pointer here, and the result is then a null id.
  const Qor2dSectionSegmentGroup* first = data.groupAt(0);
  return first ? first->sourceId() : KyDbObjectId();
}

/// One draw's state: the component cache, the masks in force and the marker counter.
class SectionDrawer {
public:
  SectionDrawer(const QorDbDispRep2dSection& rep, QorStreamKymo& stream,
                const QorDb2dSection& section, const QorDb2dSectionStyle& style,
                const QorDbDispProps2dSection* props)
      : mRep(rep), mStream(stream), mSection(section), mStyle(style), mProps(props)
  {
    // A stream that looks for snap points or intersections can ask for a single segment by its
    // marker. A positive number sets the drawer to that segment; 0 or less leaves it drawing
    // everything.
    if (const auto* snap = QorStreamOSnap::cast(&stream); snap && snap->selectionMark() > 0)
      mWanted = snap->selectionMark();
    if (const auto* cross = QorStreamIntersect::cast(&stream);
        cross && cross->selectionMarker() > 0)
      mWanted = cross->selectionMarker();
    if (mProps) {
      // One slot for each value below 18 and one for each component of the style: three style
      // components make 21 slots. Slot 0 stays null. Without properties the cache stays empty, and
      // componentFor answers null for the fixed values.
      mCache.resize(kFirstCustomValue + style.componentCount(), nullptr);
      for (std::uint16_t value = 1; value < kFirstCustomValue; ++value)
        mCache[value] = mProps->component(indexOfValue(value));
      mLineworkSelector =
          mProps->alternateMaterialLinework() ? kAlternateLineworkSelector : kLineworkSelector;
    }
  }

  bool singleMarker() const { return mWanted > 0; }

  /// The material the source object's solids are drawn with; null for a
  /// source without one or that doesn't open. Looked up once per draw.
  KyDbObjectId materialOf(KyDbObjectId source)
  {
    if (source.isNull())
      return {};
    // The entry is made before the source is opened, so a source that fails stays in the map with
    // a null material and isn't opened again for its next list.
    const auto [found, added] = mMaterials.try_emplace(source);
    if (added)
      if (KyDbOpenGuard<KyDbEntity> entity(source, KyDbOpenMode::eForRead); entity)
        found->second = qorDrawnMaterial(*entity, entity->database());
    return found->second;
  }

  void drawHatch()
  {
    const QorGeProfile* profile = mSection.profile();
    // A search for one segment has no use for the hatch, which carries no segment marker here.
    // While dragging it is left out as well.
    if (!mProps || !profile || singleMarker() || mStream.isDragging())
      return;
    const QorDispCompHatch* hatch = mProps->hatchComponent();
    // Worked on as a copy, because the section owns its profile and each cut replaces the area.
    std::unique_ptr<QorGeProfile> area = std::make_unique<QorGeProfile>();
    area->copyFrom(profile);
    const Masks masks = masksFor(mSection, Qor2dSectionHatchRegion::kAppliesToHatch, nullptr);
    const KyGeTol tolerance(1e-9, 1e-9);
    // The area is narrowed by one region after another, so only what lies in all of them remains.
    // Lines are treated differently: being inside one keeping region is enough for them. A null
    // result ends the chain, which is why the area is tested each time.
    for (const QorGeProfile* keep : masks.keep)
      if (area)
        area = area->intersectWith(*keep, tolerance);
    for (const QorGeProfile* hide : masks.hide)
      if (area)
        area = area->subtract(*hide, tolerance);
    // beginDispComp is asked last, since a successful begin has to be matched by endDispComp.
    if (!area || area->numRings() == 0 || !mRep.beginDispComp(&mStream, hatch))
      return;
    mStream.hatchProfileInEcs(mSection, hatch, *area);
    mRep.endDispComp(&mStream, hatch);
  }

  // The first pass draws the surface and section lists of the groups, the second their linework,
  // and the outline comes last. Markers are counted in that order. With 2 surface, 1 section and 3
  // linework segments in a single group they are 2 and 3, then 4, then 5 to 7. Changing the order
  // would change which segment a marker means.
  void drawLinework()
  {
    const QorImp2dSection& data = *mSection.imp2d();
    const bool dragging = mStream.isDragging();
    for (int g = 0; g < data.groups().count() && !dragging; ++g) {
      const Qor2dSectionSegmentGroup& group = *data.groupAt(g);
      const KyDbObjectId source = group.sourceId();
      // Set before the list is drawn and left alone until it is finished, because begin and end of
      // a component have to be given the same material.
      mMaterial = materialOf(source);
      mMasks = masksFor(mSection, Qor2dSectionHatchRegion::kAppliesToSurface, &source);
      // The option chooses between the component of each segment's own value and component 16 for
      // the whole surface list. The material selector is the same in both cases.
      if (mProps && mProps->surfaceLineworkByComponent())
        drawList(group.list(QorSectionList::eSurface), kSurfaceSelector);
      else
        drawAllWith(group.list(QorSectionList::eSurface), kSurfaceComponent, kSurfaceSelector);
      mMasks = masksFor(mSection, Qor2dSectionHatchRegion::kAppliesToSection, &source);
      drawAllWith(group.list(QorSectionList::eSection), kSectionComponent, kSectionSelector);
    }
    for (int g = 0; g < data.groups().count(); ++g) {
      const Qor2dSectionSegmentGroup& group = *data.groupAt(g);
      const KyDbObjectId source = group.sourceId();
      mMaterial = materialOf(source);
      mMasks = masksFor(mSection, Qor2dSectionHatchRegion::kAppliesToLinework, &source);
      drawList(group.list(QorSectionList::eLinework), mLineworkSelector);
    }
    if (const Qor2dSectionSegmentGroup* outline = data.outlineGroup()) {
      // The outline is drawn without a source's material, so the one left from the last group has
      // to be cleared.
      mMaterial = {};
      mMasks = masksFor(mSection, Qor2dSectionHatchRegion::kAppliesToOutline, nullptr);
      drawList(outline->list(QorSectionList::eLinework), 0);
    }
  }

  /// The component a value selects: fixed ones by value, custom ones by the
  /// name of the style's component of that number.
  const QorDispCompEnt* componentFor(std::uint16_t value)
  {
    if (value < kFirstCustomValue)
      return value < mCache.size() ? mCache[value] : nullptr;
    int position = -1;
    // Looks for the number among the style's components and takes the first hit. The cache is
    // filled by position, not by number: if the second component has number 25, value 25 uses slot
    // 18 + 1 = 19.
    for (int i = 0; i < mStyle.componentCount() && position < 0; ++i)
      if (const QorLineWorkComponent* component = mStyle.componentAt(i);
          component && component->number() == value)
        position = i;
    // A number the style doesn't know falls back to the component for unmatched linework, as does
    // a name below that no custom component bears.
    if (position < 0)
      return mProps->component(kUnmatchedIndex);
    // A reference to the slot, so the assignment below fills the cache and the search by name
    // isn't repeated for the next segment.
    const QorDispCompEnt*& cached = mCache[kFirstCustomValue + position];
    if (!cached) {
      const QorDispComp2dSection* named =
          mProps->customComponentNamed(mStyle.componentAt(position)->name());
      cached = named ? named : mProps->component(kUnmatchedIndex);
    }
    return cached;
  }

private:
  /// Every segment with one component, begun once; skipped (still counted) without it.
  void drawAllWith(const QorImpArray& list, std::uint16_t value, int selector)
  {
    const QorDispCompEnt* component = mProps ? componentFor(value) : nullptr;
    const bool begun = component && mRep.beginDispComp(&mStream, component, mMaterial, selector);
    for (int i = 0; i < list.count(); ++i) {
      ++mMarker;
      if (const QorSectionSegment* segment = Qor2dSectionSegmentGroup::segmentAt(list, i);
          segment && begun)
        drawSegment(*segment);
    }
    if (begun)
      mRep.endDispComp(&mStream, component, mMaterial);
  }

  // The component is looked up and begun only where the value changes; a
  // value whose component failed to begin is not tried again. Value 0
  // selects no component and draws nothing while properties are in force.
  void drawList(const QorImpArray& list, int selector)
  {
    const QorDispCompEnt* inForce = nullptr;
    std::uint16_t previous = 0;
    std::set<std::uint16_t> failed;
    for (int i = 0; i < list.count(); ++i) {
      // Raised before any test, so null segments and those that aren't drawn keep their number
      // too.
      ++mMarker;
      const QorSectionSegment* segment = Qor2dSectionSegmentGroup::segmentAt(list, i);
      if (!segment)
        continue;
      const std::uint16_t value = segment->component();
      if (mProps) {
        // The component in force stays begun across such a segment. With values 4, 5, 4 and 5
        // failed, the last segment goes on with component 4 without a new begin.
        if (failed.count(value))
          continue;
        if (value != previous) {
          // Remembered even if the begin fails, so a run of equal values asks once. Values 1, 1,
          // 4, 1 begin a component three times: for 1, for 4 and for 1 again.
          previous = value;
          if (inForce)
            mRep.endDispComp(&mStream, inForce, mMaterial);
          inForce = value != 0 ? componentFor(value) : nullptr;
          if (inForce && !mRep.beginDispComp(&mStream, inForce, mMaterial, selector)) {
            // A component that takes a material's component isn't put on the failed list. It is
            // skipped for the present run of its value and tried again when the value returns
            // after another.
            if (!inForce->useMaterialComponent())
              failed.insert(value);
            inForce = nullptr;
          }
        }
        if (!inForce)
          continue;
      }
      drawSegment(*segment);
    }
    // The loop ends a component only when the value changes, so the last one is still open here.
    if (inForce)
      mRep.endDispComp(&mStream, inForce, mMaterial);
  }

  void drawSegment(const QorSectionSegment& segment)
  {
    // Compared after the caller has counted the segment, so the numbers agree with those of a full
    // draw.
    if (singleMarker() && mMarker != mWanted)
      return;
    if (segment.startPoint().isEqualTo(segment.endPoint()))
      return;
    mStream.pushSelectionMarker(static_cast<std::intptr_t>(mMarker));
    const KyGeLineSeg2d line(segment.startPoint(), segment.endPoint());
    // No keeping region means no limit, so the whole line goes on. With such regions, a part has
    // to lie inside at least one of them.
    if (mMasks.keep.empty()) {
      drawUnhidden(line, 0, 1);
    } else {
      const std::vector<double> params = cuts(line, mMasks.keep, 0, 1);
      for (std::size_t i = 0; i + 1 < params.size(); ++i)
        if (insideAny(mMasks.keep, line.evalPoint((params[i] + params[i + 1]) / 2)))
          drawUnhidden(line, params[i], params[i + 1]);
    }
    // Every path after the push comes through here, so the marker doesn't stay on the stream for
    // later geometry.
    mStream.popSelectionMarker();
  }

  void drawUnhidden(const KyGeLineSeg2d& line, double from, double to)
  {
    // Cuts the part it is given a second time, now by the covering regions. If 0.4 to 0.7 is
    // covered from 0.5 to 0.6, the pieces 0.4 to 0.5 and 0.6 to 0.7 are drawn.
    const std::vector<double> params =
        mMasks.hide.empty() ? std::vector<double>{from, to} : cuts(line, mMasks.hide, from, to);
    for (std::size_t i = 0; i + 1 < params.size(); ++i) {
      const KyGePoint2d start = line.evalPoint(params[i]), end = line.evalPoint(params[i + 1]);
      if (!start.isEqualTo(end) &&
          !insideAny(mMasks.hide, line.evalPoint((params[i] + params[i + 1]) / 2)))
        mStream.lineSeg2d(KyGeLineSeg2d(start, end));
    }
  }

  const QorDbDispRep2dSection& mRep;
  QorStreamKymo& mStream;
  const QorDb2dSection& mSection;
  const QorDb2dSectionStyle& mStyle;
  const QorDbDispProps2dSection* mProps;
  // Indexed by value for the fixed components, and by 18 plus the position in the style for the
  // custom ones.
  std::vector<const QorDispCompEnt*> mCache;
  Masks mMasks;
  KyDbObjectId mMaterial; // of the source of the group being drawn
  std::map<KyDbObjectId, KyDbObjectId> mMaterials;
  std::intptr_t mWanted = 0;
  // Raised before use, so the first segment counted carries marker 2.
  std::int64_t mMarker = 1;
  int mLineworkSelector = kLineworkSelector;
};

// Adds to both lists together, so an id and its name share the same position.
void appendWithName(const KyDbObject& object, const KyRxClass* cls, KyDbObjectIdArray& ids,
                    std::vector<std::string>& names)
{
  std::string name;
  qorClassDisplayName(cls, name);
  ids.push_back(object.objectId());
  names.push_back(name);
}
} // namespace

const KyRxClass* QorDbDispRep2dSection::objectClass() const
{
  return QorDb2dSection::desc();
}

const KyRxClass* QorDbDispRep2dSection::dispPropsClass() const
{
  return QorDbDispProps2dSection::desc();
}

Kymo::ErrorStatus QorDbDispRep2dSection::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

// A style reports itself, while a section reports itself and then its style. A style that can't be
// opened is left out, and objects of other kinds add nothing.
void QorDbDispRep2dSection::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                          std::vector<std::string>& names) const
{
  if (const auto* style = QorDb2dSectionStyle::cast(object)) {
    appendWithName(*style, QorDb2dSectionStyle::desc(), ids, names);
    return;
  }
  const auto* section = QorDb2dSection::cast(object);
  if (!section)
    return;
  appendWithName(*section, QorDb2dSection::desc(), ids, names);
  if (KyDbOpenGuard<QorDb2dSectionStyle> style(section->styleId(), KyDbOpenMode::eForRead); style)
    appendWithName(*style, QorDb2dSectionStyle::desc(), ids, names);
}

Kymo::ErrorStatus QorDbDispRep2dSection::getGripPoints(QorDbEntity* entity,
                                                       std::vector<KyGePoint3d>& points,
                                                       std::vector<int>&, std::vector<int>&)
{
  // The section's location is its single grip, and it is withheld while the linework is being
  // edited. moveGripPointsAt refuses to move the section under the same condition.
  if (const auto* section = QorDb2dSection::cast(entity); section && !section->isLineworkEdit())
    points.push_back(section->location());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRep2dSection::moveGripPointsAt(QorDbEntity* entity,
                                                          const std::vector<int>&,
                                                          const KyGeVector3d& offset)
{
  // Tested before the kind of entity, so a zero offset is reported even for an entity that
  // wouldn't be moved.
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* section = QorDb2dSection::cast(entity);
  if (!section || section->isLineworkEdit())
    return Kymo::eOk;
  return section->setLocation(section->location() + offset);
}

Kymo::ErrorStatus QorDbDispRep2dSection::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTData2dSection&>(*base);
  // Cleared before anything can fail, so no early return leaves pointers from an earlier draw
  // behind.
  data.clear();
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  data.section = QorDb2dSection::cast(stream->currentObject());
  if (!data.section)
    return Kymo::eInvalidInput;
  // The style stays open for the whole draw and is closed in endDraw. Without it nothing can be
  // drawn, because custom values are resolved through it.
  if (QorDb2dSectionStyle::open(data.style, data.section->styleId(), KyDbOpenMode::eForRead) !=
      Kymo::eOk) {
    data.clear();
    return Kymo::eInvalidInput;
  }
  data.stream = stream;
  // Missing properties don't stop the draw. The hatch and the lists drawn with one component then
  // stay away, while linework and outline segments are drawn without a component.
  if (openDispPropsForPath({data.section, data.style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

int QorDbDispRep2dSection::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTData2dSection&>(*base);
  // Each path returns 1, whether something was drawn or not.
  if (!data.section || !data.style || stream->cutsBodies())
    return 1;
  // Handled before the transform is pushed, since drawLineworkEdit transforms its points itself.
  if (data.section->isLineworkEdit()) {
    drawLineworkEdit(stream, data);
    return 1;
  }
  SectionDrawer drawer(*this, *stream, *data.section, *data.style,
                       QorDbDispProps2dSection::cast(data.props));
  KyGeMatrix3d ecs;
  data.section->getEcs(ecs);
  // A failed push returns at once, so the pop below doesn't take away a transform that belongs to
  // the caller.
  if (stream->pushModelTransform(ecs) != Kymo::eOk)
    return 1;
  // The hatch pattern aligns by the coordinate system; its loops are drawn under it.
  drawer.drawHatch();
  drawer.drawLinework();
  stream->popModelTransform();
  return 1;
}

void QorDbDispRep2dSection::drawLineworkEdit(QorStreamKymo* stream,
                                             QorDispRepTData2dSection& data) const
{
  const QorSectionSegment* segment = data.section->imp2d()->editedSegment();
  const auto* props = QorDbDispProps2dSection::cast(data.props);
  if (!segment || segment->component() == 0 || !props)
    return;
  // Made for its lookups only: the component by value and the material by source. Its masks and
  // markers play no part in this line.
  SectionDrawer drawer(*this, *stream, *data.section, *data.style, props);
  const QorDispCompEnt* component = drawer.componentFor(segment->component());
  int selector = kLineworkSelector;
  KyDbObjectId material;
  // Selector and material matter to a component that takes its look from the material's parts. For
  // others the material id stays null.
  if (component && component->useMaterialComponent()) {
    selector = segment->component() == kSurfaceComponent   ? kSurfaceSelector
               : segment->component() == kSectionComponent ? kSectionSelector
               : props->alternateMaterialLinework()        ? kAlternateLineworkSelector
                                                           : kLineworkSelector;
    material = drawer.materialOf(editedSourceId(*data.section->imp2d()));
  }
  if (!beginDispComp(stream, component, material, selector))
    return;
  KyGeMatrix3d ecs;
  data.section->getEcs(ecs);
  // The segment is flat, so it gets a height of 0 in the section's own coordinate system and is
  // then carried into the drawing by the ECS matrix.
  KyGePoint3d from(segment->startPoint().x, segment->startPoint().y, 0);
  KyGePoint3d to(segment->endPoint().x, segment->endPoint().y, 0);
  stream->line3d(from.transformBy(ecs), to.transformBy(ecs));
  endDispComp(stream, component, material);
}

void QorDbDispRep2dSection::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTData2dSection&>(*base);
  // Closes what beginDraw opened. Either pointer can be null, the properties when they couldn't be
  // opened and the style after a failed begin. The section is the stream's current object and
  // isn't closed here.
  if (data.style)
    data.style->close();
  if (data.props)
    data.props->close();
  // Comes after the closing, which still needs the pointers, and keeps them from being used once
  // the objects are closed.
  data.clear();
  QorDbDispRep::endDraw(stream, base);
}
