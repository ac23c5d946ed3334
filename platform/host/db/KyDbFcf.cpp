// KyDbFcf.cpp - feature control frames: the boxes of their text, geometry and filing.
#include "KyDbFcf.h"

#include <algorithm>
#include <cmath>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Lays out a tolerance text as rows of boxes in the frame's own plane, and files the entity. The
// boxes are worked out from the text, location, axes and text height at each call and aren't
// stored, so the extents built from them follow any change. The dimension style is held as a bare
// handle number and becomes an id again through the entity's database. Both readers fill the
// fields first and then run one validity check over the result.
KYRX_DEFINE_MEMBERS_DXF(KyDbFcf, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbFcf), "TOLERANCE", nullptr)

namespace {
// A row is twice the text high; a box leaves half the text height either side.
constexpr double kRowHeights = 2.0, kMargins = 1.0;

// The two vectors serve as the frame's z and x axes, and boxes() takes their cross product as y. A
// skewed pair would give a y shorter than one unit and squash the rows.
bool isOrientation(const KyGeVector3d& normal, const KyGeVector3d& direction)
{
  return kydbIsDirection(normal) && kydbIsDirection(direction) &&
         normal.isPerpendicularTo(direction);
}

// Gives one part more than there are separators, empty parts included: "a%%v%%vb" gives "a", ""
// and "b", and an empty text gives one empty part. Two separators in a row therefore draw an empty
// box.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

/// The text as it shows: font changes such as "{\Fgdt;j}" give their letter.
std::string shown(const std::string& box)
{
  std::string out;
  for (std::size_t i = 0; i < box.size(); ++i) {
    // For "{\Fgdt;j}" the index jumps to the semicolon at 6, the loop steps on to "j", and the
    // closing brace is dropped. Without a semicolon the code isn't skipped but copied like other
    // text.
    if (box.compare(i, 3, "{\\F") == 0 && box.find(';', i) != std::string::npos)
      i = box.find(';', i);
    else if (box[i] != '}')
      out += box[i];
  }
  return out;
}

/// The advance of a text in text heights: one per character (UTF-8 sequences count once).
double advance(const std::string& text)
{
  return double(std::count_if(text.begin(), text.end(), [](char c) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are left out, so a two-byte letter
    // such as C3 B8 counts once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}
} // namespace

KyDbFcf::KyDbFcf(const std::string& text, const KyGePoint3d& location, const KyGeVector3d& normal,
                 const KyGeVector3d& direction)
    : mText(text), mLocation(location)
{
  // A constructor can't return an error, so an unusable pair leaves the default axes, z as normal
  // and x as direction.
  if (isOrientation(normal, direction)) {
    mNormal = normal.normal();
    mDirection = direction.normal();
  }
}

Kymo::ErrorStatus KyDbFcf::setLocation(const KyGePoint3d& location)
{
  if (!kydbIsFinite(location))
    return Kymo::eInvalidInput;
  return setField(mLocation, location);
}

Kymo::ErrorStatus KyDbFcf::setOrientation(const KyGeVector3d& normal, const KyGeVector3d& direction)
{
  if (!isOrientation(normal, direction))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mNormal = normal.normal();
  mDirection = direction.normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFcf::setTextHeight(double height)
{
  if (!std::isfinite(height) || height <= 0)
    return Kymo::eInvalidInput;
  return setField(mTextHeight, height);
}

KyDbObjectId KyDbFcf::dimensionStyle() const
{
  // Handle 0 means no style. Without a database there is no serial to build an id from, so the
  // result is null then too.
  return mStyle && database() ? KyDbObjectId(database()->serial(), KyDbHandle(mStyle))
                              : KyDbObjectId();
}

Kymo::ErrorStatus KyDbFcf::setDimensionStyle(KyDbObjectId style)
{
  const auto* record = KyDbDimStyleTableRecord::cast(KyDbAccess::object(style));
  if (!record)
    return style.isNull() ? Kymo::eNullObjectId : Kymo::eWrongObjectType;
  // Only the handle is kept, and dimensionStyle() reads it against the entity's own database; a
  // handle taken from another one could name a different object there.
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStyle = style.handle().value();
  // A style without a usable height still becomes the style; the present text height then stays.
  if (std::isfinite(record->dimtxt()) && record->dimtxt() > 0)
    mTextHeight = record->dimtxt();
  return Kymo::eOk;
}

void KyDbFcf::subSetDatabaseDefaults(KyDbDatabase* db)
{
  mStyle = db->dimstyle().handle().value();
}

std::vector<KyDbFcf::Box> KyDbFcf::boxes() const
{
  const double h = mTextHeight, rowHeight = kRowHeights * h;
  const KyGeVector3d x = mDirection, y = mNormal.crossProduct(mDirection);
  std::vector<Box> boxes;
  // Splitting an empty text would give one empty part and so one empty box. Returning here lets
  // getGeomExtents report that there is nothing to measure.
  if (mText.empty())
    return boxes;
  const std::vector<std::string> rows = split(mText, "^J");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // With text height 1 a row is 2 high: row 0 runs from 1 down to -1 and row 1 from -1 to -3,
    // which puts the location halfway up the first row's left side.
    const double top = rowHeight / 2 - double(r) * rowHeight, bottom = top - rowHeight;
    double left = 0;
    for (const std::string& part : split(rows[r], "%%v")) {
      Box box;
      box.text = shown(part);
      // Three characters at height 1 make a box 4 wide, three for the text and one for both
      // margins. The next box starts at this right side, so neighbours share an edge.
      const double right = left + (advance(box.text) + kMargins) * h;
      const auto at = [&](double u, double v) { return mLocation + x * u + y * v; };
      box.corners = {at(left, bottom), at(right, bottom), at(right, top), at(left, top)};
      // At height 1 the text starts half a unit in from the left side and half a unit above the
      // bottom, which centres it in the row.
      box.textPosition = at(left + kMargins * h / 2, bottom + (rowHeight - h) / 2);
      boxes.push_back(std::move(box));
      left = right;
    }
  }
  return boxes;
}

Kymo::ErrorStatus KyDbFcf::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mLocation, mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFcf::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // The true asks for a uniform scale, as a single text height can't follow a stretch in one
  // direction. Nothing in the entity has changed yet if this fails.
  if (auto es = move.set({mNormal, 0.0}, xform, true); es != Kymo::eOk)
    return es;
  // Turned on a copy, so that a refusal of write access below leaves the orientation as it was.
  KyGeVector3d direction = mDirection;
  direction.transformBy(xform);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLocation.transformBy(xform);
  mNormal = move.to().normal;
  mDirection = direction.normal();
  mTextHeight *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFcf::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  for (const Box& box : boxes())
    for (const KyGePoint3d& corner : box.corners)
      extents.addPoint(corner);
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbFcf::listData() const
{
  kyutPrintf("  Tolerance \"%s\"  at %s\n", mText.c_str(), kydbPointText(mLocation).c_str());
}

bool KyDbFcf::isValid() const
{
  // An empty text and a missing style are valid; only the placement and the height are tested.
  return kydbIsFinite(mLocation) && isOrientation(mNormal, mDirection) &&
         std::isfinite(mTextHeight) && mTextHeight > 0;
}

Kymo::ErrorStatus KyDbFcf::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mText);
  filer->writePoint3d(mLocation);
  filer->writeVector3d(mNormal);
  filer->writeVector3d(mDirection);
  filer->writeDouble(mTextHeight);
  return filer->writeHardPointerId(dimensionStyle());
}

Kymo::ErrorStatus KyDbFcf::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mText);
  filer->readPoint3d(&mLocation);
  filer->readVector3d(&mNormal);
  filer->readVector3d(&mDirection);
  filer->readDouble(&mTextHeight);
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  mStyle = style.handle().value();
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "tolerance data is invalid");
  return filer->filerStatus();
}

