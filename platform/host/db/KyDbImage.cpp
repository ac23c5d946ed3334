// KyDbImage.cpp - image definitions and image placements: geometry and filing.
#include "KyDbImage.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Stores image definitions (file name, pixel size, resolution) and the placements that point to
// them by id. A placement is a position and two vectors, one pixel's step across and up, from
// which the corners and the extents are worked out. Setters check their values before changing
// anything, while the readers fill the fields directly and leave the judgement to `isValid` at the
// end. The binary form has no tags, so `qdfOutFields` and `qdfInFields` must keep the same order;
// the DXF form goes by group codes.
KYRX_DEFINE_MEMBERS_DXF(KyDbRasterImageDef, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbRasterImageDef),
                        "IMAGEDEF", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbImage, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbImage), "IMAGE", nullptr)

namespace {
// The largest side in pixels an image may claim.
constexpr double kMaxPixels = 1e9;

// A side may have a fraction here, but not be below 1, above the limit, infinite or NaN.
bool isPixels(const KyGeVector2d& size)
{
  return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 1 && size.y >= 1 &&
         size.x <= kMaxPixels && size.y <= kMaxPixels;
}
bool isPercent(int value)
{
  return value >= 0 && value <= 100;
}
KyGeVector2d asVector2d(const KyGePoint3d& point)
{
  return {point.x, point.y};
}
} // namespace

// ---- definition ----

Kymo::ErrorStatus KyDbRasterImageDef::setSourceFileName(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  return setField(mFileName, name);
}

Kymo::ErrorStatus KyDbRasterImageDef::setSize(const KyGeVector2d& pixels)
{
  // Only this setter insists on whole pixels: 640.5 is refused here, though `isValid` would accept
  // it from a file.
  if (!isPixels(pixels) || pixels.x != std::floor(pixels.x) || pixels.y != std::floor(pixels.y))
    return Kymo::eInvalidInput;
  return setField(mSize, pixels);
}

Kymo::ErrorStatus KyDbRasterImageDef::setResolution(const KyGeVector2d& pixelSize, Units units)
{
  if (!std::isfinite(pixelSize.x) || !std::isfinite(pixelSize.y) || pixelSize.x <= 0 ||
      pixelSize.y <= 0 || (units != kNone && units != kCentimeter && units != kInch))
    return Kymo::eInvalidInput;
  // Two fields change together, so write access is asked for once, after the checks; a refusal
  // leaves both as they were.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mResolution = pixelSize;
  mUnits = units;
  return Kymo::eOk;
}

bool KyDbRasterImageDef::isValid() const
{
  return !mFileName.empty() && isPixels(mSize) && std::isfinite(mResolution.x) &&
         std::isfinite(mResolution.y) && mResolution.x > 0 && mResolution.y > 0 &&
         (mUnits == kNone || mUnits == kCentimeter || mUnits == kInch);
}

Kymo::ErrorStatus KyDbRasterImageDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mFileName);
  filer->writeVector2d(mSize);
  filer->writeVector2d(mResolution);
  return filer->writeUInt8(mUnits);
}

Kymo::ErrorStatus KyDbRasterImageDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t units = 0;
  filer->readString(&mFileName);
  filer->readVector2d(&mSize);
  filer->readVector2d(&mResolution);
  filer->readUInt8(&units);
  // Any byte can arrive here; `isValid` below refuses one that is no known unit.
  mUnits = Units(units);
  // Checked only after a clean read, so that an earlier filer error isn't replaced by this one.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "image definition is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbRasterImageDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbRasterImageDef");
  filer->writeInt32(90, 0);
  filer->writeString(1, mFileName);
  filer->writePoint2d(10, KyGePoint2d(mSize.x, mSize.y));
  filer->writePoint2d(11, KyGePoint2d(mResolution.x, mResolution.y));
  filer->writeInt16(280, 0); // the host never loads the pixels
  return filer->writeInt16(281, mUnits);
}

Kymo::ErrorStatus KyDbRasterImageDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, "KyDbRasterImageDef", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 1:
      mFileName = item.asString();
      return true;
    case 10:
      mSize = asVector2d(item.asPoint());
      return true;
    case 11:
      mResolution = asVector2d(item.asPoint());
      return true;
    case 281:
      // The value is held within a byte before the cast, so 300 arrives as 255 instead of being
      // cut to its low bits.
      mUnits = Units(std::clamp<std::int64_t>(item.asInt(), 0, 255));
      return true;
    case 90:
    case 280:
      // Written as constants, these groups have nothing to keep, but they still count as known.
      return true;
    }
    return false;
  });
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "image definition is invalid");
  return filer->filerStatus();
}

// ---- image ----

