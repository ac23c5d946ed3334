// QorUiCtrlListObject.cpp - the object list and the object tree.
#include "QorUiCtrlListObject.h"

#include "KyAfxWnd.h"
#include "KyRxClass.h"
#include "QorCommonImages.h"
#include "QorStrObjIdList.h"
#include "QorUiMarkers.h"
#include "QorWinHelpers.h"

namespace {

// Fills a list control and a tree control with named drawing objects and reads back which one the
// user picked. An id does not go into an entry directly: QorUiObjectIdTable gives it a number, the
// number becomes the entry's data, and finding or reading an entry goes back through the same
// table. The list also holds marker entries, which carry the null id, while the tree's top-level
// nodes carry a class pointer as their data. Images are set up once a window exists, normally by
// the data exchange at the end, which also calls readSelection when a dialog saves.
int imageOf(const KyRxClass* cls)
{
  return cls ? QorImageListObject::instance().indexOfClass(cls) : QorImageListObject::kGenericImage;
}

} // namespace

// The next free position goes into the index and the id into the vector, so both must grow
// together. The first id gets 1, the second 2, and the first asked again still 1. Nothing is taken
// out, so a number stays valid after the entries are deleted.
DWORD_PTR QorUiObjectIdTable::dataOf(KyDbObjectId id)
{
  if (id.isNull())
    return 0;
  auto [at, added] = mIndex.try_emplace(id, mIds.size());
  if (added)
    mIds.push_back(id);
  return static_cast<DWORD_PTR>(at->second + 1);
}

// The inverse of dataOf: data 2 reads mIds[1]. Zero and numbers past the table, kUnknown among
// them, give the null id instead of an out-of-range read.
KyDbObjectId QorUiObjectIdTable::idOf(DWORD_PTR data) const
{
  return data == 0 || data > mIds.size() ? KyDbObjectId() : mIds[data - 1];
}

// Looks up without adding, so searching for a foreign id does not grow the table. The unknown
// answer differs from 0 because 0 is real data, held by the marker entries.
DWORD_PTR QorUiObjectIdTable::find(KyDbObjectId id) const
{
  if (id.isNull())
    return 0;
  const auto at = mIndex.find(id);
  return at == mIndex.end() ? kUnknown : static_cast<DWORD_PTR>(at->second + 1);
}

// The list.

void QorUiCtrlListObject::initImages()
{
  // Without a window the flag stays false, so a later call can still do the work.
  if (mImagesSetUp || !m_hWnd)
    return;
  SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL,
              reinterpret_cast<LPARAM>(QorImageListObject::instance().imageList()));
  // Stores the answer even when there is no class, which updateClassImage itself does not do; the
  // generic image then replaces the initial -1.
  mClassImage = updateClassImage();
  mImagesSetUp = true;
}

int QorUiCtrlListObject::updateClassImage()
{
  const int image = imageOf(mClass);
  if (mClass && image >= 0)
    mClassImage = image;
  return image;
}

// Before the images are set up only the class is kept, and initImages derives its image later.
// Entries already in the list keep the image they were inserted with.
void QorUiCtrlListObject::setClass(const KyRxClass* cls)
{
  if (cls == mClass)
    return;
  mClass = cls;
  if (mImagesSetUp)
    updateClassImage();
}

// The common end of every selecting method here. A negative index passes through as -1 with the
// selection untouched, so a failed search can be handed in directly. mSelection moves only on
// success, because readSelection compares the user's pick with it.
int QorUiCtrlListObject::selectAt(int index)
{
  if (index < 0)
    return -1;
  qorSelectListItem(*this, -1);
  if (!qorSelectListItem(*this, index))
    return -1;
  mSelection = index;
  return index;
}

int QorUiCtrlListObject::insertObject(const std::string& name, int image, KyDbObjectId id,
                                      bool select)
{
  if (!m_hWnd)
    return -1;
  initImages();
  LVITEM item;
  // The image field is announced only when there is one; the -1 stored below is then not read by
  // the control.
  item.mask = LVIF_TEXT | LVIF_PARAM | (image != -1 ? LVIF_IMAGE : 0u);
  item.iItem = GetItemCount();
  item.pszText = const_cast<char*>(name.c_str());
  item.lParam = static_cast<LPARAM>(mIds.dataOf(id));
  item.iImage = image;
  // The control's answer is used from here on, not the requested position, since a sorting list
  // may place the entry elsewhere.
  const int index = InsertItem(&item);
  if (index >= 0 && select)
    selectAt(index);
  return index;
}

