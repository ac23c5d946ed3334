// QorDbOpenings.cpp - the opening classes: their values, overall sizes,
// shapes and filing.
#include "QorDbOpenings.h"

#include <cmath>

#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbProfileDef.h"
#include "QorDbWall.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorObjReferenceMap.h"
#include "QorOpeningAutomation.h"
#include "QorOpeningStyles.h"
#include "QorReadGuard.h"
#include "QorWallOpenings.h"

// The proxy flags of the family's placed entities.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpeningBase, QorDbGeo, 893, "QOR_OPENING_BASE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbOpeningBase, QorDbGeo)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpenFiller, QorDbOpeningBase, 893, "QOR_OPEN_FILLER")
QOR_EDIFEX_DEFINE_CLASS(QorDbDoor, QorDbOpenFiller, 893, "QOR_DOOR")
QOR_EDIFEX_DEFINE_CLASS(QorDbWindow, QorDbOpenFiller, 893, "QOR_WINDOW")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpening, QorDbOpeningBase, 893, "QOR_OPENING")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbOpening, QorDbOpeningBase)

namespace {

// The finite test turns away NaN and infinities; the tolerance turns away sizes that would count
// as zero.
bool isOpeningSize(double value)
{
  return std::isfinite(value) && value > KyGeContext::gTol.equalPoint();
}

// Unlike a size, a length may be 0: no rise, no leaf, shut, or no frame depth.
bool isOpeningLength(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

} // namespace

bool QorOpeningBaseData::isValid() const
{
  // The rise must stay strictly below the height: at a height of 2100 a rise of 2099 passes and
  // 2100 doesn't.
  return isOpeningSize(width) && isOpeningSize(height) && isOpeningLength(rise) && rise < height &&
         std::isfinite(flipHingeOffset) && (useDrawingDefaults == 0 || useDrawingDefaults == 1);
}

QorDbOpeningBase::QorDbOpeningBase(double width, double height)
{
  mData.width = width;
  mData.height = height;
}

// The common path of the setters. apply can't refuse anything, so callers check their values
// beforehand; it runs only with write access, and the extents are marked stale afterwards because
// sizes, frame and shape all feed the box.
template <class Apply> Kymo::ErrorStatus QorDbOpeningBase::change(Apply&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  setExtentsStale();
  return Kymo::eOk;
}

bool QorDbOpeningBase::shapeHasRise(int code)
{
  // Whether a shape has a rise is asked of a temporary one-by-one shape, so no opening or style is
  // needed to answer for a code.
  return QorOpeningShape(code, 1.0, 1.0, 0.0, 0.0, 0.0, 0).hasRise();
}

void QorDbOpeningBase::dropRiseUnless(bool rises)
{
  if (!rises)
    mData.rise = 0.0;
}

Kymo::ErrorStatus QorDbOpeningBase::setWidth(double width)
{
  // leastWidth is the leaf for a door or window, so one with a leaf of 400 refuses a width of 300.
  // To go narrower, reduce the leaf first.
  if (!isOpeningSize(width) || width < leastWidth())
    return Kymo::eInvalidInput;
  return change([&] { mData.width = width; });
}

Kymo::ErrorStatus QorDbOpeningBase::setHeight(double height)
{
  // The rise is never trimmed to fit. With a rise of 500 a height of 500 is refused, so lower the
  // rise first when shrinking both.
  if (!isOpeningSize(height) || height <= mData.rise)
    return Kymo::eInvalidInput;
  return change([&] { mData.height = height; });
}

Kymo::ErrorStatus QorDbOpeningBase::setRise(double rise)
{
  if (!isOpeningLength(rise) || rise >= mData.height)
    return Kymo::eInvalidInput;
  // A rise of 0 passes without asking the shape, so it can be cleared whatever the shape is.
  if (rise > 0.0 && !shapeHasRise(shapeCode()))
    return Kymo::eInvalidInput;
  return change([&] { mData.rise = rise; });
}

Kymo::ErrorStatus QorDbOpeningBase::setFlipHingeOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.flipHingeOffset = offset; });
}

