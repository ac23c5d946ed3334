// KyDbMText.cpp - multi-line text placement, extents and filing.
#include "KyDbMText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "KyDbDatabase.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Places a block of multi-line text by a point, a normal and a direction, estimates its box, and
// files it in the native and DXF formats. The setters and transformBy keep the direction at unit
// length and in the plane of the normal, which getGeomExtents relies on when it builds the box
// from these vectors. The two readers write the fields directly, so both finish with isValid and
// report bad data through the filer. Long contents are split into chunks when written to DXF and
// joined again when read.
KYRX_DEFINE_MEMBERS_DXF(KyDbMText, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbMText), "MTEXT", nullptr)

namespace {
/// Lines are this many text heights apart.
constexpr double kLinePitch = 5.0 / 3.0;
/// The native format version from which a text files its style.
constexpr int kStyleVersion = 8;

/// The direction laid into the plane of the normal, unit length; zero when it
/// has no part in the plane.
KyGeVector3d inPlane(const KyGeVector3d& direction, const KyGeVector3d& normal)
{
  // Takes away the part along the normal, which must have unit length for this to hold. With
  // normal (0,0,1), the direction (1,0,1) becomes (1,0,0).
  const KyGeVector3d flat = direction - normal * direction.dotProduct(normal);
  return flat.isZeroLength() ? KyGeVector3d() : flat.normal();
}

bool isAttachment(int value)
{
  // Takes a plain int so that a raw value from a file can be tested before it is cast to the enum.
  return value >= KyDbMText::kTopLeft && value <= KyDbMText::kBottomRight;
}
} // namespace

Kymo::ErrorStatus KyDbMText::setLocation(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mLocation, point);
}

Kymo::ErrorStatus KyDbMText::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  const KyGeVector3d unit = normal.normal();
  // The old direction is laid into the new plane so that the text keeps its heading as far as
  // possible. If it runs along the new normal nothing is left of it, and a perpendicular of the
  // normal is used instead.
  KyGeVector3d direction = inPlane(mDirection, unit);
  if (direction.isZeroLength())
    direction = unit.perpVector().normal();
  // Both fields change together, so write access is checked once before either is assigned;
  // otherwise they could end up no longer square to each other.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mNormal = unit;
  mDirection = direction;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMText::setDirection(const KyGeVector3d& direction)
{
  // A direction along the normal is refused because it leaves no heading in the text's plane.
  if (!kydbIsDirection(direction) || inPlane(direction, mNormal).isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mDirection, inPlane(direction, mNormal));
}

Kymo::ErrorStatus KyDbMText::setWidth(double width)
{
  // Zero is a valid width: getGeomExtents then estimates the width from the longest line.
  if (!std::isfinite(width) || width < 0)
    return Kymo::eInvalidInput;
  return setField(mWidth, width);
}

Kymo::ErrorStatus KyDbMText::setTextHeight(double height)
{
  if (!std::isfinite(height) || height <= 0)
    return Kymo::eInvalidInput;
  return setField(mHeight, height);
}

Kymo::ErrorStatus KyDbMText::setAttachment(AttachmentPoint attachment)
{
  if (!isAttachment(attachment))
    return Kymo::eInvalidInput;
  return setField(mAttachment, attachment);
}

Kymo::ErrorStatus KyDbMText::setTextStyle(KyDbObjectId style)
{
  if (auto es = kydbCheckRecordOf(*this, style, KyDbTextStyleTableRecord::desc()); es != Kymo::eOk)
    return es;
  return setField(mStyle, style);
}

void KyDbMText::subSetDatabaseDefaults(KyDbDatabase* db)
{
  mStyle = db->textstyle();
}

