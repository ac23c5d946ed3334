// QorUiCwComponentImages.cpp - the pictures and choices of curtain walls,
// window assemblies and curtain-wall units in the component editor.
#include "QorUiCwComponentImages.h"

#include "QorCurtainWallGridParts.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbPolygon.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"
#include "QorUiCtrlListObject.h"

namespace {

/// A division type one kind adds after the three basic ones.
struct CwDivisionType {
  unsigned text;
  int image;
  // Stored as the combo item's data and compared with the `select` argument, so it must differ
  // from the basic types' values.
  int type;
};

constexpr CwDivisionType kFixedType{3838, QorUiGaCompImages::kFixedDivision, 6};
constexpr CwDivisionType kTwoOffsetsType{3832, QorUiGaCompImages::kTwoOffsetDivision, 4};
constexpr CwDivisionType kSingleOffsetType{3840, QorUiGaCompImages::kSingleOffsetDivision, 5};
/// Offered only to a division that has it already.
constexpr CwDivisionType kCustomType{3835, QorUiGaCompImages::kCustomGrid, 7};

void addType(CComboBoxEx& combo, const CwDivisionType& type)
{
  QorUiGaCompImages::addComboItem(combo, type.text, type.image, DWORD_PTR(type.type));
}

/// The basic types, the kind's own for the direction (1 or another), the
/// custom type when it is the current one, and that one selected.
void fillTypes(QorUiGaCompImages& images, CComboBoxEx& combo, int direction, int select,
               const CwDivisionType* forFirst, const CwDivisionType* forOther)
{
  // The qualified name calls the base version directly. A virtual call would land in the override
  // that called this function and recurse without end.
  images.QorUiGaCompImages::fillDivisionTypeCombo(combo, direction, 0);
  if (const CwDivisionType* own = direction == 1 ? forFirst : forOther)
    addType(combo, *own);
  // For a curtain wall in direction 1 with type 7 current, the list holds the basic types, then 6,
  // then 7; with type 6 current, 7 is left out.
  if (select == kCustomType.type)
    addType(combo, kCustomType);
  // Selecting comes last, because the item to select may be one of those just added.
  QorUiGaCompImages::selectComboData(combo, select);
}

template <class Dict> std::unique_ptr<QorDict> makeDictionary(KyDbDatabase* database)
{
  return std::make_unique<Dict>(database);
}

using DictionaryMaker = std::unique_ptr<QorDict> (*)(KyDbDatabase*);
// Indexed by group number, so the order here must match the group constants. Searches by name go
// through the groups in this order too.
constexpr DictionaryMaker kGroupDictionaries[QorUiCwComponentImages::kGroupCount] = {
    makeDictionary<QorDictPolygonStyle>, makeDictionary<QorDictCurtainWallUnitStyle>,
    makeDictionary<QorDictDoorStyle>, makeDictionary<QorDictWindowStyle>,
    makeDictionary<QorDictWindowAssemblyStyle>};

} // namespace

// --- curtain walls -----------------------------------------------------------

QorUiCwComponentImages::QorUiCwComponentImages() : QorUiCwComponentImages(kGroupCount) {}

// The groups used are those numbered below `groupCount`. Passing a group's own number therefore
// stops just before it, which is how the window-assembly class leaves out window-assembly styles.
QorUiCwComponentImages::QorUiCwComponentImages(int groupCount) : mGroupCount(groupCount)
{
  mGroupImages.fill(kNone);
}

QorUiCwComponentImages::~QorUiCwComponentImages() = default;

// Makes a new dictionary object on each call, owned by the caller. `group` is not checked and must
// be within the table.
std::unique_ptr<QorDict> QorUiCwComponentImages::groupDictionary(int group, KyDbDatabase* database)
{
  return kGroupDictionaries[group](database);
}

int QorUiCwComponentImages::infillImage(const QorImpObj* component)
{
  const auto* styled = dynamic_cast<const QorGeNestedGridInfillStyled*>(component);
  if (!styled)
    return QorUiGaCompImages::infillImage(component);
  const KyDbObjectId style = styled->styleId();
  // A styled infill with no style set gets the picture of a plain one.
  if (style.isNull())
    return kInfill;
  // The ids searched are those gathered by `loadStyleImages`. Before that call, or for a style
  // added since, nothing matches and the general styled picture is returned.
  for (int group = 0; group < mGroupCount; ++group)
    for (const KyDbObjectId& id : mGroupIds[group])
      if (id == style)
        return mGroupImages[group];
  return kStyledInfill;
}

