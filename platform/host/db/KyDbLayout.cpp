// KyDbLayout.cpp - layouts, their filing and the drawing's layout dictionary.
#include "KyDbLayout.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"

// Keeps a layout as three fields of its own (name, tab order, block) and two lists of raw dxf
// groups that are carried through unchanged. The fields have placeholder groups in the second
// list, which mark where dxfOutFields writes the real values; dxfInFields lifts the values out of
// the list again and empties the places. The qdf methods file the fields and both lists one after
// the other. The free functions work on the drawing's layout dictionary: they find it, find the
// layout that names a block, and add layouts for spaces that have none.
KYRX_DEFINE_MEMBERS_DXF(KyDbLayout, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbLayout), "LAYOUT",
                        nullptr)

namespace {
// The key under the named-objects dictionary; kydbLayoutDictionaryId looks it up and
// kydbEnsureLayouts creates it, so both must use the same text.
constexpr const char* kLayoutDictionary = "KYMO_LAYOUT";
// The two markers split a layout's dxf data into two subclasses, written and read in this order.
constexpr const char* kPlotSettingsMarker = "KyDbPlotSettings";
constexpr const char* kLayoutMarker = "KyDbLayout";
// Groups of the layout's own subclass that the layout keeps as values.
constexpr int kLayoutName = 1, kTabOrder = 71, kBlock = 330;
// Plot settings flags: the settings are of model space.
constexpr std::int16_t kModelType = 512, kUsualPlotFlags = 16 | 32 | 128;

// Whole numbers are passed as std::int64_t and reals as double, so the type of the stored value is
// settled at the call.
KyDbDxfItem item(int code, KyDbDxfItem::Value value)
{
  return {code, std::move(value)};
}

/// The plot settings of a new layout, in the usual order: unnamed page set-up
/// and device, A4 paper in millimetres, scaled to fit (model) or 1:1 (paper).
std::vector<KyDbDxfItem> defaultPlotSettings(bool model)
{
  // The order of the pushes is the order in the file, since dxfOutFields writes the list from
  // front to back.
  std::vector<KyDbDxfItem> items;
  for (int code : {1, 2, 4, 6})
    items.push_back(item(code, std::string()));
  for (int code : {40, 41, 42, 43})
    items.push_back(item(code, 0.0));
  items.push_back(item(44, 210.0));
  items.push_back(item(45, 297.0));
  for (int code : {46, 47, 48, 49, 140, 141})
    items.push_back(item(code, 0.0));
  items.push_back(item(142, 1.0));
  items.push_back(item(143, 1.0));
  // For paper this gives 16 + 32 + 128 = 176, for model space 176 + 512 = 688.
  items.push_back(item(70, std::int64_t(kUsualPlotFlags | (model ? kModelType : 0))));
  items.push_back(item(72, std::int64_t(1)));              // millimetres
  items.push_back(item(73, std::int64_t(0)));              // not turned
  items.push_back(item(74, std::int64_t(model ? 0 : 5)));  // display or layout
  items.push_back(item(7, std::string()));                 // no plot style table
  items.push_back(item(75, std::int64_t(model ? 0 : 16))); // to fit or 1:1
  items.push_back(item(147, 1.0));
  items.push_back(item(76, std::int64_t(0)));   // as displayed
  items.push_back(item(77, std::int64_t(2)));   // normal quality
  items.push_back(item(78, std::int64_t(300))); // dots per inch
  items.push_back(item(148, 0.0));
  items.push_back(item(149, 0.0));
  return items;
}

/// The layout's own groups of a new layout, in the usual order; its name, tab
/// order and block stand in their places.
std::vector<KyDbDxfItem> defaultLayoutGroups()
{
  // The lower corner (14) gets +1e20 and the upper corner (15) -1e20, an inverted box that the
  // first real point replaces on both sides.
  constexpr double kFar = 1e20; // extents of nothing yet
  // The empty name, the zero tab order and the null id are only places; the values filed there
  // come from mName, mTabOrder and mBlock.
  return {item(kLayoutName, std::string()),
          item(70, std::int64_t(1)), // line type scale in paper units
          item(kTabOrder, std::int64_t(0)),
          item(10, KyGePoint3d(0, 0, 0)),
          item(11, KyGePoint3d(12, 9, 0)),
          item(12, KyGePoint3d(0, 0, 0)),
          item(14, KyGePoint3d(kFar, kFar, kFar)),
          item(15, KyGePoint3d(-kFar, -kFar, -kFar)),
          item(146, 0.0),
          item(13, KyGePoint3d(0, 0, 0)),
          item(16, KyGePoint3d(1, 0, 0)),
          item(17, KyGePoint3d(0, 1, 0)),
          item(76, std::int64_t(1)), // top view
          item(kBlock, KyDbObjectId())};
}

// Looks at the codes alone, so a group with an empty value counts as present.
bool hasCode(const std::vector<KyDbDxfItem>& items, int code)
{
  return std::any_of(items.begin(), items.end(),
                     [code](const KyDbDxfItem& it) { return it.code == code; });
}

KyDbDictionary* layoutDictionary(const KyDbDatabase* db)
{
  return db ? KyDbDictionary::cast(KyDbAccess::object(kydbLayoutDictionaryId(db))) : nullptr;
}
} // namespace

