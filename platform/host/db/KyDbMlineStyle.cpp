// KyDbMlineStyle.cpp - multiline styles, their filing and the drawing's
// multiline-style dictionary.
#include "KyDbMlineStyle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"

// Keeps a multiline style, files it in the native and DXF formats, and finds or adds styles in the
// drawing's dictionary. The setters check their input before they change anything. The two reading
// methods fill the members directly and call isValid() at the end, so a filed style meets the same
// limits as one built through the setters. In each format the reading and writing methods must
// agree on order. The free functions at the end go from the named-objects dictionary to the style
// dictionary and then to a style, with "Standard" as the fallback.
KYRX_DEFINE_MEMBERS_DXF(KyDbMlineStyle, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbMlineStyle),
                        "MLINESTYLE", nullptr)

namespace {
constexpr const char* kDictionary = "KYMO_MLINESTYLE";
constexpr const char* kMarker = "KyDbMlineStyle";
// Also the default name of a new KyDbMlineStyle, so a default-constructed style can be stored
// under this key as it is.
constexpr const char* kStandard = "Standard";
// DXF groups; an element's offset, colour and linetype follow one another.
enum DxfGroup : int {
  kName = 2,
  kDescription = 3,
  kLinetype = 6,
  kOffset = 49,
  kStartAngle = 51,
  kEndAngle = 52,
  // Used for the fill and for each element; only its place before or after the first offset tells
  // them apart.
  kColor = 62,
  kFlags = 70,
  kCount = 71,
};

// Both bounds are excluded: the default quarter turn passes, while 0 and pi are refused.
bool isCapAngle(double angle)
{
  return std::isfinite(angle) && angle > 0.0 && angle < std::numbers::pi;
}

// The index is unsigned, so only its upper bound needs a test.
bool isElement(const KyDbMlineStyle::Element& element)
{
  return std::isfinite(element.offset) && element.colorIndex <= 257 && !element.linetype.empty();
}
} // namespace

Kymo::ErrorStatus KyDbMlineStyle::setName(const std::string& name)
{
  return name.empty() ? Kymo::eInvalidInput : setField(mName, name);
}

// Both angles are tested before either is stored, so a bad end angle leaves the start angle as it
// was.
Kymo::ErrorStatus KyDbMlineStyle::setAngles(double start, double end)
{
  if (!isCapAngle(start) || !isCapAngle(end))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStartAngle = start;
  mEndAngle = end;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMlineStyle::setElements(const std::vector<Element>& elements)
{
  if (elements.empty() || elements.size() > kMaxElements ||
      !std::ranges::all_of(elements, isElement))
    return Kymo::eInvalidInput;
  return setField(mElements, elements);
}

std::vector<double> KyDbMlineStyle::offsets() const
{
  std::vector<double> offsets;
  for (const Element& element : mElements)
    offsets.push_back(element.offset);
  return offsets;
}

// Flags and description have no limits here; any value read for them is accepted.
bool KyDbMlineStyle::isValid() const
{
  return !mName.empty() && isCapAngle(mStartAngle) && isCapAngle(mEndAngle) && mFillColor <= 257 &&
         !mElements.empty() && mElements.size() <= kMaxElements &&
         std::ranges::all_of(mElements, isElement);
}

// The order of these writes is the format: qdfInFields reads the same fields in the same order,
// with the count ahead of the elements.
Kymo::ErrorStatus KyDbMlineStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mName);
  filer->writeString(mDescription);
  filer->writeInt16(mFlags);
  filer->writeUInt16(mFillColor);
  filer->writeDouble(mStartAngle);
  filer->writeDouble(mEndAngle);
  filer->writeUInt32(std::uint32_t(mElements.size()));
  for (const Element& element : mElements) {
    filer->writeDouble(element.offset);
    filer->writeUInt16(element.colorIndex);
    filer->writeString(element.linetype);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbMlineStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  filer->readString(&mName);
  filer->readString(&mDescription);
  filer->readInt16(&mFlags);
  filer->readUInt16(&mFillColor);
  filer->readDouble(&mStartAngle);
  filer->readDouble(&mEndAngle);
  if (filer->readCount(&count, sizeof(double) + sizeof(std::uint16_t)) != Kymo::eOk)
    return filer->filerStatus();
  mElements.assign(count, Element());
  for (Element& element : mElements) {
    filer->readDouble(&element.offset);
    filer->readUInt16(&element.colorIndex);
    filer->readString(&element.linetype);
  }
  // Checked only after a clean read, so that an earlier filing error isn't replaced by this one.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "multiline style \"" + mName + "\" is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbMlineStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kMarker);
  filer->writeString(kName, mName);
  filer->writeInt16(kFlags, mFlags);
  filer->writeString(kDescription, mDescription);
  // The fill colour has to go out before the first offset, because dxfInFields gives any colour
  // after an offset to that element.
  filer->writeInt16(kColor, std::int16_t(mFillColor));
  // Angles are radians in memory and degrees in DXF; dxfInFields divides by the same factor.
  filer->writeDouble(kStartAngle, mStartAngle * kDxfDegrees);
  filer->writeDouble(kEndAngle, mEndAngle * kDxfDegrees);
  filer->writeInt16(kCount, std::int16_t(mElements.size()));
  for (const Element& element : mElements) {
    filer->writeDouble(kOffset, element.offset);
    filer->writeInt16(kColor, std::int16_t(element.colorIndex));
    filer->writeString(kLinetype, element.linetype);
  }
  return filer->filerStatus();
}

