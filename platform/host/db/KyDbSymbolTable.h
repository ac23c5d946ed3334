// KyDbSymbolTable.h - the nine symbol tables of a drawing and their records
// (blocks, layers, linetypes, text and dimension styles, UCS, views,
// viewports, registered applications). Names compare without regard to case.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObject.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbEntity;

namespace KyDb {
/// The state of an external reference.
enum XrefStatus : int {
  kXrfNotAnXref = 0,
  kXrfResolved = 1,
  kXrfUnloaded = 2,
  kXrfUnreferenced = 3,
  kXrfFileNotFound = 4,
  kXrfUnresolved = 5,
};
} // namespace KyDb

/// True when the names are equal without regard to case.
bool kydbSymbolNamesEqual(std::string_view a, std::string_view b);
/// eOk for a valid symbol name: not empty, at most 255 characters, none of
/// <>/\":;?*|,=` (a '|' is allowed with `pipeAllowed`, for dependent names).
Kymo::ErrorStatus kydbSNValid(std::string_view name, bool pipeAllowed);
/// `name` with every character a symbol name can't hold turned into '_';
/// eInvalidInput, and `repaired` left alone, when no valid name comes of it
/// (empty, blank or over 255 characters).
Kymo::ErrorStatus kydbRepairSymbolName(std::string& repaired, std::string_view name,
                                       bool pipeAllowed);
/// True when the application is in the registered-application table.
bool kydbIsRegAppRegistered(const KyDbDatabase& db, std::string_view app);

/// A named record of a symbol table.
class KyDbSymbolTableRecord : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbSymbolTableRecord)
  const std::string& getName() const { return mName; }
  Kymo::ErrorStatus getName(std::string& name) const;
  /// eInvalidInput for an invalid name, eDuplicateKey when the table holds it.
  Kymo::ErrorStatus setName(const std::string& name);
  /// True for names of an external reference ("xref|name").
  bool isDependent() const { return mName.find('|') != std::string::npos; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Finds its place in the destination's table of its kind (`owner` a database
  /// or that table); a name the table holds follows the mapping's policy.
  Kymo::ErrorStatus wblockClone(KyRxObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                bool isPrimary = true) const override;

protected:
  /// Takes the groups every record may carry after its own marker (the name, as
  /// other programs place it, and the standard flags); false for other groups.
  bool dxfInCommonGroup(const KyDbDxfItem& item);
  /// The flags (group 70) of a record that comes from an external reference:
  /// dependent on it, and resolved.
  std::int16_t dependencyFlags() const { return isDependent() ? 16 | 32 : 0; }

private:
  friend class KyDbSymbolTable;
  friend struct KyDbAccess;
  std::string mName;
};

/// A symbol table: records by name, in the order they were added.
class KyDbSymbolTable : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbSymbolTable)
  /// The record of the name; eKeyNotFound when absent (or erased unless `getErased`).
  Kymo::ErrorStatus getAt(std::string_view name, KyDbObjectId& id, bool getErased = false) const;
  bool has(std::string_view name) const;
  bool has(KyDbObjectId id) const;
  /// Adds a record of the table's kind (eWrongObjectType otherwise); a name "*U"
  /// in the block table gets a unique anonymous name. eDuplicateKey for a name in use.
  Kymo::ErrorStatus add(std::unique_ptr<KyDbSymbolTableRecord> record, KyDbObjectId& id);
  KyDbIdIterator newIterator(bool skipErased = true) const;
  /// The class the table's records must be of.
  virtual KyRxClass* recordClass() const = 0;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  friend class KyDbSymbolTableRecord;
  friend struct KyDbAccess;
  const std::unordered_map<std::string, std::uint64_t>& index() const;
  KyDbSymbolTableRecord* liveRecord(std::uint64_t handle, bool getErased) const;
  std::vector<std::uint64_t> mRecords;
  mutable std::unordered_map<std::string, std::uint64_t> mIndex;
  mutable bool mIndexStale = true;
  /// The name last found in the index, as asked, and its handle: entities read
  /// in a row mostly name one layer. Cleared whenever the index changes.
  mutable std::string mLastName;
  mutable std::uint64_t mLastHandle = 0;
  std::uint32_t mAnonymousCount = 0;
};

