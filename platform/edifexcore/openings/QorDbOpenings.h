// QorDbOpenings.h - doors, windows and plain openings: the sizes they are
// made to, the frame round a door or window, the shape of a plain opening,
// and the overall sizes that cut their wall. Setters refuse what is invalid
// with a status and leave the object unchanged.
#pragma once
#include "KyRxObject.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorOpeningShape.h"

/// What every opening files: its nominal sizes, the rise of a shaped top
/// (0 unless its shape has one, and below the height), the flip-hinge
/// offset, its style and whether it draws by the drawing's defaults.
struct QOR_EDIFEX_API QorOpeningBaseData {
  double width = 1000.0;
  double height = 2100.0;
  double rise = 0.0;
  double flipHingeOffset = 0.0;
  int useDrawingDefaults = 1;
  KyDbObjectId styleId;

  bool isValid() const;
  bool operator==(const QorOpeningBaseData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, width);
    f.real(41, height);
    f.real(42, rise);
    f.real(43, flipHingeOffset);
    f.integer(90, useDrawingDefaults);
    f.id(340, styleId);
  }
};

class QOR_EDIFEX_API QorDbOpeningBase : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbOpeningBase, 41)

public:
  QorDbOpeningBase() = default;

  double width() const { return mData.width; }
  double height() const { return mData.height; }
  double rise() const { return mData.rise; }
  /// Refuse a size not finite or not above the tolerance, a width below a
  /// door's or window's leaf and a height not above the rise (eInvalidInput).
  Kymo::ErrorStatus setWidth(double width);
  Kymo::ErrorStatus setHeight(double height);
  /// Refuses a rise that is negative, not finite or not below the height,
  /// and any rise but 0 on a shape without one (eInvalidInput).
  Kymo::ErrorStatus setRise(double rise);
  /// The sizes the opening takes in its wall: a frame measured inside adds
  /// to the nominal sizes.
  virtual double overallWidth() const { return mData.width; }
  virtual double overallHeight() const { return mData.height; }
  /// How far the opening's origin moves along its X when its hinge side
  /// flips on an anchor that is not a wall's (see qorFlipOpening).
  double flipHingeOffset() const { return mData.flipHingeOffset; }
  /// Refuses an offset that is not finite.
  Kymo::ErrorStatus setFlipHingeOffset(double offset);
  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// Null, or a style of the kind the opening takes (eNotThatKindOfClass
  /// otherwise; a plain opening takes none). A rise goes with a style whose
  /// shape has none.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  /// The style is drawn in the opening: a change of the style redraws it.
  void getReferences(QorObjReferenceMap& map) const override;
  bool usesDrawingDefaults() const { return mData.useDrawingDefaults != 0; }
  Kymo::ErrorStatus setUsesDrawingDefaults(bool on);

  /// The shape code the opening is made in: its style's for a door or a
  /// window (a rectangle without a style), its own for a plain opening.
  virtual int shapeCode() const { return QorOpeningShape::kRectangle; }
  /// The shape at the opening's nominal sizes.
  QorOpeningShape shape() const;
  const QorOpeningBaseData& baseData() const { return mData; }
  /// The box an anchor places: the overall width along X and the overall
  /// height up Z from the origin, flat across Y.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Its sizes, then where its anchor places it in its wall.
  void describe(QorDesc& list) const override;

protected:
  QorDbOpeningBase(double width, double height);
  /// The class of style the opening takes; null for none.
  virtual KyRxClass* styleClass() const { return nullptr; }
  /// Whether the shape of the code has a rise.
  static bool shapeHasRise(int code);
  /// Runs `apply` once the opening is open for write.
  template <class Apply> Kymo::ErrorStatus change(Apply&& apply);
  /// Drops a rise the new shape has no room for.
  void dropRiseUnless(bool rises);
  /// The narrowest width the opening's other values leave it.
  virtual double leastWidth() const { return 0.0; }
  /// Puts back the values a refused read of a level above replaced.
  void restoreBaseData(const QorOpeningBaseData& data) { mData = data; }

private:
  QorOpeningBaseData mData;
};

/// What a door or window adds: its leaf, how far it stands open, its frame
/// and which side of the frame its sizes are measured to.
struct QOR_EDIFEX_API QorOpenFillerData {
  double leaf = 0.0;
  double openPercent = 0.0;
  /// Below 0: the door or window has no frame of its own and draws its
  /// style's, inside its sizes.
  double frameWidth = 0.0;
  double frameDepth = 0.0;
  /// 0: the sizes are those inside the frame; 1: those outside it.
  int measureToOutside = 0;

  bool isValid() const;
  bool operator==(const QorOpenFillerData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, leaf);
    f.real(41, openPercent);
    f.real(42, frameWidth);
    f.real(43, frameDepth);
    f.integer(90, measureToOutside);
  }
};

class QOR_EDIFEX_API QorDbOpenFiller : public QorDbOpeningBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbOpenFiller, 41)