Kymo::ErrorStatus QorDbOpeningBase::setStyleId(KyDbObjectId id)
{
  // Without a style the shape is a rectangle, the same answer shapeCode gives for a door or window
  // whose style id is null.
  int styleShape = QorOpeningShape::kRectangle;
  if (!id.isNull()) {
    const QorReadGuard<QorDbOpenFillerStyle> style(id);
    // styleClass is null for a plain opening, so any id but null ends here. The other openings
    // take just the class they name: a door refuses a window style.
    if (!styleClass() || !style || !style->isKindOf(styleClass()))
      return Kymo::eNotThatKindOfClass;
    styleShape = style->shapeCode();
  }
  // Compared before the change below overwrites the old id.
  const bool otherStyle = id != mData.styleId;
  const Kymo::ErrorStatus es = change([&] {
    mData.styleId = id;
    // The rise is judged by the new style's shape, read above while that style was open, so the
    // style needn't be opened again during the change.
    dropRiseUnless(shapeHasRise(styleShape));
  });
  // The style is among the references getReferences reports, so a different id makes them out of
  // date. Setting the same style again leaves them alone.
  if (es == Kymo::eOk && otherStyle)
    setReferencesChanged();
  return es;
}

void QorDbOpeningBase::getReferences(QorObjReferenceMap& map) const
{
  QorDbGeo::getReferences(map);
  if (!mData.styleId.isNull())
    map.addDisplayReference(mData.styleId);
}

