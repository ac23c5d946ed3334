// KyDbDatabase.h - a drawing: the objects it owns by handle, its standard
// tables and dictionaries, header settings, native file, transactions and undo.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbIdMapping.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

class KyDbObject;
class KyDbAuditInfo;
class KyGeMatrix3d;
class KyDbTransactionManager;
class KyDbUndoController;
struct KyDbContents;
struct KyDbAccess;

/// The native format version this host writes; newer files are refused.
/// Version 2 keeps the records of other programs' DXF files kept as they stood;
/// version 3 the current elevations of model and paper space; version 4 the
/// block of each dimension's graphics; version 5 how attributes show; version
/// 6 the points of radial, diametric, ordinate and two-line angular dimensions;
/// version 7 whether areas draw filled; version 8 the text style of multi-line text;
/// version 9 packs each record's values to their significant bytes and drops the object map;
/// version 10 the persistent reactors of each object; version 11 the
/// perspective, clipping, twist and lens of views and viewports; version 12
/// the drawing limits and the decimal places of new dimensions; version 13
/// the tick size and arrowhead block of dimension styles; version 14 the text
/// movement of dimension styles; version 15 their line, extension line and
/// text colours and their separate arrowheads.
constexpr int kydbQdfFormatVersion = 15;
/// The drawing version both filers write and read for; older ones file some groups the old way.
constexpr int kydbDrawingVersion = 25;

/// Transient watcher of a database. Every notification does nothing by default.
class KyDbDatabaseReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbDatabaseReactor)
  virtual void objectAppended(const KyDbDatabase*, const KyDbObject*) {}
  virtual void objectUnAppended(const KyDbDatabase*, const KyDbObject*) {}
  virtual void objectReAppended(const KyDbDatabase*, const KyDbObject*) {}
  virtual void objectOpenedForModify(const KyDbDatabase*, const KyDbObject*) {}
  virtual void objectModified(const KyDbDatabase*, const KyDbObject*) {}
  virtual void objectErased(const KyDbDatabase*, const KyDbObject*, bool) {}
};