// Both lists are filled from the start because dxfOutFields writes the name, tab order and block
// only where it meets their places; with an empty list they would not be filed.
KyDbLayout::KyDbLayout(bool model)
    : mPlotSettings(defaultPlotSettings(model)), mLayoutGroups(defaultLayoutGroups())
{
}

// Changes the field alone; the key under which the layout dictionary holds this layout is not
// touched here.
Kymo::ErrorStatus KyDbLayout::setLayoutName(const std::string& name)
{
  return name.empty() ? Kymo::eInvalidInput : setField(mName, name);
}

Kymo::ErrorStatus KyDbLayout::setTabOrder(int order)
{
  // The field has 16 bits, so the range is checked before the cast: 32767 is taken, while 32768
  // would turn negative.
  if (order < 0 || order > INT16_MAX)
    return Kymo::eInvalidInput;
  return setField(mTabOrder, static_cast<std::int16_t>(order));
}

KyDbObjectId KyDbLayout::getBlockTableRecordId() const
{
  // Only the handle value is stored, and the id is put together with the serial of the layout's
  // present database. The result is null for a zero handle and for a layout outside a database.
  return mBlock && database() ? KyDbObjectId(database()->serial(), KyDbHandle(mBlock))
                              : KyDbObjectId();
}

Kymo::ErrorStatus KyDbLayout::setBlockTableRecordId(KyDbObjectId id)
{
  // A layout that is not in a database yet takes an id of any database. kydbEnsureLayouts needs
  // this, as it sets the block before it files the layout.
  if (database() && id.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mBlock, id.handle().value());
}

Kymo::ErrorStatus KyDbLayout::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The qdf data has no codes, so qdfInFields must read in exactly this order: name, tab order,
  // block, plot settings, layout groups.
  filer->writeString(mName);
  filer->writeInt16(mTabOrder);
  filer->writeSoftPointerId(getBlockTableRecordId());
  kydbQdfOutItems(filer, mPlotSettings);
  return kydbQdfOutItems(filer, mLayoutGroups);
}

Kymo::ErrorStatus KyDbLayout::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // The id is read into a local, of which only the handle is kept, matching getBlockTableRecordId.
  KyDbObjectId block;
  filer->readString(&mName);
  filer->readInt16(&mTabOrder);
  filer->readSoftPointerId(&block);
  mBlock = block.handle().value();
  kydbQdfInItems(filer, mPlotSettings);
  return kydbQdfInItems(filer, mLayoutGroups);
}

Kymo::ErrorStatus KyDbLayout::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kPlotSettingsMarker);
  for (const KyDbDxfItem& setting : mPlotSettings)
    filer->writeItem(setting);
  filer->writeSubclassMarker(kLayoutMarker);
  // Walking the stored groups keeps the order of the file that was read; the three places get the
  // current field values instead of their own.
  for (const KyDbDxfItem& group : mLayoutGroups) {
    if (group.code == kLayoutName)
      filer->writeString(kLayoutName, mName);
    else if (group.code == kTabOrder)
      filer->writeInt16(kTabOrder, mTabOrder);
    else if (group.code == kBlock)
      filer->writeObjectId(kBlock, getBlockTableRecordId());
    else if (group.code == 10 || group.code == 11) // the limits are 2d
      filer->writePoint2d(group.code, {group.asPoint().x, group.asPoint().y});
    else
      filer->writeItem(group);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLayout::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Groups are gathered in locals first, so the layout's own fields and lists stay as they were
  // when the data turns out bad.
  std::vector<KyDbDxfItem> settings, groups;
  KyDbDxfItem group;
  // Files may leave the plot settings out (the usual ones stay); the layout's
  // own groups must be there.
  if (filer->atSubclassData(kPlotSettingsMarker))
    while (filer->nextInSubclass(&group))
      settings.push_back(group);
  // The loop above ends both at the end of the subclass and on an error; only the status tells
  // them apart.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (auto es = kydbDxfInSubclass(filer, kLayoutMarker,
                                  [&](const KyDbDxfItem& it) { groups.push_back(it); });
      es != Kymo::eOk)
    return es;
  // Besides being required data, these three groups are the places that dxfOutFields needs later.
  if (!hasCode(groups, kLayoutName) || !hasCode(groups, kTabOrder) || !hasCode(groups, kBlock)) {
    filer->setError(Kymo::eInvalidInput, "layout without its name, tab order or block");
    return filer->filerStatus();
  }
  // The values kept apart leave empty places, as a new layout's have.
  for (KyDbDxfItem& it : groups) {
    // Only the layout's own groups are searched. Code 1 also occurs among the plot settings and
    // must stay there as a plain value. Should a code come twice, the last value wins.
    if (it.code == kLayoutName) {
      mName = it.asString();
      it.value = std::string();
    } else if (it.code == kTabOrder) {
      mTabOrder = static_cast<std::int16_t>(it.asInt());
      it.value = std::int64_t(0);
    } else if (it.code == kBlock) {
      mBlock = it.asObjectId().handle().value();
      it.value = KyDbObjectId();
    }
  }
  if (!settings.empty())
    mPlotSettings = std::move(settings);
  mLayoutGroups = std::move(groups);
  return filer->filerStatus();
}

