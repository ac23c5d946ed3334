// QorZelmWizardData.cpp - the wizard's values per host dimension style,
// their checks and their commit.
#include "QorZelmWizardData.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyUiComboBoxes.h"
#include "QorCoreServices.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"

// Collects changes to the host dimension style behind a dimension style and writes them when
// commit is called. A display set leads to a host style, and edits are kept per host style, so
// sets that lead to the same one share them. The value getters answer a pending edit first and the
// host record otherwise; the setters check a value before keeping it. setStyleId chooses the
// dimension style, and a change of style drops what is pending. The arrowhead names listed here
// also decide which blocks may be chosen before the drawing has them; the empty name is the closed
// filled arrowhead.
void qorGetStandardArrowheads(std::vector<std::string>& texts, std::vector<std::string>& blockNames)
{
  // The texts are the host box's own, so that they list in its order.
  texts = CKyUiArrowHeadComboBox::StandardNames();
  texts.push_back("User Arrow...");
  blockNames = {
      "",          "_CLOSEDBLANK", "_CLOSED",   "_DOT",       "_ARCHTICK",   "_OBLIQUE",
      "_OPEN",     "_ORIGIN",      "_ORIGIN2",  "_OPEN90",    "_OPEN30",     "_DOTSMALL",
      "_DOTBLANK", "_SMALL",       "_BOXBLANK", "_BOXFILLED", "_DATUMBLANK", "_DATUMFILLED",
      "_INTEGRAL", "_NONE",        ""};
}

namespace {

// Compares exactly, case included. The empty name passes because the list contains it.
bool wizardStandardArrowhead(const std::string& name)
{
  std::vector<std::string> texts, names;
  qorGetStandardArrowheads(texts, names);
  return std::ranges::find(names, name) != names.end();
}

// The finite test keeps out infinity, which the comparisons alone would let through.
bool wizardLength(double value, bool aboveZero)
{
  return std::isfinite(value) && (aboveZero ? value > 0.0 : value >= 0.0);
}

// A null or unopenable block gives the empty name, the same one that stands for the closed filled
// arrowhead.
std::string wizardBlockName(KyDbObjectId block)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
  return record ? record->getName() : std::string();
}

} // namespace

// A null database means the working one at the time of construction; later changes of the working
// database have no effect here.
QorDimStyleWizardData::QorDimStyleWizardData(KyDbDatabase* database)
    : mDatabase(database ? database : hostApplicationServices()->workingDatabase())
{
}

void QorDimStyleWizardData::setStyleId(KyDbObjectId id)
{
  // Choosing the same style again keeps the pending edits; only a real change discards them, since
  // they belong to the host style of the former one.
  if (id == mStyle)
    return;
  mStyle = id;
  mEdits.clear();
  mLayer.reset();
}

bool QorDimStyleWizardData::isStyleValid() const
{
  // The guard is a temporary that ends with the condition, so the style is closed again before the
  // display sets are read.
  if (!KyDbOpenGuard<QorDbDimensionStyle>(mStyle, KyDbOpenMode::eForRead))
    return false;
  std::vector<std::string> names;
  std::vector<KyDbObjectId> ids;
  getDisplaySets(names, ids);
  return !ids.empty();
}

int QorDimStyleWizardData::chainCount(int fallback) const
{
  KyDbOpenGuard<QorDbDimensionStyle> style(mStyle, KyDbOpenMode::eForRead);
  return style ? style->chainCount() : fallback;
}

// Fills two parallel lists: names[i] belongs to ids[i]. Both are emptied first, so they come back
// empty when the dictionary can't be read.
void QorDimStyleWizardData::getDisplaySets(std::vector<std::string>& names,
                                           std::vector<KyDbObjectId>& ids) const
{
  names.clear();
  ids.clear();
  // The sets know the representations registered since the drawing was read.
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorDispRepMgr* manager = services->dispRepMgr(mDatabase))
      manager->ensureReady();
  QorStrObjIdList sets;
  QorDictDispRepSet dictionary(mDatabase);
  if (!dictionary.isValid() || dictionary.getNameIdList(sets) != Kymo::eOk)
    return;
  for (int i = 0; i < sets.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    sets.getAt(i, name, id);
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
    const KyDbObjectIdArray* reps = nullptr;
    // Keeps only the sets that have representations for dimension groups. The representations
    // themselves are not used, just the success of the call.
    if (set && set->getDispRepsFor(QorDbDimensionGroup::desc(), reps) == Kymo::eOk) {
      names.push_back(name.str());
      ids.push_back(id);
    }
  }
}