// An entry with the marker's text is reused, so adding twice gives one row; its index is returned
// without selecting it.
int QorUiCtrlListObject::addMarkerItem(bool allowed, const std::string& marker, bool select)
{
  if (!allowed)
    return -1;
  if (const int found = m_hWnd ? qorFindListItem(*this, marker.c_str(), -1) : -1; found >= 0)
    return found;
  // Needed although insertObject does the same: mClassImage is read as an argument before that
  // call starts, and would still be -1 on first use.
  initImages();
  return insertObject(marker, mClassImage, KyDbObjectId(), select);
}

int QorUiCtrlListObject::addNoneItem(bool select)
{
  return addMarkerItem(mNoneAllowed, qorUiNoneText(), select);
}

int QorUiCtrlListObject::addVariesItem(bool select)
{
  return addMarkerItem(mVariesAllowed, qorUiVariesText(), select);
}

void QorUiCtrlListObject::fill(const QorStrObjIdList& list, int index)
{
  if (!m_hWnd)
    return;
  initImages();
  // Marker entries go too, so they have to be added again after a fill. The id table is kept.
  DeleteAllItems();
  for (QorStrObjIdListIterator it(list); !it.done(); it.next()) {
    QorRmCString name;
    KyDbObjectId id;
    it.getCurrent(name, id);
    insertObject(name.c_str(), mClassImage, id, false);
  }
  if (list.count() > 0 && index != -1 && selectAt(index) < 0)
    mSelection = -1;
}

// With nothing selected or focused it returns false and leaves the earlier results standing. Each
// marker flag is refreshed only while its marker is allowed.
bool QorUiCtrlListObject::readSelection()
{
  int index = m_hWnd ? GetNextItem(-1, LVNI_SELECTED) : -1;
  if (index < 0 && m_hWnd)
    index = GetNextItem(-1, LVNI_FOCUSED);
  if (index < 0)
    return false;
  const std::string text = static_cast<const char*>(GetItemText(index, 0));
  if (mVariesAllowed)
    mVariesSelected = qorUiSameText(text, qorUiVariesText());
  if (mNoneAllowed)
    mNoneSelected = qorUiSameText(text, qorUiNoneText());
  // Compared before mSelection is overwritten. After selectAt(2), a pick of row 4 reads as
  // changed; reading again without a new pick reads as unchanged.
  mChanged = index != mSelection;
  mSelection = index;
  mSelectedText = text;
  return true;
}

bool QorUiCtrlListObject::isChanged() const
{
  return !(mVariesAllowed && mVariesSelected) && mChanged;
}

// An id the table does not know skips the loop by a row count of 0. The null id has data 0 and so
// finds the first marker entry.
int QorUiCtrlListObject::findObject(KyDbObjectId id) const
{
  const DWORD_PTR data = mIds.find(id);
  const int n = m_hWnd && data != QorUiObjectIdTable::kUnknown ? GetItemCount() : 0;
  for (int i = 0; i < n; ++i)
    if (GetItemData(i) == data)
      return i;
  return -1;
}

// The null id is returned for an index out of range and for a marker entry alike.
KyDbObjectId QorUiCtrlListObject::getObjectAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetItemCount())
    return KyDbObjectId();
  return mIds.idOf(GetItemData(index));
}

int QorUiCtrlListObject::selectObject(KyDbObjectId id)
{
  return selectAt(findObject(id));
}

int QorUiCtrlListObject::selectNone()
{
  return selectAt(m_hWnd ? qorFindListItem(*this, qorUiNoneText().c_str(), -1) : -1);
}

int QorUiCtrlListObject::selectVaries()
{
  return selectAt(m_hWnd ? qorFindListItem(*this, qorUiVariesText().c_str(), -1) : -1);
}

// The tree.

void QorUiTreeCtrlObject::initImages()
{
  if (mImagesSetUp || !m_hWnd)
    return;
  SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL,
              reinterpret_cast<LPARAM>(QorImageListObject::instance().imageList()));
  mImagesSetUp = true;
}

int QorUiTreeCtrlObject::classImage(const KyRxClass* cls) const
{
  return imageOf(cls);
}

HIMAGELIST QorUiTreeCtrlObject::classImageList() const
{
  return QorImageListObject::instance().imageList();
}

// Walks the top level only, where the data is a class pointer rather than an id number.
HTREEITEM QorUiTreeCtrlObject::findClassNode(const KyRxClass* cls) const
{
  for (HTREEITEM node = GetRootItem(); node; node = GetNextSiblingItem(node))
    if (GetItemData(node) == reinterpret_cast<DWORD_PTR>(cls))
      return node;
  return nullptr;
}

HTREEITEM QorUiTreeCtrlObject::addClassNode(const KyRxClass* cls, const std::string& text)
{
  if (!cls)
    return nullptr;
  if (HTREEITEM existing = findClassNode(cls))
    return existing;
  TVINSERTSTRUCT insert;
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  // Held in a local because the insert structure points into it until InsertItem returns.
  const std::string shown = text.empty() ? cls->name() : text;
  insert.item.pszText = const_cast<char*>(shown.c_str());
  insert.item.iImage = 0;
  insert.item.iSelectedImage = 1;
  insert.item.lParam = reinterpret_cast<LPARAM>(cls);
  return InsertItem(&insert);
}

