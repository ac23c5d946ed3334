// KyDbText.cpp - text, attributes and attribute definitions.
#include "KyDbText.h"

#include <cmath>
#include <numbers>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbPlaceHolder.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Stores single-line text and the two kinds of attribute built on it, checks their properties,
// moves them through matrices and files them in binary and DXF form. Setters check a value before
// handing it to `setField`, while the DXF readers mostly keep the old value when a group is
// unusable. Placement is held as a position, a unit normal, a rotation in radians and two mirror
// flags, which `glyphAxes` turns into world directions for `transformBy` and `getGeomExtents`.
// Both attribute classes file the text's fields first and their own after, and each reader must
// take fields in the order its writer puts them.
KYRX_DEFINE_MEMBERS_DXF(KyDbText, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbText), "TEXT", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbAttribute, KyDbText, 0, 0, 0, KYDB_CREATOR(KyDbAttribute), "ATTRIB",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbAttributeDefinition, KyDbText, 0, 0, 0,
                        KYDB_CREATOR(KyDbAttributeDefinition), "ATTDEF", nullptr)

namespace {
// A tag needs at least one character and no space: "PART_NO" passes, "PART NO" and "" fail. The
// setters and the DXF readers of both attribute classes share this test.
bool isTag(const std::string& tag)
{
  return !tag.empty() && tag.find(' ') == std::string::npos;
}
} // namespace

Kymo::ErrorStatus KyDbText::setNormal(const KyGeVector3d& normal)
{
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  // Stored at unit length, so (0, 0, 5) becomes (0, 0, 1). A zero vector has no direction to
  // scale, hence the refusal above.
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbText::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDbText::setOblique(double angle)
{
  // The limit is 85 degrees either way, about 1.4835 radians: 1.4 is taken, 1.5 is refused. The
  // slant's tangent grows without bound towards 90 degrees.
  if (!std::isfinite(angle) || std::fabs(angle) > 85.0 * std::numbers::pi / 180.0)
    return Kymo::eInvalidInput;
  return setField(mOblique, angle);
}

Kymo::ErrorStatus KyDbText::setRotation(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mRotation, angle);
}

Kymo::ErrorStatus KyDbText::setHeight(double height)
{
  // Zero is refused along with negatives. Group 40 in `takeTextItem` also demands a positive
  // height, but keeps the old one instead of failing.
  if (!kydbIsWithinBound(height) || height <= 0.0)
    return Kymo::eInvalidInput;
  return setField(mHeight, height);
}

Kymo::ErrorStatus KyDbText::setWidthFactor(double factor)
{
  if (!kydbIsWithinBound(factor) || factor <= 0.0)
    return Kymo::eInvalidInput;
  return setField(mWidthFactor, factor);
}

// Only the style's handle is stored; the id is put together on each call from the database's
// serial. A text outside a database, or one with handle 0, therefore gives the null id.
KyDbObjectId KyDbText::textStyle() const
{
  return mStyle && database() ? KyDbObjectId(database()->serial(), KyDbHandle(mStyle))
                              : KyDbObjectId();
}

Kymo::ErrorStatus KyDbText::setTextStyle(KyDbObjectId style)
{
  const KyDbObject* record = KyDbAccess::object(style);
  // Tells two failures apart: a null id is eNullObjectId, while an id that finds no object or one
  // of another class is eWrongObjectType.
  if (!record || !record->isKindOf(KyDbTextStyleTableRecord::desc()))
    return style.isNull() ? Kymo::eNullObjectId : Kymo::eWrongObjectType;
  // A handle has meaning only inside its own database, so once the text belongs to one, the style
  // must come from the same.
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mStyle, style.handle().value());
}

Kymo::ErrorStatus KyDbText::setHorizontalMode(HorzMode mode)
{
  if (mode > kTextFit)
    return Kymo::eInvalidInput;
  return setField(mHorizontal, mode);
}

Kymo::ErrorStatus KyDbText::setVerticalMode(VertMode mode)
{
  if (mode > kTextTop)
    return Kymo::eInvalidInput;
  return setField(mVertical, mode);
}

Kymo::ErrorStatus KyDbText::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mPosition, mNormal);
  return Kymo::eOk;
}