/// A drawing. Owns every object added to it; ids of it stay safe after it is gone.
class KyDbDatabase : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbDatabase)

  /// With `buildDefaultDrawing` a new drawing: the nine symbol tables with their
  /// standard records, the named-objects dictionary, and default header settings.
  explicit KyDbDatabase(bool buildDefaultDrawing = true);
  ~KyDbDatabase() override;
  KyDbDatabase(const KyDbDatabase&) = delete;
  KyDbDatabase& operator=(const KyDbDatabase&) = delete;

  /// The number that the ids of this database carry; changes when a file is read.
  std::uint32_t serial() const;
  /// The live database of an id serial, or null.
  static KyDbDatabase* fromSerial(std::uint32_t serial);

  /// Takes the object, gives it the next handle and the owner. eInvalidInput for
  /// a null object; eWrongDatabase for an owner of another database.
  Kymo::ErrorStatus addObject(std::unique_ptr<KyDbObject> object, KyDbObjectId& id,
                              KyDbObjectId owner = {});
  /// The id of the object with the handle; eHandleLookupFailed when there is none.
  Kymo::ErrorStatus getKyDbObjectId(KyDbObjectId& id, KyDbHandle handle) const;
  /// The next handle to be given out.
  KyDbHandle handseed() const;

  KyDbObjectId blockTableId() const;
  KyDbObjectId layerTableId() const;
  KyDbObjectId linetypeTableId() const;
  KyDbObjectId textStyleTableId() const;
  KyDbObjectId dimStyleTableId() const;
  KyDbObjectId regAppTableId() const;
  KyDbObjectId UCSTableId() const;
  KyDbObjectId viewTableId() const;
  KyDbObjectId viewportTableId() const;
  KyDbObjectId namedObjectsDictionaryId() const;
  KyDbObjectId plotStyleNameDictionaryId() const;
  KyDbObjectId modelSpaceId() const;
  KyDbObjectId paperSpaceId() const;
  /// Model space while TILEMODE is 1, else paper space.
  KyDbObjectId currentSpaceId() const;
  KyDbObjectId layerZero() const;
  KyDbObjectId byLayerLinetype() const;
  KyDbObjectId byBlockLinetype() const;
  KyDbObjectId continuousLinetype() const;
  /// The sheet's own viewport: the first viewport of paper space; null without one.
  KyDbObjectId paperSpaceVportId() const;
  /// Loads a linetype by name (any case) from a linetype definition file (.lin
  /// text). A relative name is looked for as given, then among the host's
  /// linetype resources. eFileNotFound for no such file, eCantOpenFile when it
  /// can't be read, eKeyNotFound when it doesn't define the name, eDuplicateKey
  /// when the drawing has the linetype already, eInvalidInput for a damaged
  /// definition (`lastFileMessage` names its line).
  Kymo::ErrorStatus loadLineTypeFile(const std::string& lineTypeName, const std::string& fileName);
  /// True while a graphics system keeps a model of this drawing (it then
  /// redraws what changed in blocks itself); the graphics system sets it.
  bool hasGraphicsSystemModel() const;
  void setGraphicsSystemModel(bool present);

  // Header settings. Setters refuse values out of their range with eInvalidInput.
  KyDbObjectId clayer() const;
  Kymo::ErrorStatus setClayer(KyDbObjectId layer);
  KyDbObjectId celtype() const;
  Kymo::ErrorStatus setCeltype(KyDbObjectId linetype);
  KyDbObjectId textstyle() const;
  Kymo::ErrorStatus setTextstyle(KyDbObjectId style);
  KyDbObjectId dimstyle() const;
  Kymo::ErrorStatus setDimstyle(KyDbObjectId style);
  KyCmColor cecolor() const;
  void setCecolor(const KyCmColor& color);
  int celweight() const;
  Kymo::ErrorStatus setCelweight(int weight);
  double celtscale() const;
  Kymo::ErrorStatus setCeltscale(double scale);
  double ltscale() const;
  Kymo::ErrorStatus setLtscale(double scale);
  bool tilemode() const;
  void setTilemode(bool model);
  /// The preview image kept in the native file (PNG bytes); empty for none.
  const std::string& thumbnail() const;
  void setThumbnail(std::string png);
  /// Whether saving keeps the thumbnail the drawing has, not letting the
  /// host make a new one (a setting of the session, not of the file).
  bool retainOriginalThumbnail() const;
  void setRetainOriginalThumbnail(bool retain);
  /// 0 imperial, 1 metric.
  int measurement() const;
  Kymo::ErrorStatus setMeasurement(int value);
  KyGePoint3d insbase() const;
  void setInsbase(const KyGePoint3d& base);
  /// 0..20 (0 unitless, 1 inches, 2 feet, 4 millimetres, 5 centimetres, 6 metres, 14 decimetres).
  int insunits() const;
  Kymo::ErrorStatus setInsunits(int units);
  /// 1 scientific .. 5 fractional.
  int lunits() const;
  Kymo::ErrorStatus setLunits(int units);
  /// 0..8 decimal places.
  int luprec() const;
  Kymo::ErrorStatus setLuprec(int precision);
  /// 0 degrees .. 4 surveyor's.
  int aunits() const;
  Kymo::ErrorStatus setAunits(int units);
  int auprec() const;
  Kymo::ErrorStatus setAuprec(int precision);
  double dimscale() const;
  Kymo::ErrorStatus setDimscale(double scale);
  /// Heights of new objects above the user XY plane, in the model and on sheets.
  double elevation() const;
  Kymo::ErrorStatus setElevation(double elevation);
  double pelevation() const;
  Kymo::ErrorStatus setPelevation(double elevation);
  int pdmode() const;
  Kymo::ErrorStatus setPdmode(int mode);
  /// How attributes show: 0 none, 1 the visible ones, 2 all.
  int attmode() const;
  Kymo::ErrorStatus setAttmode(int mode);
  /// Whether filled areas draw filled: 0 outlines only, 1 filled.
  int fillmode() const;
  Kymo::ErrorStatus setFillmode(int mode);
  double pdsize() const;
  Kymo::ErrorStatus setPdsize(double size);
  /// 0..2047.
  int isolines() const;
  Kymo::ErrorStatus setIsolines(int lines);
  /// 0.01..10.
  double facetres() const;
  Kymo::ErrorStatus setFacetres(double resolution);
  /// The drawing limits, lower left and upper right (z is 0).
  KyGePoint3d limmin() const;
  KyGePoint3d limmax() const;
  Kymo::ErrorStatus setLimmin(const KyGePoint3d& corner);
  Kymo::ErrorStatus setLimmax(const KyGePoint3d& corner);
  /// 0..8 decimal places of new dimensions.
  int dimdec() const;
  Kymo::ErrorStatus setDimdec(int decimals);
  bool dispSilh() const;
  void setDispSilh(bool on);
  /// Symbol names of up to 255 characters when true, else 31.
  bool extnames() const;
  void setExtnames(bool extended);
  /// True when plot styles are colour-dependent (no plot-style names).
  bool plotStyleMode() const;
  void setPlotStyleMode(bool colorDependent);
  KyGePoint3d ucsorg() const;
  KyGeVector3d ucsxdir() const;
  KyGeVector3d ucsydir() const;
  /// Axes must be unit length and perpendicular (eInvalidInput otherwise).
  Kymo::ErrorStatus setUcs(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                           const KyGeVector3d& yAxis);

  /// Replaces the drawing by the file's. A file that can't be read, is damaged or
  /// newer leaves the drawing as it was: eFileNotFound/eCantOpenFile, eInvalidInput
  /// (damaged), eNotApplicable (newer format); `lastFileMessage` says why.
  Kymo::ErrorStatus readQdfFile(const std::string& fileName);
  /// Replaces the drawing by a DXF file's, under the rules of `readQdfFile`; the
  /// message of a damaged file names its line.
  Kymo::ErrorStatus readDxfFile(const std::string& fileName);
  /// Writes the drawing as ASCII DXF (through a temporary file, like `saveAs`).
  Kymo::ErrorStatus dxfOut(const std::string& fileName);
  /// Reads a drawing file by its extension (".qdf" or ".dxf", any case); other
  /// kinds are refused with eNotApplicable and a message.
  Kymo::ErrorStatus readDrawingFile(const std::string& fileName);
  /// Reads the file, then tells applications of a partial open: unless one of
  /// them calls `disablePartialOpen`, only the model-space entities on the
  /// named layers stay (the others are erased), and the drawing is not saved
  /// over its file, which still holds them. Layers it lacks are ignored.
  Kymo::ErrorStatus readDrawingFilePartially(const std::string& fileName,
                                             const std::vector<std::string>& layers);
  /// True after a partial open that no application refused.
  bool isPartiallyOpen() const { return mPartiallyOpen; }
  /// Writes the drawing to a temporary file beside it, then renames it into place;
  /// the extension picks the format (".qdf" or ".dxf", any case; others are
  /// refused with eNotApplicable and a message). A drawing open for editing
  /// refuses a file another session edits (eLockRefused) and its own file when
  /// that changed on disk since it was read or saved (eNotApplicable), unless
  /// `overwriteChanged`; it then holds the lock of the file it saved.
  Kymo::ErrorStatus saveAs(const std::string& fileName, bool overwriteChanged);
  Kymo::ErrorStatus saveAs(const std::string& fileName) { return saveAs(fileName, false); }
  /// Marks the drawing open for editing: its file is locked against other
  /// sessions and the temporaries killed saves left beside it go. eLockRefused
  /// (with a message) when another session edits it: it may only be saved elsewhere.
  Kymo::ErrorStatus lockForEditing();
  /// True when a drawing open for editing finds its file changed on disk by
  /// another writer since it was read or saved.
  bool fileChangedOnDisk() const;
  /// Saves under the current file name (eNotApplicable without one).
  Kymo::ErrorStatus save();
  /// eNotApplicable when the drawing has no file yet.
  Kymo::ErrorStatus getFilename(std::string& fileName) const;
  const std::string& lastFileMessage() const;

  // Cloning between drawings. The clone events of "KyRxEvent" come in the host's
  // order; a failure aborts the clone, erases what it made and answers its status.

  /// Copies objects of this drawing (all of one owner) into `owner`, an object of
  /// this drawing, with what they own; references among them are translated.
  Kymo::ErrorStatus deepCloneObjects(const KyDbObjectIdArray& ids, KyDbObjectId owner,
                                     KyDbIdMapping& idMap);
  /// Copies objects of another drawing into `owner` of this one, with what they
  /// own and what they point at (hard pointers): layers, linetypes, blocks,
  /// dictionary entries. Records of names this drawing holds follow the policy.
  Kymo::ErrorStatus wblockCloneObjects(const KyDbObjectIdArray& ids, KyDbObjectId owner,
                                       KyDbIdMapping& idMap,
                                       KyDb::DuplicateRecordCloning policy = KyDb::kDrcIgnore);
  /// Inserts the model space of another drawing as a new block of the name, or
  /// into a layout when the name is "*Model_Space" or "*Paper_Space"; its records
  /// and named dictionaries come along (merged by name under the policy).
  /// eDuplicateKey for a block name in use, eInvalidInput for a bad name.
  Kymo::ErrorStatus insert(KyDbObjectId& blockId, const std::string& blockName,
                           KyDbDatabase* source,
                           KyDb::DuplicateRecordCloning policy = KyDb::kDrcIgnore);
  /// Inserts the model space of another drawing into this model space, transformed.
  Kymo::ErrorStatus insert(const KyGeMatrix3d& xform, KyDbDatabase* source,
                           KyDb::DuplicateRecordCloning policy = KyDb::kDrcIgnore);
  /// Writes the entities (of model space) into a new drawing, the base point as its
  /// insertion base.
  Kymo::ErrorStatus wblock(std::unique_ptr<KyDbDatabase>& output, const KyDbObjectIdArray& ids,
                           const KyGePoint3d& basePoint,
                           KyDb::DuplicateRecordCloning policy = KyDb::kDrcIgnore);
  /// Writes a block's entities as the model space of a new drawing.
  Kymo::ErrorStatus wblock(std::unique_ptr<KyDbDatabase>& output, KyDbObjectId blockId);
  /// Writes the whole drawing (its model space and every record) to a new one.
  Kymo::ErrorStatus wblock(std::unique_ptr<KyDbDatabase>& output);

  // External references: blocks that show another drawing file. Loading copies
  // its model space in, its records as dependent "block|name" records. The
  // host's own changes, the load state among them, are recorded for undo like
  // any other. Each operation is a sub-command of "KyRxEvent": its item events
  // enclose the loads and clones it runs; a failure aborts it.

  /// Attaches and loads the file as a new block; an overlay is not carried into
  /// drawings that reference this one. eDuplicateKey for a name in use; a file
  /// that can't be read leaves the block attached but unresolved (with the
  /// reading status returned). The path is opened only as a regular file.
  Kymo::ErrorStatus attachXref(KyDbObjectId& xrefBlockId, const std::string& path,
                               const std::string& blockName, bool overlay = false);
  /// Loads the files again (unloaded ones too). Dependent records keep their ids
  /// and take the new version's settings; those it no longer has go unless
  /// something points at them. eNotApplicable for a block that is no external
  /// reference.
  Kymo::ErrorStatus reloadXrefs(const KyDbObjectIdArray& xrefBlockIds);
  /// Drops the loaded contents; the blocks stay attached, unloaded.
  Kymo::ErrorStatus unloadXrefs(const KyDbObjectIdArray& xrefBlockIds);
  /// Makes the loaded references ordinary blocks by a bind clone: what they show
  /// is copied in, their dependent records become "block$0$name" (the number
  /// raised until the name is free) or, `insertStyle`, merge into the records of
  /// the plain name. References they carry are bound along ("block$0$inner$0$name"
  /// or the plain name). References to them stay valid. The clone's mapping
  /// also maps each object of the referenced drawing to the copy of what it
  /// loaded as, so that what pointed into that drawing can follow.
  /// eXrefNotLoaded for a reference that isn't loaded.
  Kymo::ErrorStatus bindXrefs(const KyDbObjectIdArray& xrefBlockIds, bool insertStyle = false);
  /// Removes the references with their instances in the layouts and the
  /// dependent records nothing else uses. eDuplicateUsage for a reference that
  /// another block shows (nothing is removed then).
  Kymo::ErrorStatus detachXrefs(const KyDbObjectIdArray& xrefBlockIds);
  /// Points the reference at another file and loads it from there; a file that
  /// can't be read leaves it unresolved (the reading status returned).
  Kymo::ErrorStatus setXrefPath(KyDbObjectId xrefBlockId, const std::string& path);
  /// For a drawing loaded as an external reference: its block in the drawing
  /// that loaded it; null otherwise.
  KyDbObjectId xrefBlockId() const { return mXrefBlockId; }

  // Purge, audit, partial open and the regeneration queue.

  /// Leaves in `ids` only what nothing refers to: an object that another live
  /// object holds by hard pointer, or by hard ownership without being its
  /// owner, stays in use, as does what the header names (current layer, styles,
  /// standard tables and records). Ids must be objects of this drawing that can
  /// be read (else their open status, and `ids` unchanged).
  Kymo::ErrorStatus purge(KyDbObjectIdArray& ids) const;
  /// Audits every object (pass 1, then pass 2), each open for write when the
  /// audit fixes errors and skipped when it can't be opened, then the header's
  /// references: a current layer, linetype or style that is gone is reported
  /// and, when fixing, set back to the standard one. eNullPtr without `info`.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info);
  /// Asks the host to read this drawing whole (from a partial open notice).
  void disablePartialOpen();
  bool isPartialOpenDisabled() const;
  /// Hands out the objects queued for regeneration (`kydbQueueForRegen`) and
  /// empties the queue; objects erased meanwhile are left out.
  KyDbObjectIdArray takeRegenQueue();
  bool isQueuedForRegen(KyDbObjectId id) const;

  KyDbTransactionManager* transactionManager() const;
  KyDbUndoController* undoController() const;

  void addReactor(KyDbDatabaseReactor* reactor);
  void removeReactor(KyDbDatabaseReactor* reactor);

