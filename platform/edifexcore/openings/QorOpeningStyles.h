// QorOpeningStyles.h - door and window styles: the type and shape their
// doors and windows are made in, the frame, stop, sash and glass values,
// the custom profile and the standard sizes; and the static rules of which
// types suit which shapes, which types have a leaf and what each is called.
#pragma once
#include <memory>

#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"
#include "QorStdSizes.h"

/// What a door or window style files. Lengths are not negative; the type
/// and shape are checked by the style's own rules.
struct QOR_EDIFEX_API QorOpenFillerStyleData {
  int type = 1;
  int shapeCode = 0;
  double frameWidth = 50.0;
  double frameDepth = 150.0;
  double stopWidth = 12.0;
  double stopDepth = 40.0;
  double doorThickness = 45.0;
  double sashWidth = 50.0;
  double sashDepth = 60.0;
  double glassThickness = 6.0;
  /// 1: the frame takes the depth of the wall it stands in.
  int autoFrameDepth = 0;
  KyDbObjectId profileId;
  /// The style's own standard sizes (a QorStdSizeCollection); null for none.
  KyDbObjectId sizesId;

  bool isValid() const;
  bool operator==(const QorOpenFillerStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    valueFields(f);
    f.ownedId(360, sizesId);
  }
  /// Every field but the sizes, which styles filed before level 42 kept
  /// in their record.
  template <class F> void valueFields(F& f)
  {
    f.integer(90, type);
    f.integer(91, shapeCode);
    f.real(40, frameWidth);
    f.real(41, frameDepth);
    f.real(42, stopWidth);
    f.real(43, stopDepth);
    f.real(44, doorThickness);
    f.real(45, sashWidth);
    f.real(46, sashDepth);
    f.real(47, glassThickness);
    f.integer(92, autoFrameDepth);
    f.id(340, profileId);
  }
};

/// The style level from which the standard sizes are an object of their own.
inline constexpr std::int16_t kQorOwnedSizesVersion = 42;

/// A style record filed before `kQorOwnedSizesVersion`: the values, then
/// the sizes in the record itself.
struct QOR_EDIFEX_API QorOpenFillerStyleRecordWithSizes {
  QorOpenFillerStyleData data;
  QorStdSizeList sizes;

  bool isValid() const { return data.isValid() && sizes.isValid(); }
  template <class F> void fields(F& f)
  {
    data.valueFields(f);
    sizes.fields(f);
  }
};

/// The rules of one family of styles: doors or windows.
enum class QorOpenFillerKind { kDoor = 0, kWindow = 1 };

/// Whether the type exists for the family and may be made in the shape.
QOR_EDIFEX_API bool qorIsTypeValidForShape(QorOpenFillerKind kind, int type, int shapeCode);
/// Whether doors or windows of the type carry a leaf size (uneven pairs,
/// casements); false for a type the family has not.
QOR_EDIFEX_API bool qorTypeHasLeaf(QorOpenFillerKind kind, int type);
/// The type's name ("Double Hung"); empty for a type the family has not.
QOR_EDIFEX_API const char* qorTypeName(QorOpenFillerKind kind, int type);
/// The highest type code of the family: 20 for doors, 15 for windows.
QOR_EDIFEX_API int qorLastType(QorOpenFillerKind kind);

/// The part door and window styles share. It files no level of its own:
/// each style files the shared values at its own level, as drawings made
/// before the styles had values keep them.
class QOR_EDIFEX_API QorDbOpenFillerStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbOpenFillerStyle)