Kymo::ErrorStatus KyDbMText::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mLocation, mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMText::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  if (auto es = move.set({mNormal, 0.0}, xform, true); es != Kymo::eOk)
    return es;
  KyGeVector3d direction = mDirection;
  direction.transformBy(xform);
  // The transformed direction may have changed length or left the new plane, so it is laid in
  // again against the new normal.
  direction = inPlane(direction, move.to().normal);
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  // Everything that can fail comes before the first assignment, so a refused transform leaves the
  // text as it was. A width of zero stays zero under the scaling below.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLocation.transformBy(xform);
  mNormal = move.to().normal;
  mDirection = direction;
  mWidth *= move.scale();
  mHeight *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMText::getGeomExtents(KyDbExtents& extents) const
{
  std::size_t lines = 1, longest = 0, start = 0;
  // Each "\P" in the contents starts a new line. The last pass, with no further mark found,
  // measures the rest of the text and ends the loop.
  for (std::size_t at = mContents.find("\\P");; at = mContents.find("\\P", start)) {
    longest = std::max(longest, (at == std::string::npos ? mContents.size() : at) - start);
    if (at == std::string::npos)
      break;
    start = at + 2;
    ++lines;
  }
  // Without a set width, one text height is allowed for each byte of the longest line. "AB\PCDE"
  // at height 3 gives a box 9 wide and 3 * (1 + 5/3) = 8 high.
  const double boxWidth = mWidth > 0 ? mWidth : mHeight * static_cast<double>(longest);
  const double boxHeight = mHeight * (1.0 + kLinePitch * static_cast<double>(lines - 1));
  // Attachments count along rows of three from the top left. Value 1 gives column 0 and row 0, so
  // the box hangs below and to the right of the location; value 5 gives 1 and 1, which centres it.
  const int column = (mAttachment - 1) % 3, row = (mAttachment - 1) / 3;
  const double left = -boxWidth * column / 2.0, bottom = -boxHeight * (2 - row) / 2.0;
  const KyGeVector3d up = mNormal.crossProduct(mDirection);
  extents = KyDbExtents();
  // All four corners are needed, since for turned text two opposite ones would not span the box.
  for (double u : {left, left + boxWidth})
    for (double v : {bottom, bottom + boxHeight})
      extents.addPoint(mLocation + mDirection * u + up * v);
  return Kymo::eOk;
}

void KyDbMText::listData() const
{
  kyutPrintf("  Contents: \"%s\"\n  Location: %s  width %s  text height %s\n", mContents.c_str(),
             kydbPointText(mLocation).c_str(), kydbLengthText(mWidth).c_str(),
             kydbLengthText(mHeight).c_str());
}

bool KyDbMText::isValid() const
{
  return kydbIsFinite(mLocation) && kydbIsDirection(mNormal) && kydbIsDirection(mDirection) &&
         mDirection.isPerpendicularTo(mNormal) && std::isfinite(mWidth) && mWidth >= 0 &&
         std::isfinite(mHeight) && mHeight > 0 && isAttachment(mAttachment);
}

Kymo::ErrorStatus KyDbMText::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The native format stores bare values, so qdfInFields must read them in this same order.
  filer->writePoint3d(mLocation);
  filer->writeVector3d(mNormal);
  filer->writeVector3d(mDirection);
  filer->writeDouble(mWidth);
  filer->writeDouble(mHeight);
  filer->writeUInt8(mAttachment);
  filer->writeString(mContents);
  return filer->writeHardPointerId(textStyle());
}

Kymo::ErrorStatus KyDbMText::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t attachment = 0;
  filer->readPoint3d(&mLocation);
  filer->readVector3d(&mNormal);
  filer->readVector3d(&mDirection);
  filer->readDouble(&mWidth);
  filer->readDouble(&mHeight);
  filer->readUInt8(&attachment);
  filer->readString(&mContents);
  // Older data holds no style id here. Reading one anyway would consume whatever follows, so
  // mStyle keeps its value.
  if (filer->formatVersion() >= kStyleVersion)
    filer->readHardPointerId(&mStyle);
  mAttachment = AttachmentPoint(attachment);
  // Validity is judged only after a clean read, so an earlier filer error is not replaced by this
  // one.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "multi-line text data is invalid");
  return filer->filerStatus();
}