void QorUiCwComponentImages::fillDivisionTypeCombo(CComboBoxEx& combo, int direction, int select)
{
  fillTypes(*this, combo, direction, select, &kFixedType, &kTwoOffsetsType);
}

KyDbObjectId QorUiCwComponentImages::infillStyleId(const std::string& name, KyDbDatabase* database)
{
  // The first group holding the name wins: a name used by both a polygon style and a door style
  // gives the polygon style. A null database skips the loop and gives a null id.
  for (int group = 0; database && group < mGroupCount; ++group) {
    std::unique_ptr<QorDict> styles = groupDictionary(group, database);
    KyDbObjectId id;
    if (styles->isValid(true) && styles->getAt(name.c_str(), id) == Kymo::eOk)
      return id;
  }
  return {};
}

bool QorUiCwComponentImages::loadStyleImages(KyDbDatabase* database)
{
  if (!database)
    return false;
  // Images and ids are stored under the same group number, which is what lets `infillImage` go
  // from a matching id to its picture.
  for (int group = 0; group < mGroupCount; ++group) {
    std::unique_ptr<QorDict> styles = groupDictionary(group, database);
    mGroupImages[group] = dictionaryImage(*styles, mGroupIds[group]);
  }
  return true;
}

KyDbObjectId QorUiCwComponentImages::fillStyleTree(QorUiTreeCtrlObject& tree,
                                                   KyDbDatabase* database)
{
  KyDbObjectId first;
  for (int group = 0; database && group < mGroupCount; ++group) {
    std::unique_ptr<QorDict> styles = groupDictionary(group, database);
    // A group whose dictionary is not valid is left out of the tree. If that is the polygon group,
    // the returned id stays null even though other groups are listed.
    if (!styles->isValid())
      continue;
    // The first group's standard style is the one a new style infill takes.
    if (group == kPolygonStyles)
      first = styles->getStandardRecordId();
    std::string title;
    styles->getDisplayName(title);
    QorStrObjIdList list;
    styles->getNameIdList(list);
    tree.fill(list, styles->recordClass(), title);
  }
  return first;
}

// --- window assemblies -------------------------------------------------------

QorUiWinAssemblyComponentImages::QorUiWinAssemblyComponentImages()
    : QorUiCwComponentImages(kWindowAssemblyStyles)
{
}

QorUiWinAssemblyComponentImages::~QorUiWinAssemblyComponentImages() = default;

void QorUiWinAssemblyComponentImages::fillDivisionTypeCombo(CComboBoxEx& combo, int direction,
                                                            int select)
{
  // Direction 1 gets no type of its own here; another direction adds the single offset, type 5.
  fillTypes(*this, combo, direction, select, nullptr, &kSingleOffsetType);
}

// --- curtain-wall units ------------------------------------------------------

QorUiCwUnitComponentImages::QorUiCwUnitComponentImages() = default;
QorUiCwUnitComponentImages::~QorUiCwUnitComponentImages() = default;

void QorUiCwUnitComponentImages::fillDivisionTypeCombo(CComboBoxEx& combo, int direction,
                                                       int select)
{
  // No own type in either direction, but the shared helper still adds the custom type when it is
  // the current one.
  fillTypes(*this, combo, direction, select, nullptr, nullptr);
}

std::unique_ptr<QorUiGaCompImages> qorComponentImagesFor(const KyDbObject& object)
{
  std::unique_ptr<QorUiGaCompImages> images;
  if (object.isKindOf(QorDbCurtainWallLayout::desc()))
    images = std::make_unique<QorUiCwComponentImages>();
  else if (object.isKindOf(QorDbWindowAssembly::desc()))
    images = std::make_unique<QorUiWinAssemblyComponentImages>();
  else if (object.isKindOf(QorDbCurtainWallUnit::desc()))
    images = std::make_unique<QorUiCwUnitComponentImages>();
  // An object of another kind yields null, so callers must test the result. The load result is
  // ignored: without a database the images are still returned, and styled infills fall back to the
  // general picture.
  if (images)
    images->loadStyleImages(object.database());
  return images;
}