Kymo::ErrorStatus QorDbOpeningBase::setUsesDrawingDefaults(bool on)
{
  return change([&] { mData.useDrawingDefaults = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbOpeningBase::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  extents = KyGeBoundBlock3d(KyGePoint3d(0.0, 0.0, 0.0),
                             KyGePoint3d(overallWidth(), 0.0, overallHeight()));
  return Kymo::eOk;
}

void QorDbOpeningBase::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  if (styleClass())
    list.addDictRecord("Style", mData.styleId, false);
  list.addText("Shape", QorOpeningShape::name(shapeCode()));
  list.addLength("Width", mData.width);
  list.addLength("Height", mData.height);
  if (shapeHasRise(shapeCode()))
    list.addLength("Rise", mData.rise);
  list.addLength("Overall width", overallWidth());
  list.addLength("Overall height", overallHeight());
  if (const auto* filler = QorDbOpenFiller::cast(this)) {
    if (filler->takesStyleFrame())
      list.addText("Frame width", "By style");
    else
      list.addLength("Frame width", filler->frameWidth());
    list.addInteger("Open percentage", int(filler->openPercent()));
  }
  // Opened as a wall anchor, so an opening without an anchor, or on one of another kind, ends its
  // list here without wall lines.
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(anchorId(), KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  list.addEntity("Wall", anchor->curveId());
  KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
  if (!wall)
    return;
  // The span takes the overall sizes, frame included, since those are what the opening occupies in
  // the wall.
  const QorWallOpeningSpan span =
      qorOpeningSpan(*anchor, wall->length(), overallWidth(), overallHeight());
  list.addLength("Distance from the wall's start", span.start);
  list.addLength("Sill height", span.bottom);
}

QorOpeningShape QorDbOpeningBase::shape() const
{
  return QorOpeningShape(shapeCode(), mData.width, mData.height, mData.rise, 0.0, 0.0,
                         QorDbWindow::cast(this) ? 1 : 0);
}

bool QorOpenFillerData::isValid() const
{
  // The leaf's upper bound, the width, belongs to the level below and can't be tested here;
  // setLeaf and the two read methods compare them. The percentage must be whole: 45 passes and
  // 45.5 doesn't.
  return isOpeningLength(leaf) && isOpeningLength(openPercent) && openPercent <= 100.0 &&
         openPercent == std::floor(openPercent) && std::isfinite(frameWidth) &&
         isOpeningLength(frameDepth) && (measureToOutside == 0 || measureToOutside == 1);
}

Kymo::ErrorStatus QorDbOpenFiller::setLeaf(double leaf)
{
  // The counterpart of the leastWidth test in setWidth: together they keep the leaf within the
  // width whichever of the two is set.
  if (!isOpeningLength(leaf) || leaf > width())
    return Kymo::eInvalidInput;
  return change([&] { mData.leaf = leaf; });
}

Kymo::ErrorStatus QorDbOpenFiller::setOpenPercent(double percent)
{
  if (!isOpeningLength(percent) || percent > 100.0 || percent != std::floor(percent))
    return Kymo::eInvalidInput;
  return change([&] { mData.openPercent = percent; });
}

Kymo::ErrorStatus QorDbOpenFiller::setFrameWidth(double width)
{
  if (!std::isfinite(width))
    return Kymo::eInvalidInput;
  return change([&] { mData.frameWidth = width; });
}

Kymo::ErrorStatus QorDbOpenFiller::setFrameDepth(double depth)
{
  if (!isOpeningLength(depth))
    return Kymo::eInvalidInput;
  return change([&] { mData.frameDepth = depth; });
}

Kymo::ErrorStatus QorDbOpenFiller::setMeasureToOutside(bool outside)
{
  return change([&] { mData.measureToOutside = outside ? 1 : 0; });
}

double QorDbOpenFiller::overallWidth() const
{
  // A door 900 wide with a frame of 50 takes 900 + 2 x 50 = 1000 measured inside and 900 measured
  // outside. A frame width of -1 also gives 900; without that test the negative width would shrink
  // the opening to 898.
  return measureToOutside() || takesStyleFrame() ? width() : width() + 2.0 * mData.frameWidth;
}

double QorDbOpenFiller::overallHeight() const
{
  // With a frame of 50 measured inside, a door of 2100 crosses one frame and takes 2150, while a
  // window of 1200 crosses two and takes 1300.
  return measureToOutside() || takesStyleFrame()
             ? height()
             : height() + framesAcrossHeight() * mData.frameWidth;
}

int QorDbOpenFiller::shapeCode() const
{
  if (styleId().isNull())
    return QorOpeningShape::kRectangle;
  const QorReadGuard<QorDbOpenFillerStyle> style(styleId());
  // A style that can't be read gives the same rectangle as no style, so callers get a usable code
  // either way.
  return style ? style->shapeCode() : QorOpeningShape::kRectangle;
}

Kymo::ErrorStatus QorDbOpenFiller::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutLevel(
      filer, kCurrentVersion, [&] { return QorDbOpeningBase::qdfOutFields(filer); }, mData);
}

// The leaf is bounded by the width the level below reads, so this level is
// checked once both are read.
Kymo::ErrorStatus QorDbOpenFiller::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbOpenFiller::desc());
  // The base level reads straight into this object, so its values are saved first; without them a
  // refusal at this level would leave the new width beside the old leaf.
  const QorOpeningBaseData before = baseData();
  QorOpenFillerData read;
  Kymo::ErrorStatus es = qorQdfInLevel(
      filer, kCurrentVersion, [&] { return QorDbOpeningBase::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); }, read);
  // width() is already the value just read. A leaf of 1000 read with a width of 900 is refused,
  // though each is valid alone.
  if (es == Kymo::eOk && read.leaf > width())
    es = qorQdfFailOutOfRange(filer);
  return keepRead(es, before, read);
}

Kymo::ErrorStatus QorDbOpenFiller::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutLevel(
      filer, "QorDbOpenFiller", kCurrentVersion,
      [&] { return QorDbOpeningBase::dxfOutFields(filer); }, mData);
}

Kymo::ErrorStatus QorDbOpenFiller::dxfInFields(KyDbDxfFiler* filer)
{
  // The same order as the binary read: save the base values, read this level aside, compare the
  // leaf with the new width, then keep or put back.
  const QorOpeningBaseData before = baseData();
  QorOpenFillerData read;
  Kymo::ErrorStatus es = qorDxfInLevel(
      filer, "QorDbOpenFiller", kCurrentVersion,
      [&] { return QorDbOpeningBase::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); }, read);
  if (es == Kymo::eOk && read.leaf > width())
    es = qorDxfFail(filer, Kymo::eInvalidInput, "a door or window is narrower than its leaf");
  return keepRead(es, before, read);
}