namespace {
/// The most characters of text a group carries.
constexpr std::size_t kChunk = 250;

/// Where the first chunk of a long text ends: at most kChunk bytes, neither
/// inside a character nor inside an escape that starts with a backslash.
std::size_t chunkEnd(std::string_view text)
{
  // The text must be longer than kChunk, as text[cut] is read at index 250. A backslash in the six
  // bytes before the cut may begin an escape that runs across it: with one at 247 the cut moves
  // back to 247, while one at 243 ends its escape exactly at 250. The lower bound keeps the cut at
  // 7 or more, so the loop in dxfOutFields always advances.
  constexpr std::size_t kEscape = 7; // "\U+XXXX"
  std::size_t cut = kChunk;
  auto splitsEscape = [&](std::size_t at) {
    const std::size_t from = at > kEscape - 1 ? at - (kEscape - 1) : 0;
    return text.substr(from, at - from).find('\\') != std::string_view::npos;
  };
  while (cut > kEscape &&
         ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 || splitsEscape(cut)))
    --cut;
  return cut;
}
} // namespace

Kymo::ErrorStatus KyDbMText::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbMText");
  filer->writePoint3d(10, mLocation);
  filer->writeDouble(40, mHeight);
  filer->writeDouble(41, mWidth);
  filer->writeInt16(71, mAttachment);
  // Readers take a value line of 250 characters at most: longer text goes in
  // chunks (group 3), the last in group 1.
  std::string_view rest = mContents;
  // 600 plain ASCII characters go out as 250 and 250 in group 3 and 100 in group 1. Exactly 250
  // need no group 3.
  while (rest.size() > kChunk) {
    const std::size_t cut = chunkEnd(rest);
    filer->writeString(3, rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  filer->writeString(1, rest);
  filer->writeString(7, kydbTextStyleName(textStyle()));
  filer->writeVector3d(210, mNormal);
  return filer->writeVector3d(11, mDirection);
}

Kymo::ErrorStatus KyDbMText::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  int attachment = mAttachment;
  std::string chunks, text, style;
  // Groups are only collected here. Contents, style and attachment are settled after the last one,
  // so the order of group 1 and the normal relative to the others does not matter.
  const auto es = kydbReadDxfGroups(filer, "KyDbMText", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 10:
      mLocation = item.asPoint();
      return true;
    case 40:
      mHeight = item.asDouble();
      return true;
    case 41:
      mWidth = item.asDouble();
      return true;
    case 71:
      attachment = item.asInt();
      return true;
    case 7:
      style = item.asString();
      return true;
    case 3:
      chunks += item.asString();
      return true;
    case 1:
      text = item.asString();
      return true;
    case 210:
      // Vectors in a file need not have unit length, but the box calculation takes them as such.
      mNormal = kydbUnitOf(item.asPoint().asVector());
      return true;
    case 11:
      mDirection = kydbUnitOf(item.asPoint().asVector());
      return true;
    }
    return false;
  });
  if (es != Kymo::eOk)
    return es;
  // Kept for the drawing's life: no room beyond the text.
  chunks += text;
  chunks.shrink_to_fit();
  mContents = std::move(chunks);
  // A text that names no style (or one the drawing lacks) has the standard one.
  if (const std::uint64_t handle = kydbDxfTextStyleNamed(*filer, *this, style))
    mStyle = KyDbObjectId(database()->serial(), KyDbHandle(handle));
  // An attachment out of range becomes 0, which isValid then refuses; a record without group 71
  // keeps the current one.
  mAttachment = AttachmentPoint(isAttachment(attachment) ? attachment : 0);
  if (!isValid())
    filer->setError(Kymo::eInvalidDxfCode, "multi-line text data is invalid");
  return filer->filerStatus();
}
