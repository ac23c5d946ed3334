// QorToolDropMgr.cpp - drags of objects, drawing files and styles examined
// for a tool.
#include "QorToolDropMgr.h"

#include <cctype>
#include <filesystem>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinRegistry.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorSymbolTables.h"
#include "QorToolBase.h"

namespace {

/// Host kinds 2 to 11 are drawings a tool can be made from.
bool isToolDrawingKind(std::int32_t kind)
{
  // Both ends count: kinds 2 and 11 pass, 1 and 12 do not. examineHostDrag turns a file of another
  // kind away even when it reads well.
  return kind >= 2 && kind <= 11;
}

/// The class names of the registered tool classes ("Tools", each sub-key's
/// "ClassName"), in the key's order.
std::vector<std::string> registeredToolClassNames()
{
  std::vector<std::string> names;
  QorPanelsApp* app = qorPanelsApp();
  QorRegistryInfo* info = app ? app->generalRegistryInfo() : nullptr;
  // Without app, registry info or key the list is empty, and then collectDroppedEntities accepts
  // no selected object.
  HKEY tools = info ? info->openKeyForRead("Tools") : nullptr;
  if (!tools)
    return names;
  char subKey[256];
  for (DWORD i = 0;; ++i) {
    // The size goes in by address, so it is set back to the full buffer before each call; a short
    // name would otherwise shrink the room for the next one.
    DWORD size = sizeof subKey;
    if (kyRegEnumKey(tools, i, subKey, &size) != ERROR_SUCCESS)
      break;
    // An empty class name is kept in the list here, and aToolClassMakes passes over it.
    names.push_back(info->getString(std::string("Tools\\") + subKey, "ClassName", "", false));
  }
  kyRegCloseKey(tools);
  return names;
}

/// Whether a registered tool class makes entities of exactly this class.
bool aToolClassMakes(const KyRxClass* entityClass, const std::vector<std::string>& toolClassNames)
{
  for (const std::string& name : toolClassNames) {
    const KyRxClass* toolClass = name.empty() ? nullptr : kyrxFindClass(name);
    // What a tool makes is known only to an instance, so one is created for each name and
    // destroyed at the end of its turn. `tool` only borrows it.
    std::unique_ptr<KyRxObject> made(toolClass ? toolClass->create() : nullptr);
    QorToolBase* tool = QorToolBase::cast(made.get());
    const KyRxClass* makes = nullptr;
    // The classes must be identical: a tool that makes a base class of the entity does not count.
    // Classes outside QorDbEntity are ruled out even when they match.
    if (tool && tool->entityClass(makes) && makes == entityClass &&
        makes->isDerivedFrom(QorDbEntity::desc()))
      return true;
  }
  return false;
}

/// The description of the named style of the kind in the drawing; empty
/// when the style is not found.
std::string styleDescription(KyDbDatabase* database, const QorStyleRegisterData& kind,
                             const std::string& name)
{
  QorDict styles(kind.dictionaryName().c_str(), kind.recordClass(), nullptr, false, database);
  KyDbObjectId id;
  if (!styles.isValid(true) || styles.getAt(name.c_str(), id) != Kymo::eOk)
    return {};
  QorDbDictRecord* record = nullptr;
  if (qorOpenDictRecord(record, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  // The text is copied while the record is open. The record comes as a plain pointer, so each path
  // after a successful open has to reach close().
  std::string text = record->recordImp() ? record->recordImp()->description() : std::string();
  record->close();
  return text;
}

bool endsWithAnyCase(const std::string& text, const std::string& end)
{
  // This keeps the unsigned subtraction below from wrapping when the text is the shorter one.
  if (text.size() < end.size())
    return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
      return false;
  return true;
}

/// The drawing file the style can be read from again; empty for an
/// untitled drawing or one whose file does not read. An automatic-save
/// file stands for the current document's own file.
std::string styleSource(KyDbDatabase* database)
{
  std::string file;
  if (database->getFilename(file) != Kymo::eOk || file.empty())
    return {};
  if (endsWithAnyCase(file, ".sv$")) {
    KyApDocument* current = kyDocManagerPtr()->curDocument();
    if (current && current->database())
      current->database()->getFilename(file);
  }
  std::error_code error;
  // With the error code, a path that can't be made absolute gives an empty result instead of an
  // exception.
  const std::string full = std::filesystem::absolute(file, error).string();
  KyDbDatabase check(false);
  // The file is really read into a scratch drawing, which costs a full load, so that a recorded
  // source is one that could be opened at this moment.
  return !error && check.readDrawingFile(full) == Kymo::eOk ? full : std::string();
}

} // namespace

bool qorReadHostDragBlock(IDataObject* data, QorHostDragBlock& block)
{
  if (!data)
    return false;
  // A file is looked for before objects. For objects the block stays empty and only the true
  // result counts; collectDroppedEntities asks the data for the ids again.
  if (std::string file = kytcDraggedFile(data); !file.empty()) {
    block = {file, true, kytcFileKind(file)};
    return true;
  }
  std::vector<KyDbObjectId> ids;
  if (kytcDraggedObjects(data, ids)) {
    block = {};
    return true;
  }
  return false;
}

QorToolDropMgr::~QorToolDropMgr()
{
  reset();
}

const KyRxClass* QorToolDropMgr::toolEntityClass() const
{
  const KyRxClass* cls = nullptr;
  return mTool && mTool->entityClass(cls) ? cls : nullptr;
}

HRESULT QorToolDropMgr::examineDragData(QorToolBase* tool, IDataObject* data,
                                        std::int32_t& accepted)
{
  mTool = tool;
  accepted = 1;
  if (mState == kOutsideDrop)
    return S_OK;
  // Entities or a drawing already held mean this drag was examined before, so the file is not read
  // again. Null data is accepted too, with nothing recorded.
  if (!mEntityIds.empty() || mDroppedDrawing || !data)
    return S_OK;
  // This must be set before examineHostDrag, because collectDroppedEntities reads the dragged
  // objects from mData.
  mData = data;
  accepted = 0;
  examineHostDrag(data, accepted);
  if (mState == kNone && !accepted && examineStyleDrag(data))
    accepted = 1;
  if (accepted)
    return S_OK;
  accepted = 0;
  return E_FAIL;
}

void QorToolDropMgr::examineHostDrag(IDataObject* data, std::int32_t& accepted)
{
  QorHostDragBlock block;
  if (!qorReadHostDragBlock(data, block))
    return;
  if (block.isFile && !block.file.empty()) {
    // The drawing is a member because the ids collected from it are used after this call; it has
    // to live as long as they do.
    mDroppedDrawing = std::make_unique<KyDbDatabase>(false);
    // A file that can't be read leaves the selection to be examined.
    if (mDroppedDrawing->readDrawingFile(block.file) == Kymo::eOk &&
        isToolDrawingKind(block.fileKind)) {
      mState = kDrawingFile;
      mDroppedFile = block.file;
      mFileKind = block.fileKind;
    }
  }
  accepted =
      collectDroppedEntities(mState == kDrawingFile ? mDroppedDrawing.get()
                                                    : hostApplicationServices()->workingDatabase())
          ? 1
          : 0;
}

bool QorToolDropMgr::examineStyleDrag(IDataObject* data)
{
  const std::vector<BYTE> block = kyWinDataBytes(data, QorStyleDropData::clipboardFormat());
  QorStyleDropData styles;
  // A block with two or more styles is refused, since a tool takes one style.
  if (block.empty() || !styles.fromBlock(block) || styles.count() != 1)
    return false;
  const QorStyleDropDataItem& item = styles.itemAt(0);
  // The block's addresses are used only once they name an open drawing and
  // a registered kind of this very module: a block of another process, or
  // one forged, names neither.
  KyDbDatabase* database = item.openDatabase();
  const QorStyleRegisterData* kind = item.registeredStyleKind();
  if (!database || !kind || item.name().empty() ||
      item.moduleInstance() != QorStyleDropData::currentModuleInstance())
    return false;
  const KyRxClass* wanted = toolEntityClass();
  // The match is exact: a style for a base class of the tool's entity is refused.
  if (!wanted || kind->referenceClass() != wanted)
    return false;
  // Members change only after every check has passed, so a refused block leaves the manager as it
  // was.
  mState = kStyle;
  mStyleName = item.name();
  mStyleDescription = styleDescription(database, *kind, item.name());
  mStyleSource = styleSource(database);
  return true;
}

bool QorToolDropMgr::collectDroppedEntities(KyDbDatabase* database)
{
  if (mState == kDrawingFile) {
    KyDbOpenGuard<KyDbBlockTableRecord> space = qorOpenModelSpace(KyDbOpenMode::eForRead, database);
    if (space) {
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
        if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity) {
          // One entity is enough to specify a tool. Those that don't open are skipped, so this may
          // be the second or third of the model space.
          mEntityIds.push_back(it.objectId());
          break;
        }
      }
    }
  } else {
    // The objects the host drags are its pick-first selection; a drag that
    // names its objects gives them directly.
    std::vector<KyDbObjectId> ids;
    if (!mData || !kytcDraggedObjects(mData, ids))
      kyedGetCurrentSelectionSet(ids);
    // The registry is read once here and not for each selected object.
    const std::vector<std::string> toolClasses = registeredToolClassNames();
    for (KyDbObjectId id : ids)
      if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
          entity && aToolClassMakes(entity->isA(), toolClasses))
        mEntityIds.push_back(id);
  }
  if (mEntityIds.empty()) {
    // The reset also frees the dropped drawing and forgets the tool, so a refused drag leaves no
    // half-filled state.
    reset();
    return false;
  }
  return true;
}