Kymo::ErrorStatus QorDbOpenFiller::keepRead(Kymo::ErrorStatus es, const QorOpeningBaseData& before,
                                            const QorOpenFillerData& read)
{
  // Covers a failure in either level as well as a leaf that is too wide. This level's own data was
  // never touched, so only the base values need putting back.
  if (es != Kymo::eOk) {
    restoreBaseData(before);
    return es;
  }
  mData = read;
  return Kymo::eOk;
}

QorDbDoor::QorDbDoor() : QorDbOpenFiller(900.0, 2100.0) {}

KyRxClass* QorDbDoor::styleClass() const
{
  return QorDbDoorStyle::desc();
}

QorDbWindow::QorDbWindow() : QorDbOpenFiller(1000.0, 1200.0) {}

KyRxClass* QorDbWindow::styleClass() const
{
  return QorDbWindowStyle::desc();
}

bool QorOpeningData::isValid() const
{
  // The custom code is valid only with a profile definition; a profile id beside another code is
  // allowed.
  return QorOpeningShape::isValidCode(shapeCode) &&
         (shapeCode != QorOpeningShape::kCustom || !profileId.isNull());
}

QorDbOpening::QorDbOpening() : QorDbOpeningBase(1000.0, 1000.0) {}

Kymo::ErrorStatus QorDbOpening::setShapeCode(int code)
{
  // The custom shape needs its profile first. In practice setProfileId gets there in one step,
  // since it sets the code itself.
  if (!QorOpeningShape::isValidCode(code) ||
      (code == QorOpeningShape::kCustom && mData.profileId.isNull()))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.shapeCode = code;
    dropRiseUnless(shapeHasRise(code));
  });
}

Kymo::ErrorStatus QorDbOpening::setProfileId(KyDbObjectId id)
{
  // To remove the profile of a custom shape, set another shape code first and then pass null.
  if (id.isNull() && mData.shapeCode == QorOpeningShape::kCustom)
    return Kymo::eInvalidInput;
  if (auto es = qorCheckNullOr<QorDbProfileDef>(id); es != Kymo::eOk)
    return es;
  const bool otherProfile = id != mData.profileId;
  const Kymo::ErrorStatus es = change([&] {
    mData.profileId = id;
    if (!id.isNull()) {
      // A profile switches the shape to custom whatever it was before, and the custom shape keeps
      // no rise. A null id leaves the code as it is.
      mData.shapeCode = QorOpeningShape::kCustom;
      dropRiseUnless(false);
    }
  });
  // The profile is a reference as the style is, so it follows the same rule: only a different id
  // marks the references changed.
  if (es == Kymo::eOk && otherProfile)
    setReferencesChanged();
  return es;
}

void QorDbOpening::getReferences(QorObjReferenceMap& map) const
{
  QorDbOpeningBase::getReferences(map);
  if (!mData.profileId.isNull())
    map.addDisplayReference(mData.profileId);
}

// The name is pasted into both the function and the class, so Door yields qorOpenDoor, which
// forwards to QorDbDoor::open. A new class needs a line below and a declaration in the header.
#define QOR_OPENING_OPEN_HELPER(NAME)                                                              \
  Kymo::ErrorStatus qorOpen##NAME(QorDb##NAME*& element, KyDbObjectId id, KyDbOpenMode mode,       \
                                  bool openErased)                                                 \
  {                                                                                                \
    return QorDb##NAME::open(element, id, mode, openErased);                                       \
  }
QOR_OPENING_OPEN_HELPER(OpeningBase)
QOR_OPENING_OPEN_HELPER(OpenFiller)
QOR_OPENING_OPEN_HELPER(Door)
QOR_OPENING_OPEN_HELPER(Window)
QOR_OPENING_OPEN_HELPER(Opening)
#undef QOR_OPENING_OPEN_HELPER