#define KYDB_DECLARE_TABLE(TABLE)                                                                  \
  class TABLE : public KyDbSymbolTable {                                                           \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(TABLE)                                                                    \
    KyRxClass* recordClass() const override;                                                       \
  };
KYDB_DECLARE_TABLE(KyDbBlockTable)
KYDB_DECLARE_TABLE(KyDbLayerTable)
KYDB_DECLARE_TABLE(KyDbLinetypeTable)
KYDB_DECLARE_TABLE(KyDbTextStyleTable)
KYDB_DECLARE_TABLE(KyDbDimStyleTable)
KYDB_DECLARE_TABLE(KyDbRegAppTable)
KYDB_DECLARE_TABLE(KyDbUCSTable)
KYDB_DECLARE_TABLE(KyDbViewTable)
KYDB_DECLARE_TABLE(KyDbViewportTable)
#undef KYDB_DECLARE_TABLE

/// A block: its entities in drawing order, its base point and, for an external
/// reference, its path.
class KyDbBlockTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbBlockTableRecord)
  /// Adds the entity to the drawing, owned by this block (which must be write-open
  /// and in a database).
  Kymo::ErrorStatus appendKyDbEntity(KyDbObjectId& id, std::unique_ptr<KyDbEntity> entity);
  KyDbIdIterator newIterator(bool skipErased = true) const;
  std::size_t numEntities() const { return mEntities.size(); }
  /// The last entity in drawing order that is not erased, found from the
  /// end; null when there is none.
  KyDbObjectId lastEntityId() const;
  const KyGePoint3d& origin() const { return mOrigin; }
  Kymo::ErrorStatus setOrigin(const KyGePoint3d& origin) { return setField(mOrigin, origin); }
  const std::string& pathName() const { return mPathName; }
  Kymo::ErrorStatus setPathName(const std::string& path) { return setField(mPathName, path); }
  /// Model space or a paper space.
  bool isLayout() const;
  /// Anonymous ("*U…", or a dimension's "*D…", without a path).
  bool isAnonymous() const;
  bool isFromExternalReference() const { return !mPathName.empty(); }
  /// An overlay reference: not carried into a drawing that references this one.
  bool isFromOverlayReference() const { return isFromExternalReference() && mOverlaid; }
  Kymo::ErrorStatus setOverlaid(bool overlaid) { return setField(mOverlaid, overlaid); }
  /// kXrfNotAnXref without a path; a reference read from a file is unresolved
  /// until it is reloaded (the state isn't filed).
  KyDb::XrefStatus xrefStatus() const;
  /// The drawing the reference shows while it is loaded (nested references
  /// included), kept by this block's drawing; null otherwise.
  KyDbDatabase* xrefDatabase() const;
  bool hasAttributeDefinitions() const;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  friend struct KyDbAccess;
  std::vector<std::uint64_t> mEntities;
  KyGePoint3d mOrigin;
  std::string mPathName;
  bool mOverlaid = false;
  KyDb::XrefStatus mXrefStatus = KyDb::kXrfUnresolved; // filed for undo only
};

class KyDbLayerTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbLayerTableRecord)
  /// A new layer is white: by-layer and by-block are no layer colours.
  KyDbLayerTableRecord();
  bool isOff() const { return mOff; }
  Kymo::ErrorStatus setIsOff(bool off) { return setField(mOff, off); }
  bool isFrozen() const { return mFrozen; }
  /// Layer "0" and the current layer can't be frozen (eInvalidInput).
  Kymo::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return mLocked; }
  Kymo::ErrorStatus setIsLocked(bool locked) { return setField(mLocked, locked); }
  /// Whether the layer's entities go onto plots.
  bool isPlottable() const { return mPlottable; }
  Kymo::ErrorStatus setIsPlottable(bool plottable) { return setField(mPlottable, plottable); }
  /// Frozen in viewports made from now on.
  bool VPDFLT() const { return mFrozenInNewViewports; }
  Kymo::ErrorStatus setVPDFLT(bool frozen) { return setField(mFrozenInNewViewports, frozen); }
  const KyCmColor& color() const { return mColor; }
  /// By-layer and by-block are no layer colours (eInvalidInput).
  Kymo::ErrorStatus setColor(const KyCmColor& color);
  KyDbObjectId linetypeObjectId() const;
  Kymo::ErrorStatus setLinetypeObjectId(KyDbObjectId linetype);
  int lineWeight() const { return mLineWeight; }
  /// A standard weight or the default (-3); by-layer and by-block are refused.
  Kymo::ErrorStatus setLineWeight(int weight);
  /// An entry of the drawing's plot style name dictionary: the one set, or the
  /// dictionary's default while none is set (or the one set has gone).
  KyDbObjectId plotStyleNameId() const;
  /// eNullObjectId, eWrongDatabase; eKeyNotFound for an id that is no entry.
  Kymo::ErrorStatus setPlotStyleName(KyDbObjectId id);
  /// The key of the plot style (empty when the drawing has none).
  std::string plotStyleName() const;
  /// A key of the plot style name dictionary, in any case (eKeyNotFound, eNoDatabase).
  Kymo::ErrorStatus setPlotStyleName(const std::string& name);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  bool mOff = false, mFrozen = false, mLocked = false, mPlottable = true,
       mFrozenInNewViewports = false;
  KyCmColor mColor;
  std::uint64_t mLinetype = 0;
  std::int16_t mLineWeight = KyDb::kLnWtByLwDefault;
  std::uint64_t mPlotStyle = 0;
};

class KyDbLinetypeTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbLinetypeTableRecord)
  const std::string& comments() const { return mComments; }
  Kymo::ErrorStatus setComments(const std::string& text) { return setField(mComments, text); }
  /// Dash lengths: positive drawn, negative gaps, zero dots.
  const std::vector<double>& dashes() const { return mDashes; }
  Kymo::ErrorStatus setDashes(const std::vector<double>& dashes);
  double patternLength() const;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mComments;
  std::vector<double> mDashes;
};

class KyDbTextStyleTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbTextStyleTableRecord)
  /// Generation flags.
  enum : std::uint8_t { kBackward = 2, kUpsideDown = 4 };
  const std::string& fileName() const { return mFont; }
  Kymo::ErrorStatus setFileName(const std::string& font) { return setField(mFont, font); }
  const std::string& bigFontFileName() const { return mBigFont; }
  Kymo::ErrorStatus setBigFontFileName(const std::string& font) { return setField(mBigFont, font); }
  /// Fixed height; 0 means the height is asked for each text. Negative is refused.
  double textSize() const { return mSize; }
  Kymo::ErrorStatus setTextSize(double size);
  double xScale() const { return mWidthFactor; }
  Kymo::ErrorStatus setXScale(double factor);
  double obliquingAngle() const { return mOblique; }
  Kymo::ErrorStatus setObliquingAngle(double angle) { return setField(mOblique, angle); }
  bool isVertical() const { return mVertical; }
  Kymo::ErrorStatus setIsVertical(bool vertical) { return setField(mVertical, vertical); }
  /// A record that loads a shape file for shapes rather than a text font.
  bool isShapeFile() const { return mShapeFile; }
  Kymo::ErrorStatus setIsShapeFile(bool shapeFile) { return setField(mShapeFile, shapeFile); }
  std::uint8_t flagBits() const { return mFlags; }
  Kymo::ErrorStatus setFlagBits(std::uint8_t flags);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mFont = "txt", mBigFont;
  double mSize = 0.0, mWidthFactor = 1.0, mOblique = 0.0;
  bool mVertical = false, mShapeFile = false;
  std::uint8_t mFlags = 0;
};

class KyDbDimStyleTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbDimStyleTableRecord)
  KyDbDimStyleTableRecord();
  double dimscale() const { return mScale; }
  Kymo::ErrorStatus setDimscale(double scale);
  double dimasz() const { return mArrowSize; }
  Kymo::ErrorStatus setDimasz(double size);
  /// The tick size (DIMTSZ): above 0 dimension lines end in oblique ticks of
  /// that size instead of arrowheads; finite and not negative (eInvalidInput).
  double dimtsz() const { return mTickSize; }
  Kymo::ErrorStatus setDimtsz(double size);
  /// The arrowhead block (DIMBLK): a block table record of the style's
  /// drawing whose name is the arrowhead's, or the null id for the closed
  /// filled one; another object is eWrongObjectType.
  KyDbObjectId dimblk() const;
  Kymo::ErrorStatus setDimblk(KyDbObjectId block);
  double dimtxt() const { return mTextHeight; }
  Kymo::ErrorStatus setDimtxt(double height);
  double dimexe() const { return mExtension; }
  Kymo::ErrorStatus setDimexe(double extension) { return setField(mExtension, extension); }
  double dimexo() const { return mOffset; }
  Kymo::ErrorStatus setDimexo(double offset) { return setField(mOffset, offset); }
  double dimgap() const { return mGap; }
  Kymo::ErrorStatus setDimgap(double gap) { return setField(mGap, gap); }
  int dimdec() const { return mDecimals; }
  /// 0..8 decimal places.
  Kymo::ErrorStatus setDimdec(int decimals);
  KyDbObjectId dimtxsty() const;
  Kymo::ErrorStatus setDimtxsty(KyDbObjectId style);
  /// How texts move (DIMTMOVE): 0 with the dimension line, 1 with a leader,
  /// 2 freely; another value is eInvalidInput.
  int dimtmove() const { return mTextMove; }
  Kymo::ErrorStatus setDimtmove(int move);
  /// The colours of dimension lines (DIMCLRD), extension lines (DIMCLRE)
  /// and texts (DIMCLRT), by block unless set; a colour by block, by layer,
  /// by index or true, another is eInvalidInput.
  const KyCmColor& dimclrd() const { return mLineColor; }
  Kymo::ErrorStatus setDimclrd(const KyCmColor& color);
  const KyCmColor& dimclre() const { return mExtensionColor; }
  Kymo::ErrorStatus setDimclre(const KyCmColor& color);
  const KyCmColor& dimclrt() const { return mTextColor; }
  Kymo::ErrorStatus setDimclrt(const KyCmColor& color);
  /// Separate arrowheads (DIMSAH): when set the dimension line's first end
  /// draws `dimblk1` and its second `dimblk2`, else both draw `dimblk`.
  /// The blocks are checked as `setDimblk` checks its own.
  bool dimsah() const { return mSeparateArrows; }
  Kymo::ErrorStatus setDimsah(bool separate) { return setField(mSeparateArrows, separate); }
  KyDbObjectId dimblk1() const;
  Kymo::ErrorStatus setDimblk1(KyDbObjectId block);
  KyDbObjectId dimblk2() const;
  Kymo::ErrorStatus setDimblk2(KyDbObjectId block);
  /// The block the first or second end draws, whichever of the settings above holds.
  KyDbObjectId arrowBlockOf(int end) const;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  Kymo::ErrorStatus setBlockField(std::uint64_t& field, KyDbObjectId block);
  Kymo::ErrorStatus setColorField(KyCmColor& field, const KyCmColor& color);

  double mScale = 1.0, mArrowSize = 2.5, mTextHeight = 2.5, mExtension = 1.25, mOffset = 0.625,
         mGap = 0.625, mTickSize = 0.0;
  std::int16_t mDecimals = 2, mTextMove = 0;
  std::uint64_t mTextStyle = 0, mArrowBlock = 0, mArrowBlock1 = 0, mArrowBlock2 = 0;
  bool mSeparateArrows = false;
  KyCmColor mLineColor, mExtensionColor, mTextColor;
};

class KyDbRegAppTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbRegAppTableRecord)
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

class KyDbUCSTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbUCSTableRecord)
  const KyGePoint3d& origin() const { return mOrigin; }
  const KyGeVector3d& xAxis() const { return mXAxis; }
  const KyGeVector3d& yAxis() const { return mYAxis; }
  Kymo::ErrorStatus setOrigin(const KyGePoint3d& origin) { return setField(mOrigin, origin); }
  /// Unit and perpendicular axes only (eInvalidInput).
  Kymo::ErrorStatus setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  KyGePoint3d mOrigin;
  KyGeVector3d mXAxis{1, 0, 0}, mYAxis{0, 1, 0};
};

