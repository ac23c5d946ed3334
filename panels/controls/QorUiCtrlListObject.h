// QorUiCtrlListObject.h - picking one drawing object by name: the object
// list, each entry marked with the image of its class, with the marker
// entries "*NONE*" and "*VARIES*"; and the object tree with a node per
// class and the objects below. Both keep each object's id as the entry's
// data and take their images from the shared class-image list.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"

class CDataExchange;
class KyRxClass;
class QorStrObjIdList;

/// Ids are wider than an entry's data: the data numbers the entries of a
/// table beside the items, 0 standing for the null id.
class QorUiObjectIdTable {
public:
  DWORD_PTR dataOf(KyDbObjectId id);
  KyDbObjectId idOf(DWORD_PTR data) const;
  /// 0 for the null id, -1 (as data) for an id never given out.
  DWORD_PTR find(KyDbObjectId id) const;
  static constexpr DWORD_PTR kUnknown = static_cast<DWORD_PTR>(-1);

private:
  std::vector<KyDbObjectId> mIds;
  std::map<KyDbObjectId, std::size_t> mIndex;
};

class QorUiCtrlListObject : public CListCtrl {
public:
  QorUiCtrlListObject() = default;
  explicit QorUiCtrlListObject(const KyRxClass* cls) : mClass(cls) {}

  /// Once: the class-image list becomes the list's small images.
  void initImages();
  /// The image of the class, 9 without one; stored when there is a class.
  int updateClassImage();
  void setClass(const KyRxClass* cls);
  /// Appends an entry (image -1: none); -1 without a window.
  int insertObject(const std::string& name, int image, KyDbObjectId id, bool select);
  int insertObject(const std::string& name, KyDbObjectId id, bool select)
  {
    return insertObject(name, mClassImage, id, select);
  }
  int addMarkerItem(bool allowed, const std::string& marker, bool select);
  int addNoneItem(bool select);
  int addVariesItem(bool select);
  /// Deletes every entry and lists the names in order; an empty list keeps the selection member.
  void fill(const QorStrObjIdList& list, int index);
  /// The selected entry (else the focused one) read as the user left it; false without one.
  bool readSelection();
  /// False while the varies entry is allowed and read.
  bool isChanged() const;
  int findObject(KyDbObjectId id) const;
  KyDbObjectId getObjectAt(int index) const;
  int selectObject(KyDbObjectId id);
  int selectNone();
  int selectVaries();

  void allowNone(bool allowed) { mNoneAllowed = allowed; }
  void allowVaries(bool allowed) { mVariesAllowed = allowed; }
  bool isNoneSelected() const { return mNoneSelected; }
  bool isVariesSelected() const { return mVariesSelected; }
  int selection() const { return mSelection; }
  const std::string& selectedText() const { return mSelectedText; }
  int classImage() const { return mClassImage; }

private:
  int selectAt(int index);
  const KyRxClass* mClass = nullptr;
  int mClassImage = -1;
  bool mImagesSetUp = false;
  bool mVariesAllowed = false;
  bool mVariesSelected = false;
  bool mNoneAllowed = false;
  bool mNoneSelected = false;
  bool mChanged = false;
  int mSelection = -1;
  std::string mSelectedText;
  QorUiObjectIdTable mIds;
};

class QorUiTreeCtrlObject : public CTreeCtrl {
public:
  void initImages();
  int classImage(const KyRxClass* cls) const;
  HIMAGELIST classImageList() const;
  HTREEITEM findClassNode(const KyRxClass* cls) const;
  /// An existing node of the class is answered as it is; null for no class.
  HTREEITEM addClassNode(const KyRxClass* cls, const std::string& text);
  HTREEITEM addObjectNode(const std::string& name, int image, KyDbObjectId id, HTREEITEM parent);
  /// The objects below the class's node, after those it holds already.
  void fill(const QorStrObjIdList& list, const KyRxClass* cls, const std::string& classText);
  /// Depth first from the first top-level node; class nodes are compared too.
  HTREEITEM findObjectNode(KyDbObjectId id) const;
  const KyRxClass* classOfNode(HTREEITEM node) const;
  const KyRxClass* classOfObject(KyDbObjectId id) const;
  bool isClassNode(HTREEITEM node) const { return node && !GetParentItem(node); }
  bool isObjectNode(HTREEITEM node) const { return !isClassNode(node); }
  KyDbObjectId objectIdOfNode(HTREEITEM node) const;
  /// False for a class node (the image untouched).
  bool getNodeInfo(HTREEITEM node, KyDbObjectId& id, int& image) const;
  HTREEITEM selectObject(KyDbObjectId id);
  bool readSelection();
  const std::string& selectedText() const { return mSelectedText; }

private:
  HTREEITEM findFrom(HTREEITEM node, DWORD_PTR data) const;
  bool mImagesSetUp = false;
  std::string mSelectedText;
  QorUiObjectIdTable mIds;
};

void qorDdxListObject(CDataExchange* dx, int id, QorUiCtrlListObject& list);
void qorDdxTreeCtrlObject(CDataExchange* dx, int id, QorUiTreeCtrlObject& tree);
