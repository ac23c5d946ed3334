// QorToolDropMgr.h - what is dragged onto a tool on the palette (objects of
// the drawing, a drawing file or a style), remembered until the drag ends.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyComObject.h"
#include "KyDbObjectId.h"
#include "KyWinDataObject.h"

class KyDbDatabase;
class KyRxClass;
class QorToolBase;

/// The panel services own one. States: 0 nothing examined (or a selection
/// of the drawing), 1 a drop from outside, 2 a drawing file, 3 a style.
class QorToolDropMgr {
public:
  enum State : std::int32_t { kNone = 0, kOutsideDrop = 1, kDrawingFile = 2, kStyle = 3 };

  QorToolDropMgr() = default;
  virtual ~QorToolDropMgr();
  QorToolDropMgr(const QorToolDropMgr&) = delete;
  QorToolDropMgr& operator=(const QorToolDropMgr&) = delete;

  /// Whether the drag can specify `tool`: a drawing file of a kind that can
  /// (its first entity), objects whose class a registered tool class makes,
  /// or one style whose kind is for the tool's entity class (a style block
  /// only when it names an open drawing and a registered kind). E_FAIL with
  /// `accepted` 0 when not.
  HRESULT examineDragData(QorToolBase* tool, IDataObject* data, std::int32_t& accepted);
  /// State 2: the first entity of the drawing's model space that opens;
  /// else the entities of the pick-first selection that a registered tool
  /// class makes. False (and a reset) when none is recorded.
  bool collectDroppedEntities(KyDbDatabase* database);
  HRESULT hasDropData(bool& has) const;
  /// Appends the recorded ids; E_FAIL when there are none.
  HRESULT droppedEntityIds(KyDbObjectIdArray& ids) const;
  /// In state 3 with a tool of an entity class: the class, the style name and source.
  HRESULT getDropResult(std::string& name, std::string& source, const KyRxClass*& cls) const;
  HRESULT getDropDescription(std::string& text) const;
  /// Forgets the drag; an outside drop keeps its state and file.
  HRESULT reset();
  HRESULT isDrawingFileDrop(bool& is) const;
  HRESULT setOutsideDrop(bool outside);
  /// In states 1 and 2; E_FAIL when empty.
  HRESULT droppedFile(std::string& file) const;
  HRESULT setDroppedFile(const std::string& file);
  bool flag() const { return mFlag; }
  void setFlag(bool flag) { mFlag = flag; }
  State state() const { return mState; }

private:
  /// The host's drag block: a drawing file read into a new drawing.
  void examineHostDrag(IDataObject* data, std::int32_t& accepted);
  /// A style block: state 3 with its name, description and source.
  bool examineStyleDrag(IDataObject* data);
  /// The tool's entity class; null without tool or class.
  const KyRxClass* toolEntityClass() const;

  QorToolBase* mTool = nullptr;
  std::unique_ptr<KyDbDatabase> mDroppedDrawing;
  CComPtr<IDataObject> mData;
  State mState = kNone;
  KyDbObjectIdArray mEntityIds;
  std::string mDroppedFile;
  std::int32_t mFileKind = -1;
  bool mFlag = false;
  std::string mStyleName;
  std::string mStyleSource;
  std::string mStyleDescription;
};

/// The host's drag block of objects and files, as the drop manager reads it.
struct QorHostDragBlock {
  std::string file;
  bool isFile = false;
  std::int32_t fileKind = 0;
};
/// The block of the host's drag format in `data`; false when there is none.
bool qorReadHostDragBlock(IDataObject* data, QorHostDragBlock& block);