HTREEITEM QorUiTreeCtrlObject::addObjectNode(const std::string& name, int image, KyDbObjectId id,
                                             HTREEITEM parent)
{
  TVINSERTSTRUCT insert;
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(name.c_str());
  // The same image for both states, so selecting an object does not change its picture.
  insert.item.iImage = insert.item.iSelectedImage = image;
  insert.item.lParam = static_cast<LPARAM>(mIds.dataOf(id));
  return InsertItem(&insert);
}

// Adds without clearing: a second call for the same class reuses its node and appends the objects
// again. A null class adds nothing.
void QorUiTreeCtrlObject::fill(const QorStrObjIdList& list, const KyRxClass* cls,
                               const std::string& classText)
{
  if (!m_hWnd)
    return;
  initImages();
  HTREEITEM node = addClassNode(cls, classText);
  if (!node)
    return;
  const int image = classImage(cls);
  for (QorStrObjIdListIterator it(list); !it.done(); it.next()) {
    QorRmCString name;
    KyDbObjectId id;
    it.getCurrent(name, id);
    addObjectNode(name.c_str(), image, id, node);
  }
}

// Each node is tested before its children, and its children before its next sibling, so the first
// match in display order wins.
HTREEITEM QorUiTreeCtrlObject::findFrom(HTREEITEM node, DWORD_PTR data) const
{
  for (; node; node = GetNextSiblingItem(node)) {
    if (GetItemData(node) == data)
      return node;
    if (HTREEITEM below = findFrom(GetChildItem(node), data))
      return below;
  }
  return nullptr;
}

HTREEITEM QorUiTreeCtrlObject::findObjectNode(KyDbObjectId id) const
{
  const DWORD_PTR data = mIds.find(id);
  return m_hWnd && data != QorUiObjectIdTable::kUnknown ? findFrom(GetRootItem(), data) : nullptr;
}

// The tree must keep to two levels. The parent's data is read as a class pointer, which holds only
// when objects hang directly below a class node.
const KyRxClass* QorUiTreeCtrlObject::classOfNode(HTREEITEM node) const
{
  if (!node)
    return nullptr;
  HTREEITEM parent = GetParentItem(node);
  return reinterpret_cast<const KyRxClass*>(GetItemData(parent ? parent : node));
}

const KyRxClass* QorUiTreeCtrlObject::classOfObject(KyDbObjectId id) const
{
  return classOfNode(findObjectNode(id));
}

KyDbObjectId QorUiTreeCtrlObject::objectIdOfNode(HTREEITEM node) const
{
  // The extra test for null is needed because isObjectNode answers true for a null node.
  return isObjectNode(node) && node ? mIds.idOf(GetItemData(node)) : KyDbObjectId();
}

bool QorUiTreeCtrlObject::getNodeInfo(HTREEITEM node, KyDbObjectId& id, int& image) const
{
  if (!node || isClassNode(node))
    return false;
  id = objectIdOfNode(node);
  // The image is worked out from the class above the node, not read from the node itself.
  image = classImage(classOfNode(node));
  return true;
}

HTREEITEM QorUiTreeCtrlObject::selectObject(KyDbObjectId id)
{
  HTREEITEM node = findObjectNode(id);
  return node && SelectItem(node) ? node : nullptr;
}

bool QorUiTreeCtrlObject::readSelection()
{
  HTREEITEM node = m_hWnd ? GetSelectedItem() : nullptr;
  if (!node)
    return false;
  mSelectedText = static_cast<const char*>(GetItemText(node));
  return true;
}

// Data exchange.

namespace {

// Loading and saving share this path. DDX_Control attaches the window first, since initImages and
// readSelection depend on it. Loading stops after the images.
template <class Control> void exchange(CDataExchange* dx, int id, Control& control)
{
  DDX_Control(dx, id, control);
  if (!control.m_hWnd)
    return;
  if (!dx->m_bSaveAndValidate) {
    control.initImages();
    return;
  }
  // Names the control before a possible Fail, so that the focus can return to it. A disabled
  // control is not read and cannot fail the exchange.
  dx->PrepareCtrl(id);
  if (control.IsWindowEnabled() && !control.readSelection())
    dx->Fail();
}

} // namespace

void qorDdxListObject(CDataExchange* dx, int id, QorUiCtrlListObject& list)
{
  exchange(dx, id, list);
}

void qorDdxTreeCtrlObject(CDataExchange* dx, int id, QorUiTreeCtrlObject& tree)
{
  exchange(dx, id, tree);
}