// Gives the world directions in which characters advance and stand, mirror flags included. With
// rotation 0 and no mirroring they are the plane's x and y axes; at 90 degrees they become (0, 1)
// and (-1, 0) in the plane. `mMirrorX` negates only `along` and `mMirrorY` only `up`.
void KyDbText::glyphAxes(KyGeVector3d& along, KyGeVector3d& up) const
{
  KyGeMatrix3d ecs;
  ecs.setToPlaneToWorld(mNormal);
  const double c = std::cos(mRotation), s = std::sin(mRotation);
  along = KyGeVector3d(mMirrorX ? -c : c, mMirrorX ? -s : s, 0.0);
  up = KyGeVector3d(mMirrorY ? s : -s, mMirrorY ? -c : c, 0.0);
  along.transformBy(ecs);
  up.transformBy(ecs);
}

// Carries the two glyph directions through the matrix, then works the normal, mirror flag and
// rotation back out of them. Mirroring x to -x on an unrotated text with normal (0, 0, 1) gives
// along (-1, 0, 0) and up (0, 1, 0); the normal stays, `direction` comes out as (1, 0, 0),
// opposite to `along`, so `mMirrorX` is set and the rotation stays 0.
Kymo::ErrorStatus KyDbText::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  KyGeVector3d along, up;
  // Must run before any member changes, since it reads the old normal, rotation and mirror flags.
  glyphAxes(along, up);
  along.transformBy(xform);
  up.transformBy(xform);
  KyGeVector3d normal = mNormal;
  normal.transformBy(xform);
  KyGeVector3d plane = along.crossProduct(up);
  // A zero cross product means the directions became parallel and no longer span a plane. This is
  // checked before write access is asked for, so a refused matrix changes nothing.
  if (plane.isZeroLength() || normal.isZeroLength())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const double scale = xform.scale();
  mPosition.transformBy(xform);
  mAlignment.transformBy(xform);
  // The normal keeps its side; a mirror then shows as characters running backwards.
  mNormal = (plane.dotProduct(normal) < 0 ? -plane : plane).normal();
  // The characters keep standing up, so a mirror never turns the text upside down.
  KyGeVector3d direction = (mMirrorY ? -up : up).crossProduct(mNormal);
  // Characters advance against the reading direction exactly when the text runs backwards.
  // `mMirrorY` keeps its value; the line above undoes its negation of `up` so that `direction` is
  // that of the unmirrored text.
  mMirrorX = direction.dotProduct(along) < 0;
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(mNormal);
  // The rotation is measured from the x axis of the text's own plane, so the world direction is
  // brought into the plane of the new normal first.
  direction.transformBy(toPlane);
  mRotation = std::atan2(direction.y, direction.x);
  // Height and thickness are lengths and take the scale. The width factor is a ratio to the
  // height, so the width follows without being changed itself.
  mHeight *= scale;
  mThickness *= scale;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbText::getGeomExtents(KyDbExtents& extents) const
{
  KyGeVector3d along, up;
  glyphAxes(along, up);
  // An estimate that reads no font: each byte of the string counts as one cell of height times
  // width factor. "ABCD" at height 2.5 and factor 1 is 10 wide.
  const double width = mHeight * mWidthFactor * static_cast<double>(mText.size());
  // All four corners are added because a rotated or tilted text can have its extremes at any of
  // them.
  extents = KyDbExtents();
  for (auto [u, v] : {std::pair{0.0, 0.0}, {width, 0.0}, {0.0, mHeight}, {width, mHeight}})
    extents.addPoint(mPosition + along * u + up * v);
  return Kymo::eOk;
}

// Plain member copies with no write check; `setAttributeFromBlock` makes that check before
// calling. The style goes over as a bare handle, which names the same record only within one
// database.
void KyDbText::copyTextFrom(const KyDbText& other)
{
  mPosition = other.mPosition;
  mAlignment = other.mAlignment;
  mNormal = other.mNormal;
  mThickness = other.mThickness;
  mOblique = other.mOblique;
  mRotation = other.mRotation;
  mHeight = other.mHeight;
  mWidthFactor = other.mWidthFactor;
  mText = other.mText;
  mStyle = other.mStyle;
  mHorizontal = other.mHorizontal;
  mVertical = other.mVertical;
  mMirrorX = other.mMirrorX;
  mMirrorY = other.mMirrorY;
}