Kymo::ErrorStatus KyDbImage::setOrientation(const KyGePoint3d& position, const KyGeVector3d& u,
                                            const KyGeVector3d& v)
{
  // The cross product is zero when either vector is zero or the two are parallel. Such an image
  // would have no area and no normal for `getPlane`.
  if (!kydbIsFinite(position) || !kydbIsFinite(u) || !kydbIsFinite(v) ||
      !kydbIsDirection(u.crossProduct(v)))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition = position;
  mU = u;
  mV = v;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbImage::setImageSize(const KyGeVector2d& pixels)
{
  if (!isPixels(pixels))
    return Kymo::eInvalidInput;
  return setField(mSize, pixels);
}

Kymo::ErrorStatus KyDbImage::setDisplayFlags(std::uint8_t flags)
{
  if (flags > (kShow | kShowUnaligned | kClip | kTransparent))
    return Kymo::eInvalidInput;
  return setField(mFlags, flags);
}

Kymo::ErrorStatus KyDbImage::setAdjustments(int brightness, int contrast, int fade)
{
  if (!isPercent(brightness) || !isPercent(contrast) || !isPercent(fade))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBrightness = brightness;
  mContrast = contrast;
  mFade = fade;
  return Kymo::eOk;
}

namespace {
bool isClipBoundary(const std::vector<KyGePoint2d>& boundary)
{
  // No points means no clipping, two are the opposite corners of a rectangle, and three or more a
  // polygon. A single point bounds nothing and is refused.
  return boundary.size() != 1 &&
         std::all_of(boundary.begin(), boundary.end(),
                     [](const KyGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}
} // namespace

Kymo::ErrorStatus KyDbImage::setClipBoundary(const std::vector<KyGePoint2d>& boundary)
{
  if (!isClipBoundary(boundary))
    return Kymo::eInvalidInput;
  return setField(mClip, boundary);
}

std::array<KyGePoint3d, 4> KyDbImage::corners() const
{
  // The vectors are per pixel: with U (0.5, 0, 0), V (0, 0.5, 0) and 640 x 480 pixels, the image
  // spans 320 by 240 units. The corners run round the outline from the position, along U first.
  const KyGeVector3d across = mU * mSize.x, up = mV * mSize.y;
  return {mPosition, mPosition + across, mPosition + across + up, mPosition + up};
}

Kymo::ErrorStatus KyDbImage::getPlane(KyGePlane& plane) const
{
  // `normal()` needs a cross product of some length, which `setOrientation`, `transformBy` and
  // `isValid` all require.
  plane = KyGePlane(mPosition, mU.crossProduct(mV).normal());
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbImage::transformBy(const KyGeMatrix3d& xform)
{
  // The vectors are transformed as copies, so a matrix that would flatten the image is refused
  // before any field has changed.
  KyGeVector3d u = mU, v = mV;
  u.transformBy(xform);
  v.transformBy(xform);
  if (xform.isSingular() || !kydbIsDirection(u.crossProduct(v)))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition.transformBy(xform);
  mU = u;
  mV = v;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbImage::getGeomExtents(KyDbExtents& extents) const
{
  // The caller's box is replaced, not extended. It covers the whole image, whatever the clip
  // boundary hides.
  extents = KyDbExtents();
  for (const KyGePoint3d& corner : corners())
    extents.addPoint(corner);
  return Kymo::eOk;
}

void KyDbImage::listData() const
{
  kyutPrintf("  Image at %s  %g x %g pixels\n", kydbPointText(mPosition).c_str(), mSize.x, mSize.y);
}

// Repeats the setters' conditions for data that came in through a filer, so a rule changed in a
// setter has to change here too.
bool KyDbImage::isValid() const
{
  return kydbIsFinite(mPosition) && kydbIsFinite(mU) && kydbIsFinite(mV) &&
         kydbIsDirection(mU.crossProduct(mV)) && isPixels(mSize) &&
         mFlags <= (kShow | kShowUnaligned | kClip | kTransparent) && isPercent(mBrightness) &&
         isPercent(mContrast) && isPercent(mFade) && isClipBoundary(mClip);
}

Kymo::ErrorStatus KyDbImage::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeHardPointerId(mDefinition);
  filer->writePoint3d(mPosition);
  filer->writeVector3d(mU);
  filer->writeVector3d(mV);
  filer->writeVector2d(mSize);
  filer->writeUInt8(mFlags);
  // Percentages of 0 to 100 fit a byte; the reader takes them back in this same order.
  for (int value : {mBrightness, mContrast, mFade})
    filer->writeUInt8(static_cast<std::uint8_t>(value));
  filer->writeUInt32(static_cast<std::uint32_t>(mClip.size()));
  for (const KyGePoint2d& p : mClip)
    filer->writePoint2d(p);
  // The reactor comes after the clip boundary, in the part that the reader treats as optional.
  filer->writeSoftPointerId(mReactor);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbImage::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readHardPointerId(&mDefinition);
  filer->readPoint3d(&mPosition);
  filer->readVector3d(&mU);
  filer->readVector3d(&mV);
  filer->readVector2d(&mSize);
  filer->readUInt8(&mFlags);
  for (int* value : {&mBrightness, &mContrast, &mFade}) {
    // Read through a byte, as it was written, then widened. A value such as 200 gets this far and
    // fails in `isValid`.
    std::uint8_t read = 0;
    filer->readUInt8(&read);
    *value = read;
  }
  // Files of earlier writers end before the clip boundary.
  mClip.clear();
  // Reset before the optional part, or an object read over would keep its old reactor when the
  // data end early.
  mReactor = {};
  if (filer->filerStatus() == Kymo::eOk && filer->bytesRemaining() > 0) {
    std::uint32_t count = 0;
    filer->readCount(&count, 16);
    // Stops at the first failed read, so a count larger than the data doesn't go on adding points.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i)
      filer->readPoint2d(&mClip.emplace_back());
    filer->readSoftPointerId(&mReactor);
  }
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "image placement is invalid");
  return filer->filerStatus();
}

namespace {
// Clip boundary kinds (group 71).
constexpr std::int16_t kRectangle = 1, kPolygon = 2;

/// The clip boundary of an image of that size shown whole.
std::vector<KyGePoint2d> wholeImage(const KyGeVector2d& size)
{
  // Whole coordinates fall on pixel centres, so the edges lie half a pixel outside: 640 x 480
  // gives (-0.5, -0.5) to (639.5, 479.5).
  return {{-0.5, -0.5}, {size.x - 0.5, size.y - 0.5}};
}
} // namespace

// Without a clip boundary, the whole image goes out as one, in pixel coordinates.
Kymo::ErrorStatus KyDbImage::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbRasterImage");
  filer->writeInt32(90, 0);
  filer->writePoint3d(10, mPosition);
  filer->writeVector3d(11, mU);
  filer->writeVector3d(12, mV);
  filer->writePoint2d(13, KyGePoint2d(mSize.x, mSize.y));
  filer->writeObjectId(340, mDefinition);
  filer->writeInt16(70, mFlags);
  // Repeats the clip bit of group 70. The reader skips this group and takes the state from the
  // flags.
  filer->writeInt16(280, (mFlags & kClip) ? 1 : 0);
  filer->writeInt16(281, static_cast<std::int16_t>(mBrightness));
  filer->writeInt16(282, static_cast<std::int16_t>(mContrast));
  filer->writeInt16(283, static_cast<std::int16_t>(mFade));
  // A null reactor is left out; the reader starts from null, so the absence reads back the same.
  if (!mReactor.isNull())
    filer->writeObjectId(360, mReactor);
  const std::vector<KyGePoint2d> clip = mClip.empty() ? wholeImage(mSize) : mClip;
  // The kind follows from the number of points: two make a rectangle, more a polygon.
  filer->writeInt16(71, clip.size() == 2 ? kRectangle : kPolygon);
  filer->writeInt32(91, static_cast<std::int32_t>(clip.size()));
  for (const KyGePoint2d& p : clip)
    filer->writePoint2d(14, p);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbImage::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Points gather here, since each arrives as its own group 14 and the whole-image test needs them
  // all.
  std::vector<KyGePoint2d> clip;
  mReactor = {};
  kydbReadDxfGroups(filer, "KyDbRasterImage", [&](const KyDbDxfItem& item) {
    // Values out of range stay just out of range, for `isValid` to refuse. Cast straight to a
    // 32-bit int, 4294967346 would turn into a plausible 50; clamped, it becomes 101.
    const auto percent = [&item] { return int(std::clamp<std::int64_t>(item.asInt(), -1, 101)); };
    switch (item.code) {
    case 10:
      mPosition = item.asPoint();
      return true;
    case 11:
      mU = item.asPoint().asVector();
      return true;
    case 12:
      mV = item.asPoint().asVector();
      return true;
    case 13:
      mSize = asVector2d(item.asPoint());
      return true;
    case 340:
      mDefinition = item.asObjectId();
      return true;
    case 70:
      // 256 would wrap to 0 in the cast and pass for no flags; held at 255, it is left for
      // `isValid` to judge. Negative values become 0.
      mFlags = std::uint8_t(std::clamp<std::int64_t>(item.asInt(), 0, 255));
      return true;
    case 281:
      mBrightness = percent();
      return true;
    case 282:
      mContrast = percent();
      return true;
    case 283:
      mFade = percent();
      return true;
    case 14:
      clip.emplace_back(item.asPoint().x, item.asPoint().y);
      return true;
    case 360:
      mReactor = item.asObjectId();
      return true;
    case 90:
    case 280:
    case 71:
    case 91:
      // Nothing is lost by skipping these: the clip state is in the flags, and the boundary's kind
      // and count follow from the points read.
      return true;
    }
    return false;
  });
  // A boundary round the whole image is none.
  mClip = clip == wholeImage(mSize) ? std::vector<KyGePoint2d>() : std::move(clip);
  // Runs after the clip boundary is in place, as `isValid` checks that too: a lone group 14 fails
  // here.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "image placement is invalid");
  return filer->filerStatus();
}