HRESULT QorToolDropMgr::hasDropData(bool& has) const
{
  // A dropped file counts through its entity id. An outside drop counts at once, even before its
  // file is set.
  has = mState == kOutsideDrop || mState == kStyle || !mEntityIds.empty();
  return S_OK;
}

HRESULT QorToolDropMgr::droppedEntityIds(KyDbObjectIdArray& ids) const
{
  // On failure `ids` is left alone; on success earlier content stays in front.
  if (mEntityIds.empty())
    return E_FAIL;
  ids.insert(ids.end(), mEntityIds.begin(), mEntityIds.end());
  return S_OK;
}

HRESULT QorToolDropMgr::getDropResult(std::string& name, std::string& source,
                                      const KyRxClass*& cls) const
{
  name.clear();
  source.clear();
  // The style strings outlive a reset, so the state is what keeps those of an earlier drag from
  // being handed out. The class comes from the tool of the last examination.
  cls = mState == kStyle ? toolEntityClass() : nullptr;
  if (!cls)
    return E_FAIL;
  name = mStyleName;
  source = mStyleSource;
  return S_OK;
}

HRESULT QorToolDropMgr::getDropDescription(std::string& text) const
{
  text.clear();
  if (mState != kStyle || !toolEntityClass())
    return E_FAIL;
  text = mStyleDescription;
  return S_OK;
}