void KyDbText::subSetDatabaseDefaults(KyDbDatabase* db)
{
  mStyle = db->textstyle().handle().value();
}

void KyDbText::listData() const
{
  kyutPrintf("  Text: \"%s\"  at %s  height %s  rotation %g\n", mText.c_str(),
             kydbPointText(mPosition).c_str(), kydbLengthText(mHeight).c_str(), mRotation);
}

Kymo::ErrorStatus KyDbText::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeUInt8(mHorizontal);
  filer->writeUInt8(mVertical);
  filer->writePoint3d(mPosition);
  filer->writePoint3d(mAlignment);
  filer->writeVector3d(mNormal);
  for (double value : {mThickness, mOblique, mRotation, mHeight, mWidthFactor})
    filer->writeDouble(value);
  filer->writeString(mText);
  filer->writeHardPointerId(textStyle());
  filer->writeBool(mMirrorX);
  return filer->writeBool(mMirrorY);
}

Kymo::ErrorStatus KyDbText::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t horizontal = 0, vertical = 0;
  filer->readUInt8(&horizontal);
  filer->readUInt8(&vertical);
  filer->readPoint3d(&mPosition);
  filer->readPoint3d(&mAlignment);
  filer->readVector3d(&mNormal);
  for (double* value : {&mThickness, &mOblique, &mRotation, &mHeight, &mWidthFactor})
    filer->readDouble(value);
  filer->readString(&mText);
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  filer->readBool(&mMirrorX);
  filer->readBool(&mMirrorY);
  // The error is raised only if reading went well so far, so an earlier failure keeps its own
  // status. The clamps below run either way and keep both enums within their range.
  if (filer->filerStatus() == Kymo::eOk && (horizontal > kTextFit || vertical > kTextTop))
    filer->setError(Kymo::eInvalidInput, "text alignment out of range");
  mHorizontal = HorzMode(std::min<std::uint8_t>(horizontal, kTextFit));
  mVertical = VertMode(std::min<std::uint8_t>(vertical, kTextTop));
  mStyle = style.handle().value();
  return filer->filerStatus();
}

// ---- attributes ----

bool KyDbAttribute::isShown() const
{
  // Mode 2 shows every attribute, 1 hides those marked invisible, and 0 shows none. An attribute
  // outside a database is treated as under mode 1.
  const int mode = database() ? database()->attmode() : 1;
  return mode == 2 || (mode == 1 && !isInvisible());
}

Kymo::ErrorStatus KyDbAttribute::setTag(const std::string& tag)
{
  if (!isTag(tag))
    return Kymo::eInvalidInput;
  return setField(mTag, tag);
}

Kymo::ErrorStatus KyDbAttribute::setFieldLength(int length)
{
  // The length is kept in 16 bits; without the upper bound 65536 would wrap to 0.
  if (length < 0 || length > 65535)
    return Kymo::eInvalidInput;
  return setField(mFieldLength, static_cast<std::uint16_t>(length));
}

Kymo::ErrorStatus KyDbAttribute::setAttributeFromBlock(const KyDbAttributeDefinition& definition,
                                                       const KyGeMatrix3d& blockTransform)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = setPropertiesFrom(definition); es != Kymo::eOk)
    return es;
  // The definition's placement is in block coordinates, so everything is copied first and the
  // transform comes last, acting on the copied position, rotation and height.
  copyTextFrom(definition);
  mTag = definition.tag();
  mInvisible = definition.isInvisible();
  mFieldLength = static_cast<std::uint16_t>(definition.fieldLength());
  return transformBy(blockTransform);
}

Kymo::ErrorStatus KyDbAttribute::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbText::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mTag);
  filer->writeBool(mInvisible);
  return filer->writeUInt16(mFieldLength);
}

Kymo::ErrorStatus KyDbAttribute::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbText::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mTag);
  filer->readBool(&mInvisible);
  return filer->readUInt16(&mFieldLength);
}

Kymo::ErrorStatus KyDbAttributeDefinition::setTag(const std::string& tag)
{
  if (!isTag(tag))
    return Kymo::eInvalidInput;
  return setField(mTag, tag);
}

Kymo::ErrorStatus KyDbAttributeDefinition::setFieldLength(int length)
{
  if (length < 0 || length > 65535)
    return Kymo::eInvalidInput;
  return setField(mFieldLength, static_cast<std::uint16_t>(length));
}

