// QorUiDlgGaCompSelect.cpp - the component selection dialog.
#include "QorUiDlgGaCompSelect.h"

#include <memory>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "KyWinCommCtrl.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDict.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorTextUtils.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"

namespace {

/// The style dictionary of the object's kind; null for another kind.
std::unique_ptr<QorDict> gaSelectStyles(const QorDbGridAssembly* object)
{
  if (!object)
    return nullptr;
  KyDbDatabase* database = object->database();
  if (QorDbCurtainWallLayout::cast(object))
    return std::make_unique<QorDictCurtainWallLayoutStyle>(database);
  if (QorDbCurtainWallUnit::cast(object))
    return std::make_unique<QorDictCurtainWallUnitStyle>(database);
  if (QorDbWindowAssembly::cast(object))
    return std::make_unique<QorDictWindowAssemblyStyle>(database);
  return nullptr;
}

/// Calls `each` with every style of the object's kind that opens; stops
/// when it answers true, and says whether it did.
template <class Each> bool gaSelectEachStyle(const QorDbGridAssembly* object, Each each)
{
  std::unique_ptr<QorDict> styles = gaSelectStyles(object);
  KyDbObjectIdArray ids;
  // An object of another kind, an invalid dictionary and a failed listing all count as no style
  // found.
  if (!styles || !styles->isValid(true) || styles->getRecordIds(ids) != Kymo::eOk)
    return false;
  // Each style is open only for its own turn of the loop, so `each` must not keep the reference. A
  // style that fails to open is skipped and the search goes on.
  for (const KyDbObjectId& id : ids)
    if (KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
        style && each(*style))
      return true;
  return false;
}

bool gaSelectIsPlain(const QorGeNestedGridInfillDef* infill)
{
  return !QorUiDocGaCompBase::infillRefersToStyle(infill);
}

/// The pictures of curtain walls and window assemblies, whose infills may
/// refer to a style, or of units, whose infills are all plain.
class GaSelectImages : public QorUiGaCompImages {
public:
  explicit GaSelectImages(bool unit) : mUnit(unit) {}
  int infillImage(const QorImpObj* component) override
  {
    const int image = QorUiGaCompImages::infillImage(component);
    const auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(component);
    // Only the plain infill picture is ever exchanged; for a unit the test stops at mUnit and the
    // infill is not asked about a style.
    return image == kInfill && !mUnit && !gaSelectIsPlain(infill) ? kStyledInfill : image;
  }

private:
  bool mUnit;
};

bool gaSelectSetOffers(const QorGaComponentSet* set, int kind, bool plainOnly)
{
  if (!set)
    return false;
  switch (kind) {
  case QorUiDlgGaCompSelect::kInfills:
    // One acceptable infill is enough. `plainOnly` matters for this kind alone: the edge kinds
    // below just need a count above zero.
    for (int i = 0; i < set->infillCount(); ++i)
      if (!plainOnly || gaSelectIsPlain(set->infillAt(i)))
        return true;
    return false;
  case QorUiDlgGaCompSelect::kBoundaryEdges:
    return set->boundaryEdgeCount() > 0;
  case QorUiDlgGaCompSelect::kInternalEdges:
    return set->internalEdgeCount() > 0;
  default:
    return false;
  }
}

/// The set an assembly takes its components from: its own or its style's.
template <class Each> bool gaSelectAssemblySet(const QorDbGridAssembly& assembly, Each each)
{
  if (!assembly.usesStyleDefinition())
    return each(assembly.componentSet());
  // The style's set is handed to `each` while the guard holds the style open. That is why the set
  // goes to a callback instead of being returned, and a style that does not open answers false.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly.styleId(), KyDbOpenMode::eForRead);
  return style && each(style->componentSet());
}

} // namespace

// `source` is kept as a pointer and read in OnInitDialog, so it must live until the dialog has
// opened; null is allowed and leaves the tree empty.
QorUiDlgGaCompSelect::QorUiDlgGaCompSelect(CWnd* parent, int kind, std::string currentName,
                                           bool plainInfillsOnly,
                                           const QorGaComponentSource* source)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent),
      mCurrentName(std::move(currentName)), mKind(kind), mPlainInfillsOnly(plainInfillsOnly),
      mSource(source)
{
}

// Defined here because the header only declares QorUiGaCompImages, and the unique_ptr needs the
// complete type to delete it.
QorUiDlgGaCompSelect::~QorUiDlgGaCompSelect() = default;