public:
  int type() const { return mData.type; }
  int shapeCode() const { return mData.shapeCode; }
  /// Refuses a type the family has not, or one not valid for the shape
  /// (eInvalidInput).
  Kymo::ErrorStatus setType(int type);
  /// Refuses a code outside 0 to 13, 13 without a profile, and a shape the
  /// type is not valid for (eInvalidInput).
  Kymo::ErrorStatus setShapeCode(int code);
  /// Both at once, for a change that neither would make alone.
  Kymo::ErrorStatus setTypeAndShape(int type, int code);

  double frameWidth() const { return mData.frameWidth; }
  double frameDepth() const { return mData.frameDepth; }
  double stopWidth() const { return mData.stopWidth; }
  double stopDepth() const { return mData.stopDepth; }
  double doorThickness() const { return mData.doorThickness; }
  double sashWidth() const { return mData.sashWidth; }
  double sashDepth() const { return mData.sashDepth; }
  double glassThickness() const { return mData.glassThickness; }
  // Each refuses a negative length or one not finite (eInvalidInput).
  Kymo::ErrorStatus setFrameWidth(double value) { return setLength(mData.frameWidth, value); }
  Kymo::ErrorStatus setFrameDepth(double value) { return setLength(mData.frameDepth, value); }
  Kymo::ErrorStatus setStopWidth(double value) { return setLength(mData.stopWidth, value); }
  Kymo::ErrorStatus setStopDepth(double value) { return setLength(mData.stopDepth, value); }
  Kymo::ErrorStatus setDoorThickness(double value) { return setLength(mData.doorThickness, value); }
  Kymo::ErrorStatus setSashWidth(double value) { return setLength(mData.sashWidth, value); }
  Kymo::ErrorStatus setSashDepth(double value) { return setLength(mData.sashDepth, value); }
  Kymo::ErrorStatus setGlassThickness(double value)
  {
    return setLength(mData.glassThickness, value);
  }
  bool autoFrameDepth() const { return mData.autoFrameDepth != 0; }
  Kymo::ErrorStatus setAutoFrameDepth(bool on);
  KyDbObjectId profileId() const { return mData.profileId; }
  /// Null or a profile definition (eNotThatKindOfClass otherwise); null is
  /// refused while the shape is the custom one.
  Kymo::ErrorStatus setProfileId(KyDbObjectId id);

  /// The id of the style's standard-size collection (open it with
  /// QorStdSizeCollection::open); eNullObjectId while it has none.
  Kymo::ErrorStatus standardSizesId(KyDbObjectId& id) const;
  /// Gives the style, open for write in a drawing, a new empty collection
  /// that it owns: eNoDatabase outside a drawing, eAlreadyPresent when it
  /// has one (its id then comes back all the same).
  Kymo::ErrorStatus attachNewStandardSizes(KyDbObjectId& id);
  /// The collection goes and comes back with the style.
  Kymo::ErrorStatus subErase(bool erasing) override;
  /// A copy of no drawing that owns a copy of the sizes, not the original's
  /// collection; they become its own collection as it joins a drawing.
  KyRxObject* clone() const override;
  Kymo::ErrorStatus subClose() override;
  /// Its profile definition, as a display reference: the style's doors or
  /// windows are redrawn when the profile changes.
  void getReferences(QorObjReferenceMap& map) const override;
  /// A change of its profile counts as the style's own, so it reaches every
  /// element of the style.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  /// Whether the style's type has a leaf and its shape a rise.
  bool hasLeaf() const { return qorTypeHasLeaf(kind(), mData.type); }
  bool hasRise() const;
  const QorOpenFillerStyleData& data() const { return mData; }
  /// Doors or windows.
  virtual QorOpenFillerKind kind() const { return QorOpenFillerKind::kDoor; }

protected:
  /// Whether the record keeps to the family's rules as well as its ranges.
  bool keepsRules(const QorOpenFillerStyleData& data) const;
  // The style's level `className` at `version`: its version, then the shared
  // values. A record read aside is kept only when it keeps the family's rules.
  Kymo::ErrorStatus qdfOutStyleLevel(KyDbQdfFiler* filer, std::int16_t version) const;
  Kymo::ErrorStatus qdfInStyleLevel(KyDbQdfFiler* filer, std::int16_t version,
                                    const KyRxClass* level);
  Kymo::ErrorStatus dxfOutStyleLevel(KyDbDxfFiler* filer, const char* className,
                                     std::int16_t version) const;
  Kymo::ErrorStatus dxfInStyleLevel(KyDbDxfFiler* filer, const char* className,
                                    std::int16_t version);

private:
  friend class QorFiledSizeMoves;
  Kymo::ErrorStatus setLength(double& field, double value);
  Kymo::ErrorStatus replace(const QorOpenFillerStyleData& next);
  /// Keeps a record read: eInvalidInput when it breaks the rules. The sizes
  /// of an older record (`older`) move into a collection of their own, at
  /// once, or once the drawing has been read when a file is being read.
  Kymo::ErrorStatus keepRead(QorOpenFillerStyleData read, QorStdSizeList sizes, bool older,
                             bool fileRead);
  /// The sizes an older record kept become the style's collection.
  Kymo::ErrorStatus adoptFiledSizes();

  QorOpenFillerStyleData mData;
  /// The sizes of an older record, waiting for the end of the file's read.
  std::unique_ptr<QorStdSizeCollection> mFiledSizes;
  /// A clone's copy of its original's sizes, until the clone joins a drawing.
  std::unique_ptr<QorStdSizeCollection> mClonedSizes;
};

/// A door style: types 1 to 20.
class QOR_EDIFEX_API QorDbDoorStyle : public QorDbOpenFillerStyle {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDoorStyle, 42)

public:
  QorOpenFillerKind kind() const override { return QorOpenFillerKind::kDoor; }
  static bool isTypeValidForShape(int type, int code)
  {
    return qorIsTypeValidForShape(QorOpenFillerKind::kDoor, type, code);
  }
  static bool typeHasLeaf(int type) { return qorTypeHasLeaf(QorOpenFillerKind::kDoor, type); }
  static const char* typeName(int type) { return qorTypeName(QorOpenFillerKind::kDoor, type); }
};

/// A window style: types 1 to 15.
class QOR_EDIFEX_API QorDbWindowStyle : public QorDbOpenFillerStyle {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWindowStyle, 42)

public:
  QorOpenFillerKind kind() const override { return QorOpenFillerKind::kWindow; }
  static bool isTypeValidForShape(int type, int code)
  {
    return qorIsTypeValidForShape(QorOpenFillerKind::kWindow, type, code);
  }
  static bool typeHasLeaf(int type) { return qorTypeHasLeaf(QorOpenFillerKind::kWindow, type); }
  static const char* typeName(int type) { return qorTypeName(QorOpenFillerKind::kWindow, type); }
};