KyDbObjectId QorDimStyleWizardData::dispPropsId() const
{
  KyDbOpenGuard<QorDbDimensionStyle> style(mStyle, KyDbOpenMode::eForRead);
  return style ? style->dispPropsId() : KyDbObjectId();
}

// Folds every refusal of getDimStyleId into a null id, which editsOf and read take as having no
// host style.
KyDbObjectId QorDimStyleWizardData::hostStyleOf(KyDbObjectId displaySet) const
{
  KyDbObjectId host;
  return getDimStyleId(displaySet, host) == Kymo::eOk ? host : KyDbObjectId();
}

// The display set only has to be one of those getDisplaySets lists; it does not influence which
// style comes out. The host style named in the display properties wins, and without one the
// drawing's current dimension style is used. When the style or the set is refused, `hostStyle` is
// left as it was.
Kymo::ErrorStatus QorDimStyleWizardData::getDimStyleId(KyDbObjectId displaySet,
                                                       KyDbObjectId& hostStyle) const
{
  if (!KyDbOpenGuard<QorDbDimensionStyle>(mStyle, KyDbOpenMode::eForRead))
    return Kymo::eNotAvailable;
  std::vector<std::string> names;
  std::vector<KyDbObjectId> ids;
  getDisplaySets(names, ids);
  if (displaySet.isNull() || std::ranges::find(ids, displaySet) == ids.end())
    return Kymo::eKeyNotFound;
  // Every set draws with the style's one display properties.
  if (const KyDbObjectId props = dispPropsId(); !props.isNull())
    if (KyDbOpenGuard<QorDbDispPropsDimGroup> open(props, KyDbOpenMode::eForRead);
        open && !open->hostDimStyleId().isNull()) {
      hostStyle = open->hostDimStyleId();
      return Kymo::eOk;
    }
  hostStyle = mDatabase->dimstyle();
  return hostStyle.isNull() ? Kymo::eNotAvailable : Kymo::eOk;
}

// Makes an empty entry for the host style when there is none. commit opens every entry for
// writing, so this overload is for setting values only; reading goes through the const one.
QorDimStyleWizardData::HostEdits* QorDimStyleWizardData::editsOf(KyDbObjectId displaySet)
{
  const KyDbObjectId host = hostStyleOf(displaySet);
  return host.isNull() ? nullptr : &mEdits[host];
}

// Never returns null: without edits it gives a shared empty record, so read can use the result
// directly. An unknown display set looks up the null id, which the other overload never stores.
const QorDimStyleWizardData::HostEdits*
QorDimStyleWizardData::editsOf(KyDbObjectId displaySet) const
{
  static const HostEdits kNone;
  const auto found = mEdits.find(hostStyleOf(displaySet));
  return found == mEdits.end() ? &kNone : &found->second;
}

// The member pointer selects which value to keep, so all setters share this one path. Setting
// arrowSize to 2.5 stores it under the host style and leaves the record itself alone until commit.
template <class T>
Kymo::ErrorStatus QorDimStyleWizardData::setEdit(KyDbObjectId displaySet,
                                                 std::optional<T> HostEdits::*field, const T& value)
{
  HostEdits* edits = editsOf(displaySet);
  if (!edits)
    return Kymo::eKeyNotFound;
  edits->*field = value;
  return Kymo::eOk;
}

// Looks first for a pending edit, then opens the host style and lets `fromHost` take the value
// from it. With neither, the answer is T(): 0.0 for a length, an empty text or a null id.
template <class T, class Read>
T QorDimStyleWizardData::read(KyDbObjectId displaySet, std::optional<T> HostEdits::*field,
                              Read fromHost) const
{
  if (const auto& edited = editsOf(displaySet)->*field)
    return *edited;
  KyDbOpenGuard<KyDbDimStyleTableRecord> host(hostStyleOf(displaySet), KyDbOpenMode::eForRead);
  return host ? fromHost(*host) : T();
}

// The one gate for lengths: commit relies on the values having passed here. Zero is accepted
// unless `aboveZero` is set.
Kymo::ErrorStatus QorDimStyleWizardData::setLength(KyDbObjectId displaySet,
                                                   std::optional<double> HostEdits::*field,
                                                   double length, bool aboveZero)
{
  if (!wizardLength(length, aboveZero))
    return Kymo::eInvalidInput;
  return setEdit(displaySet, field, length);
}

std::string QorDimStyleWizardData::getArrowBlock1(KyDbObjectId displaySet) const
{
  return read<std::string>(
      displaySet, &HostEdits::arrowBlock,
      [](const KyDbDimStyleTableRecord& r) { return wizardBlockName(r.arrowBlockOf(1)); });
}