KyDbObjectId kydbLayoutDictionaryId(const KyDbDatabase* db)
{
  const auto* named =
      db ? KyDbDictionary::cast(KyDbAccess::object(db->namedObjectsDictionaryId())) : nullptr;
  KyDbObjectId id;
  if (named)
    named->getAt(kLayoutDictionary, id);
  return id;
}

// The link is followed backwards: the layouts are searched one by one for the one that names this
// block. Entries that are not layouts are passed over, and the first match in dictionary order is
// returned.
KyDbObjectId kydbLayoutOf(const KyDbBlockTableRecord& block)
{
  const KyDbDictionary* layouts = layoutDictionary(block.database());
  if (!layouts)
    return {};
  for (const auto& [name, id] : layouts->entries())
    if (const auto* layout = KyDbLayout::cast(KyDbAccess::object(id));
        layout && layout->getBlockTableRecordId() == block.objectId())
      return id;
  return {};
}

void kydbEnsureLayouts(KyDbDatabase& db, KyDbDictionary& named)
{
  KyDbObjectId dictionaryId;
  // setAt runs only when getAt finds no dictionary, and it fills dictionaryId for the open below.
  if (named.getAt(kLayoutDictionary, dictionaryId) != Kymo::eOk &&
      named.setAt(kLayoutDictionary, std::make_unique<KyDbDictionary>(), dictionaryId) != Kymo::eOk)
    return;
  KyDbOpenGuard<KyDbDictionary> layouts(dictionaryId, KyDbOpenMode::eForWrite);
  if (!layouts)
    return;
  // New paper layouts go after the tabs there are; the model's tab is the first.
  int tabs = 0;
  for (const auto& [name, id] : layouts->entries())
    tabs += KyDbLayout::cast(KyDbAccess::object(id)) != nullptr;
  // The first name of the form that no entry has.
  auto freeName = [&](const std::string& stem, int number) {
    // A number of 0 means the bare stem first: "Model", then "Model1", "Model2". Starting from 1
    // gives "Layout1", then "Layout2".
    std::string name = number ? stem + std::to_string(number) : stem;
    while (layouts->has(name))
      name = stem + std::to_string(++number);
    return name;
  };
  // Model space goes first, so in a drawing without layouts it takes tab 0 and raises the count to
  // 1 for the paper space.
  for (const KyDbObjectId space : {db.modelSpaceId(), db.paperSpaceId()}) {
    const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(space));
    // A space that already has a layout is left alone, so calling this again adds nothing.
    if (!block || !kydbLayoutOf(*block).isNull())
      continue;
    const bool model = space == db.modelSpaceId();
    auto layout = std::make_unique<KyDbLayout>(model);
    layout->setLayoutName(model ? freeName("Model", 0) : freeName("Layout", 1));
    // With three layouts present the new paper tab gets 3; with none it gets 1, which leaves 0
    // free for the model.
    layout->setTabOrder(model ? 0 : std::max(tabs, 1));
    layout->setBlockTableRecordId(space);
    ++tabs;
    // The key is copied before the call, because the move hands the layout over and the order in
    // which arguments are evaluated is not fixed.
    const std::string key = layout->getLayoutName();
    KyDbObjectId id;
    layouts->setAt(key, std::move(layout), id);
  }
}