// The text height is the host's own group 40; other readers take the style's.
Kymo::ErrorStatus KyDbFcf::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  const auto* style = KyDbSymbolTableRecord::cast(KyDbAccess::object(dimensionStyle()));
  filer->writeSubclassMarker("KyDbFcf");
  // A style that can't be resolved is written as an empty name.
  filer->writeString(3, style ? style->getName() : std::string());
  filer->writePoint3d(10, mLocation);
  filer->writeString(1, mText);
  filer->writeVector3d(210, mNormal);
  filer->writeVector3d(11, mDirection);
  return filer->writeDouble(40, mTextHeight);
}

Kymo::ErrorStatus KyDbFcf::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Groups 3 and 40 may come in either order, so the choice between the style's height and the
  // file's waits until the groups are read.
  bool heightGiven = false;
  kydbReadDxfGroups(filer, "KyDbFcf", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 3:
      // A name that isn't found leaves the style as it was, and reading goes on.
      if (std::uint64_t style = 0;
          kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::dimStyleTableId,
                             KyDbDimStyleTableRecord::desc(), item.asString(), style) == Kymo::eOk)
        mStyle = style;
      return true;
    case 10:
      mLocation = item.asPoint();
      return true;
    case 1:
      mText = item.asString();
      return true;
    case 210:
      mNormal = kydbUnitOf(item.asPoint().asVector());
      return true;
    case 11:
      mDirection = kydbUnitOf(item.asPoint().asVector());
      return true;
    case 40:
      mTextHeight = item.asDouble();
      heightGiven = true;
      return true;
    }
    return false;
  });
  // The style's height fills in only when the file gave none. An infinite one would pass this test
  // but fails isValid just below.
  if (const auto* style = KyDbDimStyleTableRecord::cast(KyDbAccess::object(dimensionStyle()));
      style && !heightGiven && style->dimtxt() > 0)
    mTextHeight = style->dimtxt();
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "tolerance data is invalid");
  return filer->filerStatus();
}