/// What views and viewports share: a centre, a size and a direction of view.
class KyDbAbstractViewTableRecord : public KyDbSymbolTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbAbstractViewTableRecord)
  const KyGePoint2d& centerPoint() const { return mCenter; }
  Kymo::ErrorStatus setCenterPoint(const KyGePoint2d& center) { return setField(mCenter, center); }
  double height() const { return mHeight; }
  double width() const { return mWidth; }
  /// Positive sizes only (eInvalidInput).
  Kymo::ErrorStatus setHeight(double height);
  Kymo::ErrorStatus setWidth(double width);
  const KyGePoint3d& target() const { return mTarget; }
  Kymo::ErrorStatus setTarget(const KyGePoint3d& target) { return setField(mTarget, target); }
  const KyGeVector3d& viewDirection() const { return mDirection; }
  /// A zero direction is refused (eInvalidInput).
  Kymo::ErrorStatus setViewDirection(const KyGeVector3d& direction);

  /// The view mode bits: 1 perspective, 2 front clipping, 4 back clipping,
  /// 16 the front clip plane stands at its distance rather than at the eye.
  enum ViewMode : int {
    kPerspective = 1,
    kFrontClip = 2,
    kBackClip = 4,
    kFrontClipNotAtEye = 16,
  };
  int viewMode() const;
  /// Bits other than those of `ViewMode` are refused (eInvalidInput).
  Kymo::ErrorStatus setViewMode(int mode);
  bool perspectiveEnabled() const { return mPerspective; }
  bool frontClipEnabled() const { return mFrontClip; }
  bool backClipEnabled() const { return mBackClip; }
  bool frontClipAtEye() const { return mFrontClipAtEye; }
  /// Clip planes stand across the line of sight at these distances from the
  /// target towards the eye; finite values only (eInvalidInput).
  double frontClipDistance() const { return mFrontClipDistance; }
  Kymo::ErrorStatus setFrontClipDistance(double distance);
  double backClipDistance() const { return mBackClipDistance; }
  Kymo::ErrorStatus setBackClipDistance(double distance);
  /// The turn of the view about its direction, radians; finite values only.
  double viewTwist() const { return mTwist; }
  Kymo::ErrorStatus setViewTwist(double twist);
  /// The perspective lens in millimetres of a 42 mm frame diagonal: from
  /// `kMinLensLength` to `kMaxLensLength` (eInvalidInput otherwise).
  double lensLength() const { return mLensLength; }
  Kymo::ErrorStatus setLensLength(double length);
  static constexpr double kMinLensLength = 1.0;
  static constexpr double kMaxLensLength = 100000.0;

  /// The centre, given in the view's display frame (origin the target, x
  /// along the screen, z the direction), as a world point.
  KyGePoint3d centerInWorld() const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  void takeViewMode(int mode);
  bool hasValidCamera() const;
  KyGePoint2d mCenter;
  double mHeight = 1.0, mWidth = 1.0;
  KyGePoint3d mTarget;
  KyGeVector3d mDirection{0, 0, 1};
  bool mPerspective = false, mFrontClip = false, mBackClip = false, mFrontClipAtEye = true;
  double mFrontClipDistance = 0.0, mBackClipDistance = 0.0, mTwist = 0.0, mLensLength = 50.0;
};

class KyDbViewTableRecord : public KyDbAbstractViewTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbViewTableRecord)
};

class KyDbViewportTableRecord : public KyDbAbstractViewTableRecord {
public:
  KYRX_DECLARE_MEMBERS(KyDbViewportTableRecord)

  // The view a new drawing shows: an A3 sheet in millimetres, its corner at the origin.
  static constexpr double kNewSheetWidth = 420.0;
  static constexpr double kNewSheetHeight = 297.0;
  /// Shows the new drawing's sheet still: no view was set since.
  bool showsNewSheet() const;
};