private:
  friend struct KyDbAccess;
  friend Kymo::ErrorStatus kydbQueueForRegen(const KyDbObjectIdArray& ids);
  void buildDefaultDrawing();
  /// Reads an open file of the given size into fresh contents with `read`; the
  /// drawing's own come back when that fails.
  Kymo::ErrorStatus readFile(const std::string& fileName,
                             Kymo::ErrorStatus (*read)(KyDbDatabase&, int fd, std::size_t size,
                                                       std::string& message));
  /// For a drawing open for editing: refuses a file another session edits or
  /// its own file changed by another writer; clears killed saves' temporaries.
  Kymo::ErrorStatus checkOtherWriters(const std::string& fileName, bool overwriteChanged);
  /// The drawing's file is now the one it saved: its stamp, and its lock when editing.
  void tookFile(const std::string& fileName);
  std::unique_ptr<KyDbContents> mContents;
  std::unique_ptr<KyDbTransactionManager> mTransactions;
  std::unique_ptr<KyDbUndoController> mUndo;
  std::string mFileMessage;
  bool mPartialOpenDisabled = false;
  bool mPartiallyOpen = false;
  bool mGraphicsSystemModel = false;
  KyDbObjectId mXrefBlockId;
};

/// The database's extended-names setting (false without a database).
bool kydbGetExtnames(const KyDbDatabase* database);

/// The UCS of the database as a matrix (identity without one).
Kymo::ErrorStatus kydbUcsMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database);

/// The live databases in the order they were constructed (the host's array of
/// active databases); the caller owns the copy.
std::vector<KyDbDatabase*> kydbActiveDatabaseArray();

/// Queues the objects for regeneration: the next drawing pass draws them anew.
/// Nothing is queued when an id is null (eNullObjectId), of no live database
/// (eNoDatabase), unknown (eHandleLookupFailed) or erased (eWasErased).
Kymo::ErrorStatus kydbQueueForRegen(const KyDbObjectIdArray& ids);

/// Registers the host's database classes (idempotent; runs when the library loads).
void kydbInitClasses();