public:
  QorDbOpenFiller() = default;

  /// The leaf of an uneven pair: not negative, not above the width.
  double leaf() const { return mData.leaf; }
  Kymo::ErrorStatus setLeaf(double leaf);
  /// A whole number from 0 (shut) to 100.
  double openPercent() const { return mData.openPercent; }
  Kymo::ErrorStatus setOpenPercent(double percent);
  /// The frame width that stands for the style's.
  static constexpr double kFrameOfStyle = -1.0;
  double frameWidth() const { return mData.frameWidth; }
  double frameDepth() const { return mData.frameDepth; }
  /// Whether the frame drawn is the style's (a frame width below 0): the
  /// sizes are then measured to its outside, whatever the measurement side.
  bool takesStyleFrame() const { return mData.frameWidth < 0.0; }
  /// Refuses a width not finite; one below 0 takes the style's frame.
  Kymo::ErrorStatus setFrameWidth(double width);
  /// Refuses a negative depth or one not finite.
  Kymo::ErrorStatus setFrameDepth(double depth);
  bool measureToOutside() const { return mData.measureToOutside != 0; }
  Kymo::ErrorStatus setMeasureToOutside(bool outside);

  /// Measured inside a frame of its own, a frame on each jamb: width + 2 x
  /// frame width.
  double overallWidth() const override;
  /// Measured inside, the frames across the height (a door's head, a
  /// window's head and sill) add theirs.
  double overallHeight() const override;
  int shapeCode() const override;
  const QorOpenFillerData& fillerData() const { return mData; }

protected:
  QorDbOpenFiller(double width, double height) : QorDbOpeningBase(width, height) {}
  /// How many frames the height crosses.
  virtual int framesAcrossHeight() const { return 2; }
  double leastWidth() const override { return mData.leaf; }

private:
  /// The level read aside, kept when it read and its leaf fits the width
  /// just read below it; else the width and the rest are put back as well.
  Kymo::ErrorStatus keepRead(Kymo::ErrorStatus es, const QorOpeningBaseData& before,
                             const QorOpenFillerData& read);

  QorOpenFillerData mData;
};

/// A door: 900 by 2100 until set; its frame crosses the height at the head only.
class QOR_EDIFEX_API QorDbDoor : public QorDbOpenFiller {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbDoor)

public:
  QorDbDoor();
  /// The class of its automation settings, by which palette tools match it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

protected:
  KyRxClass* styleClass() const override;
  int framesAcrossHeight() const override { return 1; }
};

/// A window: 1000 by 1200 until set.
class QOR_EDIFEX_API QorDbWindow : public QorDbOpenFiller {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbWindow)

public:
  QorDbWindow();
  /// The class of its automation settings, by which palette tools match it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

protected:
  KyRxClass* styleClass() const override;
};

/// A plain opening's shape: a predefined code, or 13 with a profile definition.
struct QOR_EDIFEX_API QorOpeningData {
  int shapeCode = QorOpeningShape::kRectangle;
  KyDbObjectId profileId;

  bool isValid() const;
  bool operator==(const QorOpeningData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, shapeCode);
    f.id(340, profileId);
  }
};

/// A hole in a wall without a door or window in it: 1000 by 1000 until set.
class QOR_EDIFEX_API QorDbOpening : public QorDbOpeningBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbOpening, 41)

public:
  QorDbOpening();
  /// The class of its automation settings, by which palette tools match it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  int shapeCode() const override { return mData.shapeCode; }
  /// Refuses a code outside 0 to 13, and 13 without a profile definition
  /// (eInvalidInput). A shape without a rise drops the opening's rise.
  Kymo::ErrorStatus setShapeCode(int code);
  KyDbObjectId profileId() const { return mData.profileId; }
  /// A profile definition makes the shape 13 (eNotThatKindOfClass for
  /// another object); null is refused while the shape is 13.
  Kymo::ErrorStatus setProfileId(KyDbObjectId id);
  const QorOpeningData& openingData() const { return mData; }
  /// Its profile definition too: the opening is redrawn when its profile changes.
  void getReferences(QorObjReferenceMap& map) const override;

private:
  QorOpeningData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenOpeningBase(QorDbOpeningBase*& element, KyDbObjectId id,
                                                    KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenOpenFiller(QorDbOpenFiller*& element, KyDbObjectId id,
                                                   KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenDoor(QorDbDoor*& element, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenWindow(QorDbWindow*& element, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenOpening(QorDbOpening*& element, KyDbObjectId id,
                                                KyDbOpenMode mode, bool openErased = false);

/// What a flip turns over: the swing to the other face (Y), the hinge to the
/// other jamb (X), or both.
enum class QorOpeningFlip : int { kSwing = 0, kHinge = 1, kBoth = 2 };
/// Flips the opening (open for write). In a wall, or on any curve, its
/// anchor's flips toggle and the anchor mirrors it about its own middle; in a
/// grid-assembly cell the cell's axis flags toggle (X hinge, Y swing). On
/// an anchor of another kind the opening's own axes turn over in place: for
/// the hinge its origin moves by the flip-hinge offset along X and X
/// reverses; for the swing Y reverses about the opening's own line (Y
/// measures from it). eNotApplicable, and nothing changes, without an anchor.
QOR_EDIFEX_API Kymo::ErrorStatus qorFlipOpening(QorDbOpeningBase& opening, QorOpeningFlip flip);