Kymo::ErrorStatus KyDbAttributeDefinition::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbText::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mTag);
  filer->writeString(mPrompt);
  // The shift binds tighter than the or: invisible is bit 1 and constant bit 2, so a definition
  // with both writes 3. `qdfInFields` takes the same bits apart.
  filer->writeUInt8(std::uint8_t(mInvisible | mConstant << 1));
  return filer->writeUInt16(mFieldLength);
}

Kymo::ErrorStatus KyDbAttributeDefinition::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbText::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t flags = 0;
  filer->readString(&mTag);
  filer->readString(&mPrompt);
  filer->readUInt8(&flags);
  mInvisible = flags & 1;
  mConstant = flags & 2;
  return filer->readUInt16(&mFieldLength);
}

// ---- DXF: angles in degrees, the style by name ----

namespace {

double finiteOr(double value, double fallback)
{
  return std::isfinite(value) ? value : fallback;
}
} // namespace

// Split from the placement because an attribute puts its own marker between the two parts.
Kymo::ErrorStatus KyDbText::dxfOutTextHead(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbText");
  filer->writeDouble(39, mThickness);
  filer->writePoint3d(10, mPosition);
  filer->writeDouble(40, mHeight);
  return filer->writeString(1, mText);
}

Kymo::ErrorStatus KyDbText::dxfOutTextPlacement(KyDbDxfFiler* filer,
                                                std::optional<std::int16_t> vertical) const
{
  // Angles are held in radians and multiplied out to degrees here; `takeTextItem` divides by the
  // same constant.
  filer->writeDouble(50, mRotation * kDxfDegrees);
  filer->writeDouble(41, mWidthFactor);
  filer->writeDouble(51, mOblique * kDxfDegrees);
  filer->writeString(7, kydbTextStyleName(textStyle()));
  // Backwards is 2 and upside down 4, so a text with both writes 6.
  filer->writeInt16(71, static_cast<std::int16_t>((mMirrorX ? 2 : 0) | (mMirrorY ? 4 : 0)));
  filer->writeInt16(72, mHorizontal);
  if (vertical)
    filer->writeInt16(74, *vertical);
  filer->writePoint3d(11, mAlignment);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbText::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutTextHead(filer); es != Kymo::eOk)
    return es;
  dxfOutTextPlacement(filer);
  // A text's vertical mode stands under a second marker; a definition's in its own groups.
  if (isA() != desc())
    return filer->filerStatus();
  filer->writeSubclassMarker("KyDbText");
  return filer->writeInt16(73, mVertical);
}

// Takes one group into the text. Unusable numbers (not finite, a height or width factor not above
// zero, a zero normal, a mode out of range) leave the member as it was. The style name only goes
// into `style`, to be looked up once all groups are read.
void KyDbText::takeTextItem(const KyDbDxfItem& item, std::string& style)
{
  const double value = item.asDouble();
  switch (item.code) {
  case 39:
    mThickness = finiteOr(value, mThickness);
    break;
  case 10:
    mPosition = item.asPoint();
    break;
  case 11:
    mAlignment = item.asPoint();
    break;
  case 210:
    if (!item.asPoint().asVector().isZeroLength())
      mNormal = item.asPoint().asVector().normal();
    break;
  case 40:
    mHeight = value > 0 && std::isfinite(value) ? value : mHeight;
    break;
  case 1:
    mText = item.asString();
    break;
  case 50:
    mRotation = finiteOr(value / kDxfDegrees, mRotation);
    break;
  case 41:
    mWidthFactor = value > 0 && std::isfinite(value) ? value : mWidthFactor;
    break;
  case 51:
    mOblique = finiteOr(value / kDxfDegrees, mOblique);
    break;
  case 7:
    style = item.asString();
    break;
  case 71:
    mMirrorX = item.asInt() & 2, mMirrorY = item.asInt() & 4;
    break;
  case 72:
    mHorizontal =
        item.asInt() >= 0 && item.asInt() <= kTextFit ? HorzMode(item.asInt()) : mHorizontal;
    break;
  case 73:
  case 74: // attributes and their definitions file the vertical mode as 74
    mVertical = item.asInt() >= 0 && item.asInt() <= kTextTop ? VertMode(item.asInt()) : mVertical;
    break;
  default: // groups of other programs are skipped
    break;
  }
}