bool QorUiDlgGaCompSelect::hasComponents(const QorGaComponentSource* source, int kind,
                                         bool plainInfillsOnly)
{
  if (!source || (source->holder.object() && !source->holder.isFamilyObject()))
    return false;
  // Style mode looks at the styles of the edited object's kind and ignores the holder's own
  // components; the search ends at the first style that offers something.
  if (source->styleMode)
    return gaSelectEachStyle(source->object, [&](const QorDbGridAssemblyStyle& style) {
      return gaSelectSetOffers(style.componentSet(), kind, plainInfillsOnly);
    });
  if (QorDbEntity* entity = source->holder.dbEntity()) {
    auto* assembly = QorDbGridAssembly::cast(entity);
    return assembly && gaSelectAssemblySet(*assembly, [&](const QorGaComponentSet* set) {
             return gaSelectSetOffers(set, kind, plainInfillsOnly);
           });
  }
  auto* style = QorDbGridAssemblyStyle::cast(source->holder.dbObject());
  return !style || gaSelectSetOffers(style->componentSet(), kind, plainInfillsOnly);
}

void QorUiDlgGaCompSelect::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Control(dx, kTree, mTree);
}

BOOL QorUiDlgGaCompSelect::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  const std::string asked = mCurrentName;
  if (mSource && mSource->styleMode) {
    // Answering false keeps the loop going, so every style that opens gets its turn, unlike in
    // hasComponents(), which stops at the first hit.
    gaSelectEachStyle(mSource->object, [this](const QorDbGridAssemblyStyle& style) {
      addStyleComponents(style);
      return false;
    });
  } else if (QorDbEntity* entity = mSource ? mSource->holder.dbEntity() : nullptr) {
    if (auto* assembly = QorDbGridAssembly::cast(entity)) {
      if (assembly->usesStyleDefinition()) {
        KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
        if (style)
          addStyleComponents(*style);
      } else {
        addObjectComponents(*assembly);
      }
    }
  } else if (auto* style =
                 mSource ? QorDbGridAssemblyStyle::cast(mSource->holder.dbObject()) : nullptr) {
    addStyleComponents(*style);
  }
  // The roots are sorted once, after the last has been added; fillComponents() has sorted the
  // children under each root already.
  mTree.SortChildren(TVI_ROOT);
  // Selecting the match sends TVN_SELCHANGED, and OnNotify then takes the name from that item.
  // Without a match the name is cleared, so currentName() cannot return a name that the tree does
  // not show.
  if (mSelection)
    mTree.SelectItem(mSelection);
  else
    mCurrentName.clear();
  // Each row holds a kind, its caption text and its prompt text; a kind without a row leaves both
  // texts as they were.
  static constexpr unsigned kTexts[][3] = {
      {kInfills, 4388, 4387}, {kBoundaryEdges, 4386, 4385}, {kInternalEdges, 4390, 4389}};
  for (const auto& [kind, caption, prompt] : kTexts)
    if (int(kind) == mKind) {
      SetWindowText(qorEdifexText(caption).c_str());
      SetDlgItemText(kPrompt, qorEdifexText(prompt).c_str());
    }
  return result;
}

void QorUiDlgGaCompSelect::addObjectComponents(const QorDbGridAssembly& object)
{
  std::string handle;
  qorGetHandleText(&object, handle);
  const std::string* description = QorGenericDbObject(&object, false).description();
  // A description "Lobby" with handle 2A gives "Lobby (2A)"; without a description the root reads
  // "(2A)".
  const std::string root = description && !description->empty() ? *description + " (" + handle + ")"
                                                                : "(" + handle + ")";
  const bool unit = QorDbCurtainWallUnit::cast(&object) != nullptr;
  // An object without a set gets no root at all, but one whose set lacks the kind keeps its empty
  // root, unlike a style.
  if (object.componentSet())
    fillComponents(*object.componentSet(), insertRoot(root, object, unit));
}

void QorUiDlgGaCompSelect::addStyleComponents(const QorDbGridAssemblyStyle& style)
{
  // A style is known by its entry in the dictionary; its record name is
  // only a former name a rename left.
  std::string name;
  style.getEntryName(name);
  // The root goes in before the components because insertRoot() also makes mImages ready, which
  // fillComponents() needs to filter plain infills.
  HTREEITEM root = insertRoot(name, style, QorDbCurtainWallUnitStyle::cast(&style) != nullptr);
  if (style.componentSet())
    fillComponents(*style.componentSet(), root);
  // A style without a component of the kind is not listed.
  if (!mTree.GetChildItem(root))
    mTree.DeleteItem(root);
}