// A standard name is accepted even when the drawing has no block for it, because commit makes that
// block. Any other name must already be a block of the drawing: "_DOT" always passes, a block of
// the user's only if it is found.
Kymo::ErrorStatus QorDimStyleWizardData::setArrowBlock(KyDbObjectId displaySet,
                                                       std::optional<std::string> HostEdits::*field,
                                                       const std::string& name)
{
  KyDbObjectId block;
  if (!wizardStandardArrowhead(name) &&
      qorGetBlockRecordId(name.c_str(), mDatabase, block) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return setEdit(displaySet, field, name);
}

Kymo::ErrorStatus QorDimStyleWizardData::setArrowBlock1(KyDbObjectId displaySet,
                                                        const std::string& name)
{
  return setArrowBlock(displaySet, &HostEdits::arrowBlock, name);
}

std::string QorDimStyleWizardData::getArrowBlock2(KyDbObjectId displaySet) const
{
  // The second end is read and edited separately, so that one end can change while the other keeps
  // its arrowhead.
  return read<std::string>(
      displaySet, &HostEdits::arrowBlock2,
      [](const KyDbDimStyleTableRecord& r) { return wizardBlockName(r.arrowBlockOf(2)); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setArrowBlock2(KyDbObjectId displaySet,
                                                        const std::string& name)
{
  return setArrowBlock(displaySet, &HostEdits::arrowBlock2, name);
}

double QorDimStyleWizardData::getLineArrowLength1(KyDbObjectId displaySet) const
{
  // The three line lengths are the host's dimasz, dimexe and dimtsz, in this order.
  return read<double>(displaySet, &HostEdits::arrowSize,
                      [](const KyDbDimStyleTableRecord& r) { return r.dimasz(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setLineArrowLength1(KyDbObjectId displaySet, double length)
{
  return setLength(displaySet, &HostEdits::arrowSize, length);
}

double QorDimStyleWizardData::getLineArrowLength2(KyDbObjectId displaySet) const
{
  return read<double>(displaySet, &HostEdits::extension,
                      [](const KyDbDimStyleTableRecord& r) { return r.dimexe(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setLineArrowLength2(KyDbObjectId displaySet, double length)
{
  return setLength(displaySet, &HostEdits::extension, length);
}

double QorDimStyleWizardData::getLineArrowLength3(KyDbObjectId displaySet, bool& isSet) const
{
  const double tick = read<double>(displaySet, &HostEdits::tickSize,
                                   [](const KyDbDimStyleTableRecord& r) { return r.dimtsz(); });
  // A tick size of 0 means that no tick is set, so setLineArrowLength3 with 0 switches it off;
  // `isSet` reflects a pending edit too.
  isSet = tick > 0.0;
  return tick;
}

Kymo::ErrorStatus QorDimStyleWizardData::setLineArrowLength3(KyDbObjectId displaySet, double length)
{
  return setLength(displaySet, &HostEdits::tickSize, length);
}

KyDbObjectId QorDimStyleWizardData::getTextStyleId(KyDbObjectId displaySet) const
{
  return read<KyDbObjectId>(displaySet, &HostEdits::textStyle,
                            [](const KyDbDimStyleTableRecord& r) { return r.dimtxsty(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setTextStyleId(KyDbObjectId displaySet,
                                                        KyDbObjectId textStyle)
{
  // Opening it as a text style proves both that the id exists and that it is of the right type; a
  // null id is refused as well.
  if (!KyDbOpenGuard<KyDbTextStyleTableRecord>(textStyle, KyDbOpenMode::eForRead))
    return Kymo::eWrongObjectType;
  return setEdit(displaySet, &HostEdits::textStyle, textStyle);
}

double QorDimStyleWizardData::getTextLength1(KyDbObjectId displaySet) const
{
  return read<double>(displaySet, &HostEdits::textHeight,
                      [](const KyDbDimStyleTableRecord& r) { return r.dimtxt(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setTextLength1(KyDbObjectId displaySet, double length)
{
  // Text height passes true, so 0 is refused here.
  return setLength(displaySet, &HostEdits::textHeight, length, true);
}

double QorDimStyleWizardData::getTextLength2(KyDbObjectId displaySet) const
{
  return read<double>(displaySet, &HostEdits::textGap,
                      [](const KyDbDimStyleTableRecord& r) { return r.dimgap(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setTextLength2(KyDbObjectId displaySet, double length)
{
  return setLength(displaySet, &HostEdits::textGap, length);
}

Kymo::ErrorStatus QorDimStyleWizardData::setColor(KyDbObjectId displaySet,
                                                  std::optional<KyCmColor> HostEdits::*field,
                                                  const KyCmColor& color)
{
  // The colour must be of one of these four kinds; whatever else a KyCmColor can hold is turned
  // away before it can reach the host style.
  if (!(color.isByBlock() || color.isByLayer() || color.isByACI() || color.isByColor()))
    return Kymo::eInvalidInput;
  return setEdit(displaySet, field, color);
}

KyCmColor QorDimStyleWizardData::getColor1(KyDbObjectId displaySet) const
{
  // The three colours are those of the dimension line, the extension lines and the text, in this
  // order.
  return read<KyCmColor>(displaySet, &HostEdits::lineColor,
                         [](const KyDbDimStyleTableRecord& r) { return r.dimclrd(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setColor1(KyDbObjectId displaySet, const KyCmColor& color)
{
  return setColor(displaySet, &HostEdits::lineColor, color);
}

KyCmColor QorDimStyleWizardData::getColor2(KyDbObjectId displaySet) const
{
  return read<KyCmColor>(displaySet, &HostEdits::extensionColor,
                         [](const KyDbDimStyleTableRecord& r) { return r.dimclre(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setColor2(KyDbObjectId displaySet, const KyCmColor& color)
{
  return setColor(displaySet, &HostEdits::extensionColor, color);
}

KyCmColor QorDimStyleWizardData::getColor3(KyDbObjectId displaySet) const
{
  return read<KyCmColor>(displaySet, &HostEdits::textColor,
                         [](const KyDbDimStyleTableRecord& r) { return r.dimclrt(); });
}

Kymo::ErrorStatus QorDimStyleWizardData::setColor3(KyDbObjectId displaySet, const KyCmColor& color)
{
  return setColor(displaySet, &HostEdits::textColor, color);
}

// The layer belongs to the dimension style's display properties and not to a host style, so the
// display set plays no part and there is a single pending name.
void QorDimStyleWizardData::getLayerName(KyDbObjectId, std::string& name) const
{
  if (mLayer) {
    name = *mLayer;
    return;
  }
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(dispPropsId(), KyDbOpenMode::eForRead);
  name = props ? props->layer() : std::string();
}

Kymo::ErrorStatus QorDimStyleWizardData::setLayerId(KyDbObjectId, KyDbObjectId layer)
{
  KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForRead);
  if (!record)
    return Kymo::eWrongObjectType;
  // Without display properties of its own the style has nowhere to keep a layer, and commit would
  // have nothing to open.
  if (dispPropsId().isNull())
    return Kymo::eNotApplicable;
  // Kept by name, the form in which the display properties take it.
  mLayer = record->getName();
  return Kymo::eOk;
}

namespace {

/// The arrowhead's block, made for a standard one the drawing lacks; null
/// for the closed filled one.
Kymo::ErrorStatus wizardArrowBlockId(const std::string& name, KyDbDatabase* database,
                                     KyDbObjectId& block)
{
  block = KyDbObjectId();
  if (name.empty())
    return Kymo::eOk;
  // An existing block is used as it is; only a missing one is made.
  if (qorGetBlockRecordId(name.c_str(), database, block) == Kymo::eOk)
    return Kymo::eOk;
  return qorEnsureBlockRecord(name, block, database);
}

/// Two ends alike draw the style's one arrowhead; two that differ draw
/// separate ones, the first also standing as the one arrowhead.
void wizardCommitArrows(KyDbDimStyleTableRecord& host, const std::string (&names)[2],
                        const KyDbObjectId (&blocks)[2])
{
  // With "_DOT" and "_OBLIQUE" the ends are separate: dimblk and dimblk1 get "_DOT", dimblk2 gets
  // "_OBLIQUE". With "_DOT" twice only dimblk is set, and the cleared dimsah flag makes it count
  // for both ends.
  const bool separate = names[0] != names[1];
  host.setDimsah(separate);
  host.setDimblk(blocks[0]);
  if (separate) {
    host.setDimblk1(blocks[0]);
    host.setDimblk2(blocks[1]);
  }
}

} // namespace

// Works in two passes: the first opens every host style with edits, and the display properties if
// a layer is pending, and may still fail; the second writes. The guards in `targets` and `props`
// stay open across both, so nothing needs reopening in between.
Kymo::ErrorStatus QorDimStyleWizardData::commit()
{
  if (!isStyleValid())
    return Kymo::eNotAvailable;
  // Arrowhead blocks are had and everything written to is opened first, so
  // a refusal changes nothing that was set.
  struct Target {
    // `edits` points into mEdits, which must not change while targets exist; a map keeps its
    // elements in place, so the pointer holds while the vector grows.
    KyDbOpenGuard<KyDbDimStyleTableRecord> host;
    const HostEdits* edits;
    std::string arrows[2];
    KyDbObjectId blocks[2];
  };
  std::vector<Target> targets;
  for (const auto& [id, edits] : mEdits) {
    Target& target = targets.emplace_back(
        Target{KyDbOpenGuard<KyDbDimStyleTableRecord>(id, KyDbOpenMode::eForWrite), &edits});
    if (const Kymo::ErrorStatus es = target.host.status(); es != Kymo::eOk)
      return es;
    // Skips only the arrowhead work; the target stays in the list for its other values, with its
    // arrowhead fields unused.
    if (!edits.arrowBlock && !edits.arrowBlock2)
      continue;
    // An end not edited keeps the arrowhead it draws now.
    const std::optional<std::string>* edited[2] = {&edits.arrowBlock, &edits.arrowBlock2};
    for (int end = 0; end < 2; ++end) {
      // Ends count from 0 here and from 1 in arrowBlockOf. If the host draws "_DOT" at both ends
      // and only the second is edited to "_OBLIQUE", the result is "_DOT" and "_OBLIQUE". Both
      // names are needed, since wizardCommitArrows compares them.
      target.arrows[end] =
          edited[end]->value_or(wizardBlockName(target.host->arrowBlockOf(end + 1)));
      if (const Kymo::ErrorStatus es =
              wizardArrowBlockId(target.arrows[end], mDatabase, target.blocks[end]);
          es != Kymo::eOk)
        return es;
    }
  }
  // Stays empty when no layer is pending, so the display properties are then not opened for
  // writing at all.
  std::optional<KyDbOpenGuard<QorDbDispPropsDimGroup>> props;
  if (mLayer) {
    props.emplace(dispPropsId(), KyDbOpenMode::eForWrite);
    if (const Kymo::ErrorStatus es = props->status(); es != Kymo::eOk)
      return es;
  }
  using Setter = Kymo::ErrorStatus (KyDbDimStyleTableRecord::*)(double);
  // Pairs each pending length with the host's setter for it. A length added to HostEdits needs a
  // row here too, or it would be kept but never written.
  const std::pair<std::optional<double> HostEdits::*, Setter> kLengths[] = {
      {&HostEdits::arrowSize, &KyDbDimStyleTableRecord::setDimasz},
      {&HostEdits::extension, &KyDbDimStyleTableRecord::setDimexe},
      {&HostEdits::tickSize, &KyDbDimStyleTableRecord::setDimtsz},
      {&HostEdits::textHeight, &KyDbDimStyleTableRecord::setDimtxt},
      {&HostEdits::textGap, &KyDbDimStyleTableRecord::setDimgap}};
  using ColorSetter = Kymo::ErrorStatus (KyDbDimStyleTableRecord::*)(const KyCmColor&);
  const std::pair<std::optional<KyCmColor> HostEdits::*, ColorSetter> kColors[] = {
      {&HostEdits::lineColor, &KyDbDimStyleTableRecord::setDimclrd},
      {&HostEdits::extensionColor, &KyDbDimStyleTableRecord::setDimclre},
      {&HostEdits::textColor, &KyDbDimStyleTableRecord::setDimclrt}};
  for (Target& target : targets) {
    // The values were checked when set, so the host takes them.
    KyDbDimStyleTableRecord& host = *target.host;
    // Must be the same condition as in the first pass; otherwise empty names and null blocks would
    // overwrite the arrowheads.
    if (target.edits->arrowBlock || target.edits->arrowBlock2)
      wizardCommitArrows(host, target.arrows, target.blocks);
    // Values without an edit are passed over, so the host style keeps what it has.
    for (const auto& [field, set] : kLengths)
      if (const std::optional<double>& length = target.edits->*field)
        (host.*set)(*length);
    if (target.edits->textStyle)
      host.setDimtxsty(*target.edits->textStyle);
    for (const auto& [field, set] : kColors)
      if (const std::optional<KyCmColor>& color = target.edits->*field)
        (host.*set)(*color);
  }
  // `props` is filled exactly when a layer is pending, so mLayer can be read here without a test.
  if (props)
    (*props)->setLayer(*mLayer);
  return Kymo::eOk;
}