// Reads the entity's part, the text's one or two sections, then the section under `own` if given.
// There `takeOwn` sees each group first and the text takes those it declines, which is how an
// attribute's placement, filed after its own marker, still reaches the text. The style is resolved
// last because its name may stand in any of these sections.
Kymo::ErrorStatus KyDbText::dxfInText(KyDbDxfFiler* filer, const char* own,
                                      const std::function<bool(const KyDbDxfItem&)>& takeOwn)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::string style;
  auto take = [this, &style](const KyDbDxfItem& item) { takeTextItem(item, style); };
  kydbDxfInSubclass(filer, "KyDbText", take);
  // Other programs put the vertical mode of a text under a second marker.
  KyDbDxfItem item;
  if (filer->filerStatus() == Kymo::eOk && filer->atSubclassData("KyDbText"))
    while (filer->nextInSubclass(&item))
      take(item);
  if (own && filer->filerStatus() == Kymo::eOk)
    kydbDxfInSubclass(filer, own, [&](const KyDbDxfItem& item) {
      if (!takeOwn(item))
        take(item);
    });
  // A text that names no style (or one the drawing lacks) has the standard one.
  if (const std::uint64_t handle = kydbDxfTextStyleNamed(*filer, *this, style))
    mStyle = handle;
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbText::dxfInFields(KyDbDxfFiler* filer)
{
  // With no marker of its own the last section is skipped, so the empty function is never called.
  return dxfInText(filer, nullptr, {});
}

Kymo::ErrorStatus KyDbAttribute::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The format files an attribute's placement after its own marker.
  if (auto es = dxfOutTextHead(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbAttribute");
  filer->writeString(2, mTag);
  filer->writeInt16(70, mInvisible ? 1 : 0);
  // Under this marker 73 is the field length, whereas a plain text uses it for the vertical mode;
  // that is why the mode goes out as 74.
  filer->writeInt16(73, static_cast<std::int16_t>(mFieldLength));
  return dxfOutTextPlacement(filer, verticalMode());
}

Kymo::ErrorStatus KyDbAttribute::dxfInFields(KyDbDxfFiler* filer)
{
  // Group 2 counts as taken even when the tag is unfit, which keeps the old tag. Every other
  // unlisted group returns false and falls to the text, among them 74 for the vertical mode.
  return dxfInText(filer, "KyDbAttribute", [this](const KyDbDxfItem& item) {
    if (item.code == 2 && isTag(item.asString()))
      mTag = item.asString();
    else if (item.code == 70)
      mInvisible = item.asInt() & 1;
    else if (item.code == 73)
      mFieldLength = static_cast<std::uint16_t>(item.asInt());
    else
      return item.code == 2;
    return true;
  });
}

Kymo::ErrorStatus KyDbAttributeDefinition::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Writes the text's head and placement but stops short of the second marker, as this object's
  // class is not `KyDbText` itself. The vertical mode is written below as 74 instead.
  if (auto es = KyDbText::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbAttributeDefinition");
  filer->writeString(3, mPrompt);
  filer->writeString(2, mTag);
  filer->writeInt16(70, static_cast<std::int16_t>((mInvisible ? 1 : 0) | (mConstant ? 2 : 0)));
  filer->writeInt16(73, static_cast<std::int16_t>(mFieldLength));
  return filer->writeInt16(74, verticalMode());
}

Kymo::ErrorStatus KyDbAttributeDefinition::dxfInFields(KyDbDxfFiler* filer)
{
  // The same hand-over as for attributes, with the prompt in group 3 and the constant flag as bit
  // 2 of group 70.
  return dxfInText(filer, "KyDbAttributeDefinition", [this](const KyDbDxfItem& item) {
    if (item.code == 2 && isTag(item.asString()))
      mTag = item.asString();
    else if (item.code == 3)
      mPrompt = item.asString();
    else if (item.code == 70)
      mInvisible = item.asInt() & 1, mConstant = item.asInt() & 2;
    else if (item.code == 73)
      mFieldLength = static_cast<std::uint16_t>(item.asInt());
    else
      return item.code == 2;
    return true;
  });
}