// The first colour is the fill's; each offset starts an element that later
// colour and linetype groups complete.
Kymo::ErrorStatus KyDbMlineStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // No list has -1 elements, so a style without a count group fails the comparison at the end.
  std::int64_t count = -1;
  std::vector<Element> elements;
  bool fillRead = false;
  const Kymo::ErrorStatus es = kydbDxfInSubclass(filer, kMarker, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kName:
      mName = item.asString();
      break;
    case kDescription:
      mDescription = item.asString();
      break;
    case kFlags:
      mFlags = std::int16_t(item.asInt());
      break;
    case kStartAngle:
      mStartAngle = item.asDouble() / kDxfDegrees;
      break;
    case kEndAngle:
      mEndAngle = item.asDouble() / kDxfDegrees;
      break;
    case kCount:
      count = item.asInt();
      break;
    case kOffset:
      // The new element starts with colour and linetype "by layer", which stay if no group follows
      // for them.
      elements.push_back({item.asDouble()});
      break;
    case kColor:
      // Clamping comes before the narrowing cast: 65543 would wrap to 7 and pass, but as 999 it is
      // over 257 and isValid() refuses it. Negative values become 0.
      if (!elements.empty())
        elements.back().colorIndex = std::uint16_t(std::clamp<std::int64_t>(item.asInt(), 0, 999));
      else if (!fillRead)
        mFillColor = std::uint16_t(std::clamp<std::int64_t>(item.asInt(), 0, 999));
      fillRead = true;
      break;
    case kLinetype:
      // A linetype ahead of the first offset belongs to no element and is ignored.
      if (!elements.empty())
        elements.back().linetype = item.asString();
      break;
    default:
      break;
    }
  });
  if (es != Kymo::eOk)
    return es;
  mElements = std::move(elements);
  // The count must match the offsets actually read: a count of 3 with two offsets is an error,
  // even if both elements are good.
  if (count != std::int64_t(mElements.size()) || !isValid()) {
    filer->setError(Kymo::eInvalidDxfCode, "multiline style \"" + mName + "\" is invalid");
    return filer->filerStatus();
  }
  return Kymo::eOk;
}

// Without `create` this only looks up and changes nothing. With it, a missing dictionary is added,
// and "Standard" is put back even into a dictionary that was already there.
Kymo::ErrorStatus kydbMlineStyleDictionaryId(KyDbDatabase* db, KyDbObjectId& id, bool create)
{
  id = {};
  if (!db)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  if (!named)
    return Kymo::eNoDatabase;
  Kymo::ErrorStatus es = named->getAt(kDictionary, id);
  // The named-objects dictionary is opened for read and upgraded only when something has to be
  // added. If the upgrade is refused, its status is returned and nothing is added.
  if (es == Kymo::eKeyNotFound && create && (es = named->upgradeOpen()) == Kymo::eOk)
    es = named->setAt(kDictionary, std::make_unique<KyDbDictionary>(), id);
  if (es != Kymo::eOk || !create)
    return es;
  // Every multiline style dictionary has "Standard", the style of last resort.
  KyDbOpenGuard<KyDbDictionary> styles(id, KyDbOpenMode::eForWrite);
  KyDbObjectId standard;
  if (styles && !styles->has(kStandard))
    return styles->setAt(kStandard, std::make_unique<KyDbMlineStyle>(), standard);
  // The entry exists but couldn't be opened as a dictionary.
  return styles ? Kymo::eOk : Kymo::eWrongObjectType;
}

// The look-up leaves `create` false, so asking for a style never adds a dictionary to the drawing.
KyDbObjectId kydbMlineStyleNamed(KyDbDatabase* db, const std::string& name)
{
  KyDbObjectId dictionaryId, style;
  if (kydbMlineStyleDictionaryId(db, dictionaryId) != Kymo::eOk)
    return {};
  KyDbOpenGuard<KyDbDictionary> styles(dictionaryId, KyDbOpenMode::eForRead);
  if (styles && styles->getAt(name, style) != Kymo::eOk)
    styles->getAt(kStandard, style);
  return style;
}