namespace {

// Toggles the flips of an anchor to a curve. The anchor is raised to write for the change and
// lowered again even when a setter fails, so the caller gets it back in the mode it had lent.
Kymo::ErrorStatus flipOpeningAnchor(QorDbAnchorEntToCurve& anchor, QorOpeningFlip flip)
{
  if (auto es = anchor.upgradeOpen(); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = Kymo::eOk;
  // Each test excludes only the opposite flip, so kBoth passes this one and the next, while kHinge
  // and kSwing pass one each.
  if (flip != QorOpeningFlip::kSwing)
    es = anchor.setFlipX(!anchor.flipX());
  if (es == Kymo::eOk && flip != QorOpeningFlip::kHinge)
    es = anchor.setFlipY(!anchor.flipY());
  anchor.downgradeOpen();
  return es;
}

/// In a grid-assembly cell the cell's axis flags turn: X for the hinge, Y
/// for the swing.
Kymo::ErrorStatus flipInCell(QorDbAnchorEntToGridAssembly& cell, QorOpeningFlip flip)
{
  // The cell may already be open for write, and it is upgraded only when it isn't.
  if (!cell.isWriteEnabled())
    if (auto es = cell.upgradeOpen(); es != Kymo::eOk)
      return es;
  bool x = false, y = false, z = false;
  // All three flags are read first because they are set together; the Z flag goes back as it was.
  cell.getAxisFlags(x, y, z);
  return cell.setAxisFlags(flip == QorOpeningFlip::kSwing ? x : !x,
                           flip == QorOpeningFlip::kHinge ? y : !y, z);
}

/// The opening's axes turned over where it stands; left-handed on purpose,
/// as the anchors' flips leave them.
KyGeMatrix3d flippedOpeningEcs(const QorDbOpeningBase& opening, QorOpeningFlip flip)
{
  KyGePoint3d origin = opening.location();
  KyGeVector3d x = opening.xAxis(), y = opening.yAxis();
  if (flip != QorOpeningFlip::kSwing) {
    // The origin moves along the old X before X is reversed. With an offset of 900 an opening 900
    // wide that ran from 0 to 900 now starts at 900 and runs back to 0, covering the same stretch.
    origin += x * opening.flipHingeOffset();
    x = -x;
  }
  // The swing moves no origin: Y turns over about the line the opening stands on.
  if (flip != QorOpeningFlip::kHinge)
    y = -y;
  KyGeMatrix3d ecs;
  ecs.setCoordSystem(origin, x, y, opening.zAxis());
  return ecs;
}

} // namespace

Kymo::ErrorStatus qorFlipOpening(QorDbOpeningBase& opening, QorOpeningFlip flip)
{
  if (auto es = opening.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorDbAnchor* anchor = opening.openAnchor();
  if (!anchor)
    return Kymo::eNotApplicable;
  auto* onCurve = QorDbAnchorEntToCurve::cast(anchor);
  auto* inCell = QorDbAnchorEntToGridAssembly::cast(anchor);
  // An anchor of another kind is no failure: eOk lets the flip go on to the opening's own axes at
  // the end.
  const Kymo::ErrorStatus es = onCurve  ? flipOpeningAnchor(*onCurve, flip)
                               : inCell ? flipInCell(*inCell, flip)
                                        : Kymo::eOk;
  // Closed before the status is looked at, so a failed flip doesn't leave the anchor open.
  opening.closeAnchor();
  if (es != Kymo::eOk)
    return es;
  // The anchor is closed by now, so the two pointers serve only to tell its kind and must not be
  // followed. A flipped anchor or cell places the opening again through updateEcs; turning the
  // axes here too would flip it twice.
  if (onCurve || inCell)
    return opening.updateEcs(true);
  return opening.setEcs(flippedOpeningEcs(opening, flip));
}

Kymo::ErrorStatus QorDbDoor::getClassID(GUID& classId) const
{
  classId = qorDoorAutomationClass().classId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWindow::getClassID(GUID& classId) const
{
  classId = qorWindowAutomationClass().classId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpening::getClassID(GUID& classId) const
{
  classId = qorOpeningAutomationClass().classId();
  return Kymo::eOk;
}