HRESULT QorToolDropMgr::reset()
{
  // The ids may point into this drawing, so they are cleared right after it and must not be used
  // in between.
  mDroppedDrawing.reset();
  mEntityIds.clear();
  mData.Release();
  mTool = nullptr;
  // An outside drop is set through setOutsideDrop and setDroppedFile, not by examining, so a reset
  // between examinations must not lose it.
  if (mState != kOutsideDrop) {
    mFileKind = -1;
    mState = kNone;
    mDroppedFile.clear();
  }
  mFlag = false;
  return S_OK;
}

HRESULT QorToolDropMgr::isDrawingFileDrop(bool& is) const
{
  is = mState == kDrawingFile;
  return S_OK;
}

HRESULT QorToolDropMgr::setOutsideDrop(bool outside)
{
  mState = outside ? kOutsideDrop : kNone;
  return S_OK;
}

HRESULT QorToolDropMgr::droppedFile(std::string& file) const
{
  file.clear();
  // A path left from an earlier drop stays stored but is not given out in the other states.
  if (mState == kOutsideDrop || mState == kDrawingFile)
    file = mDroppedFile;
  return file.empty() ? E_FAIL : S_OK;
}

HRESULT QorToolDropMgr::setDroppedFile(const std::string& file)
{
  // The state does not change here: the path can be read back only once setOutsideDrop(true) was
  // called or a drawing file was examined.
  mDroppedFile = file;
  return S_OK;
}