QorUiGaCompImages& QorUiDlgGaCompSelect::treeImages(const KyDbObject& object, bool unit)
{
  // The pictures are built on first use and again only when the unit flag changes. The database is
  // not compared, so all roots of one dialog are expected to come from the same one.
  if (!mImages || mUnitImages != unit) {
    auto images = std::make_unique<GaSelectImages>(unit);
    images->loadStyleImages(object.database());
    // The tree lets go of the old pictures before they are deleted.
    mTree.SetImageList(&images->imageList(), TVSIL_NORMAL);
    mImages = std::move(images);
    mUnitImages = unit;
  }
  return *mImages;
}

HTREEITEM QorUiDlgGaCompSelect::insertRoot(const std::string& text, const KyDbObject& object,
                                           bool unit)
{
  // Item data 0 marks a root; components carry their non-zero kind, and OnNotify tells the two
  // apart by this.
  return insertItem(text, treeImages(object, unit).classImage(object.isA()), 0, TVI_ROOT);
}

HTREEITEM QorUiDlgGaCompSelect::insertItem(const std::string& text, int image, LPARAM data,
                                           HTREEITEM parent)
{
  TVINSERTSTRUCT insert;
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  // The structure wants a non-const pointer, but inserting only reads the text and the tree keeps
  // its own copy, so `text` may go away afterwards.
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.iImage = insert.item.iSelectedImage = image;
  insert.item.lParam = data;
  return mTree.InsertItem(&insert);
}

bool QorUiDlgGaCompSelect::fillComponents(const QorGaComponentSet& set, HTREEITEM parent)
{
  HTREEITEM match = nullptr;
  const auto insert = [&](const std::string& name) {
    // The kind serves twice, as the picture's index and as the item data, so the Kind values must
    // stay in step with the image list and must never be 0.
    HTREEITEM item = insertItem(name, mKind, mKind, parent);
    // Letter case is ignored, and the component's own spelling replaces the name asked for:
    // "PANEL" finds "Panel" and mCurrentName becomes "Panel". An empty name matches nothing.
    if (!mCurrentName.empty() && CString(name.c_str()).CompareNoCase(mCurrentName.c_str()) == 0) {
      match = item;
      mCurrentName = name;
    }
  };
  if (mKind == kInfills) {
    // The plain filter goes by picture: outside units an infill that refers to a style gets a
    // different one and is left out. With no pictures loaded, the filter lets no infill through.
    for (int i = 0; i < set.infillCount(); ++i)
      if (!mPlainInfillsOnly || (mImages && mImages->infillImage(set.infillAt(i)) == kInfills))
        insert(set.infillAt(i)->name());
  } else if (mKind == kBoundaryEdges) {
    for (int i = 0; i < set.boundaryEdgeCount(); ++i)
      insert(set.boundaryEdgeAt(i)->name());
  } else if (mKind == kInternalEdges) {
    for (int i = 0; i < set.internalEdgeCount(); ++i)
      insert(set.internalEdgeAt(i)->name());
  }
  // Sorting moves the items but keeps their handles, so `match` still means the same component.
  mTree.SortChildren(parent);
  mTree.Expand(parent, TVE_EXPAND);
  // The first set with a match keeps the selection, even if a later style has a component of the
  // same name; within one set the last match counts.
  if (!mSelection && match)
    mSelection = match;
  return match != nullptr;
}

BOOL QorUiDlgGaCompSelect::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == UINT_PTR(kTree) && header->code == TVN_SELCHANGED) {
    // Only a component, not a style's or object's root, is a choice.
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
    HTREEITEM item = change->itemNew.hItem;
    if (item && mTree.GetItemData(item) != 0) {
      mSelection = item;
      mCurrentName = mTree.GetItemText(item).GetString();
    } else {
      // Moving to a root withdraws the earlier pick, so OK then returns an empty name.
      mSelection = nullptr;
      mCurrentName.clear();
    }
  }
  // The notification goes on to the base class in every case, so its own handling still takes
  // place.
  return QorRmCDialog::OnNotify(wParam, lParam, result);
}
