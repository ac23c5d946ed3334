// QorDbMvBlockRef.cpp - multi-view block references, their view instances
// and attributes, and how they follow the definition and its blocks.
#include "QorDbMvBlockRef.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <strings.h>

#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbMvBlockDef.h"
#include "QorFilingConvention.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorStreamCollectBodies.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

KYRX_DEFINE_MEMBERS(QorMvBlockAttribute, QorImpObj, QorMvBlockAttribute::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMvBlockAttribute; })
QOR_CLASS_INFO(QorMvBlockAttribute, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorMvBlockViewInstance, QorImpObj, QorMvBlockViewInstance::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMvBlockViewInstance; })
QOR_CLASS_INFO(QorMvBlockViewInstance, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpMvBlockRef, QorImpBlockRef, QorImpMvBlockRef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMvBlockRef; })
QOR_CLASS_INFO(QorImpMvBlockRef, QorImpBlockRef, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMvBlockRef, QorDbBlockRef, 21, 0, 893, []() -> KyRxObject* { return new QorDbMvBlockRef; },
    "QOR_MVBLOCK_REF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMvBlockRef, QorDbBlockRef, gQorCoreModule, -1, 13360);

namespace {

constexpr const char* kInstancesName = "QOR_DISP_REPBLOCK_INSTANCES";
constexpr const char* kAttributesName = "QOR_ATTRIBUTES";

// Both constructors set up their member array here, so that the array knows its name and the
// object it belongs to.
void initRefArray(QorImpArray& array, const char* name, QorImpObj* parent)
{
  array.setName(name);
  array.setParentImp(parent);
}

/// The block's attribute definitions that give attributes: those not constant.
Kymo::ErrorStatus
forEachAttributeDefinition(KyDbObjectId blockId,
                           const std::function<void(const KyDbAttributeDefinition&)>& visit)
{
  // A block that doesn't open gives its open status without a single visit, so callers can tell an
  // unreadable block from one without attribute definitions.
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbAttributeDefinition> definition(it.objectId(), KyDbOpenMode::eForRead);
    // Other entities of the block don't open as attribute definitions and are passed over.
    // Constant definitions are left out because their text is fixed in the block itself.
    if (definition && !definition->isConstant())
      visit(*definition);
  }
  return Kymo::eOk;
}

// The identity matrix leaves the attribute in the block's own coordinates, without the placement
// of any reference. The prompt is handed on separately and kept beside the attribute.
std::unique_ptr<QorMvBlockAttribute> attributeFrom(const KyDbAttributeDefinition& definition)
{
  auto attribute = std::make_unique<KyDbAttribute>();
  attribute->setAttributeFromBlock(definition, KyGeMatrix3d());
  return std::make_unique<QorMvBlockAttribute>(definition.prompt(), std::move(attribute));
}

/// Whether the attribute has its definition's prompt (letter case aside)
/// and properties; text style, slant, mirroring and width only with `textStyle`.
bool hasPropertiesOf(const QorMvBlockAttribute& held, const KyDbAttributeDefinition& definition,
                     bool textStyle)
{
  const KyDbAttribute& a = *held.attribute();
  // Held outside the drawing, the attribute answers its layer, linetype and
  // style only as another attribute outside it would: compare with one.
  KyDbAttribute d;
  d.setAttributeFromBlock(definition, KyGeMatrix3d());
  // The numbers may be compared exactly because both sides are filled by the same
  // setAttributeFromBlock call. The value isn't compared, so an attribute whose text was filled in
  // still counts as having its definition's properties.
  const bool same =
      strcasecmp(held.prompt().c_str(), definition.prompt().c_str()) == 0 &&
      a.normal().isEqualTo(d.normal()) && a.layerId() == d.layerId() &&
      a.linetypeId() == d.linetypeId() && a.color() == d.color() &&
      a.linetypeScale() == d.linetypeScale() && a.visible() == d.visible() &&
      a.isInvisible() == d.isInvisible() && a.fieldLength() == d.fieldLength() &&
      a.horizontalMode() == d.horizontalMode() && a.verticalMode() == d.verticalMode() &&
      a.position().isEqualTo(d.position()) && a.alignmentPoint().isEqualTo(d.alignmentPoint()) &&
      a.thickness() == d.thickness() && a.rotation() == d.rotation() && a.height() == d.height();
  if (!same || !textStyle)
    return same;
  return a.textStyle() == d.textStyle() && a.oblique() == d.oblique() &&
         a.isMirroredInX() == d.isMirroredInX() && a.isMirroredInY() == d.isMirroredInY() &&
         a.widthFactor() == d.widthFactor();
}

/// Gives the attribute its definition's prompt and properties; its tag and
/// value stay, and so do its text style, slant, mirroring and width unless `textStyle`.
void takePropertiesOf(QorMvBlockAttribute& held, const KyDbAttributeDefinition& definition,
                      bool textStyle)
{
  held.setPrompt(definition.prompt());
  KyDbAttribute& attribute = *held.attributeForWrite();
  // setAttributeFromBlock overwrites everything at once, so whatever has to survive is read before
  // that call and put back after it.
  const std::string tag = attribute.tag(), text = attribute.textString();
  const KyDbObjectId style = attribute.textStyle();
  const double oblique = attribute.oblique(), width = attribute.widthFactor();
  const bool mirroredInX = attribute.isMirroredInX(), mirroredInY = attribute.isMirroredInY();
  attribute.setAttributeFromBlock(definition, KyGeMatrix3d());
  attribute.setTag(tag);
  attribute.setTextString(text);
  // With textStyle the definition's style values, just taken over, stand. Without it the earlier
  // ones return, including mirroring that unmirror may have flipped to keep the text readable.
  if (textStyle)
    return;
  attribute.setTextStyle(style);
  attribute.setOblique(oblique);
  attribute.setWidthFactor(width);
  attribute.mirrorInX(mirroredInX);
  attribute.mirrorInY(mirroredInY);
}

} // namespace

// ------------------------------------------------------------ attribute

namespace {

// The DXF bits of an attribute's mirroring.
constexpr int kMirroredInX = 2, kMirroredInY = 4;

/// Takes a group of the attribute's text layout; false for another group.
/// A value the text refuses leaves what it had.
bool dxfInTextGroup(KyDbAttribute& attribute, const KyDbDxfItem& item)
{
  // The codes match those QorMvBlockAttribute::dxfOutFields writes after group 70; a property
  // added there needs its case here too.
  switch (item.code) {
  case 172:
    attribute.setColorIndex(static_cast<std::uint16_t>(item.asInt()));
    return true;
  case 149:
    attribute.setThickness(item.asDouble());
    return true;
  case 41:
    attribute.setWidthFactor(item.asDouble());
    return true;
  case 51:
    attribute.setOblique(item.asDouble());
    return true;
  // Each direction takes the state of its own bit, so a cleared bit also turns mirroring off: 6
  // sets both, 4 sets y and clears x, 0 clears both.
  case 71:
    attribute.mirrorInX(item.asInt() & kMirroredInX);
    attribute.mirrorInY(item.asInt() & kMirroredInY);
    return true;
  case 72:
    attribute.setHorizontalMode(static_cast<KyDbText::HorzMode>(item.asInt()));
    return true;
  case 11:
    attribute.setAlignmentPoint(item.asPoint());
    return true;
  // The item hands out coordinates as a point, so the normal is rebuilt from its three components.
  case 210: {
    const KyGePoint3d p = item.asPoint();
    attribute.setNormal(KyGeVector3d(p.x, p.y, p.z));
    return true;
  }
  case 73:
    attribute.setVerticalMode(static_cast<KyDbText::VertMode>(item.asInt()));
    return true;
  case 74:
    attribute.setFieldLength(static_cast<int>(item.asInt()));
    return true;
  default:
    return false;
  }
}

} // namespace

// The attribute exists from the start, since the other methods dereference mAttribute without
// testing it.
QorMvBlockAttribute::QorMvBlockAttribute() : mAttribute(std::make_unique<KyDbAttribute>()) {}

// Takes ownership of the attribute, which must not be null.
QorMvBlockAttribute::QorMvBlockAttribute(const std::string& prompt,
                                         std::unique_ptr<KyDbAttribute> attribute)
    : mPrompt(prompt), mAttribute(std::move(attribute))
{
}

Kymo::ErrorStatus QorMvBlockAttribute::setPrompt(const std::string& prompt)
{
  // An equal prompt returns before the write check, so syncing an unchanged prompt needs no write
  // access and leaves the object unmodified.
  if (prompt == mPrompt)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPrompt = prompt;
  return Kymo::eOk;
}

// Changes made through the returned pointer go past this object, so it is marked modified
// beforehand. Readers should use attribute() instead, or the object counts as changed for nothing.
KyDbAttribute* QorMvBlockAttribute::attributeForWrite()
{
  assertWriteEnabled();
  mModified = true;
  return mAttribute.get();
}

Kymo::ErrorStatus QorMvBlockAttribute::copyFrom(const KyRxObject* other)
{
  const auto* source = QorMvBlockAttribute::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // The host's attribute has no copy of its own: it goes through a copy filer,
  // as the native record carries it.
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, source->mAttribute->database());
  if (auto es = source->mAttribute->qdfOutFields(&filer); es != Kymo::eOk)
    return es;
  // Reading has to start at the beginning of what was just written.
  filer.rewind();
  // The copy is read into a fresh attribute and swapped in only once complete, so a failing filer
  // leaves the prompt and attribute held until now in place.
  auto copy = std::make_unique<KyDbAttribute>();
  if (auto es = copy->qdfInFields(&filer); es != Kymo::eOk)
    return es;
  mPrompt = source->mPrompt;
  mAttribute = std::move(copy);
  mModified = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockAttribute::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is the file format: base data, this class's version, prompt, then the attribute's
  // own record. qdfInFields reads in the same order.
  filer->writeInt16(kCurrentVersion);
  filer->writeString(mPrompt);
  return mAttribute->qdfOutFields(filer);
}

Kymo::ErrorStatus QorMvBlockAttribute::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::string prompt;
  filer->readString(&prompt);
  // Prompt and attribute go into locals first. The filer's status is looked at once after both
  // reads, which also catches a failed string, and only then do the members change.
  auto read = std::make_unique<KyDbAttribute>();
  if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mPrompt = prompt;
  mAttribute = std::move(read);
  mModified = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockAttribute::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // The attribute isn't filed whole as in QDF: each property goes out in a group of its own. A
  // property without a group here, such as the layer or the text style, isn't carried by these
  // groups.
  qorDxfOutVersion(filer, "QorMvBlockAttribute", kCurrentVersion);
  filer->writeString(305, mPrompt);
  filer->writeString(2, mAttribute->tag());
  filer->writeString(1, mAttribute->textString());
  filer->writePoint3d(10, mAttribute->position());
  filer->writeDouble(40, mAttribute->height());
  filer->writeDouble(50, mAttribute->rotation());
  filer->writeInt16(70, mAttribute->isInvisible() ? 1 : 0);
  const KyDbAttribute& text = *mAttribute;
  filer->writeInt16(172, static_cast<std::int16_t>(text.colorIndex()));
  filer->writeDouble(149, text.thickness());
  filer->writeDouble(41, text.widthFactor());
  filer->writeDouble(51, text.oblique());
  // The two states share one group: mirrored in both directions gives 2 | 4 = 6, in neither gives
  // 0.
  filer->writeInt16(71, static_cast<std::int16_t>((text.isMirroredInX() ? kMirroredInX : 0) |
                                                  (text.isMirroredInY() ? kMirroredInY : 0)));
  filer->writeInt16(72, text.horizontalMode());
  filer->writePoint3d(11, text.alignmentPoint());
  filer->writeVector3d(210, text.normal());
  filer->writeInt16(73, text.verticalMode());
  filer->writeInt16(74, static_cast<std::int16_t>(text.fieldLength()));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorMvBlockAttribute::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorMvBlockAttribute", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Groups are applied straight to the held attribute, unlike in qdfInFields, so those read before
  // a failure stay applied.
  KyDbAttribute& attribute = *mAttribute;
  // The callback answers true for a group it has taken. Codes not listed here get a second chance
  // in dxfInTextGroup, whose false then becomes the answer.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 305:
      mPrompt = item.asString();
      return true;
    case 2:
      attribute.setTag(item.asString());
      return true;
    case 1:
      attribute.setTextString(item.asString());
      return true;
    case 10:
      attribute.setPosition(item.asPoint());
      return true;
    case 40:
      attribute.setHeight(item.asDouble());
      return true;
    case 50:
      attribute.setRotation(item.asDouble());
      return true;
    case 70:
      // Only the lowest bit counts, as dxfOutFields writes 1 or 0.
      attribute.setInvisible(item.asInt() & 1);
      return true;
    default:
      return dxfInTextGroup(attribute, item);
    }
  });
}

namespace {

/// The text with each line break a paragraph and the "\\mt" marks taken out.
std::string mtextContents(const std::string& text)
{
  // Works in one pass, copying what matches neither pattern. A line break stored as a single
  // character is copied as it is; only the carriage return and line feed pair becomes a paragraph.
  std::string contents;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end of the text compare looks at the characters that are left, so a lone last
    // carriage return simply doesn't match.
    if (text.compare(i, 2, "\r\n") == 0) {
      contents += "\\P";
      // Together with the loop's own step this passes both characters of the break.
      ++i;
    } else if (text.compare(i, 3, "\\mt") == 0) {
      // Together with the loop's own step this passes the three characters of the mark, so a mark
      // followed by Wall leaves Wall.
      i += 2;
    } else {
      contents += text[i];
    }
  }
  return contents;
}

/// Attachment of the multiline text and whether it is placed from the
/// alignment point, by horizontal mode.
struct MTextPlace {
  KyDbMText::AttachmentPoint attachment;
  bool fromAlignment;
};
// Indexed by the horizontal mode, 0 to 5: left, center, right, aligned, middle, fit. Left, aligned
// and fit start at the text's position; the other three hang from the alignment point. updateMText
// checks the range before indexing, so its limits must follow the size of this table.
constexpr MTextPlace kMTextPlaces[] = {{KyDbMText::kTopLeft, false},  {KyDbMText::kTopCenter, true},
                                       {KyDbMText::kTopRight, true},  {KyDbMText::kTopLeft, false},
                                       {KyDbMText::kTopCenter, true}, {KyDbMText::kTopLeft, false}};

/// How far above its point the top of the text lies.
double topOffset(const KyDbAttribute& attribute)
{
  const double height = attribute.height();
  const int horizontal = attribute.horizontalMode();
  // Left text is placed from its position on the baseline, so its top is one text height up
  // whatever the vertical mode.
  if (horizontal == 0)
    return height;
  if (horizontal == 4)
    return height / 2;
  // For modes 1 to 3 the point is the bottom, the middle or the top of the text. With a height of
  // 2 the offsets are 2 from the baseline, 3 from the bottom, 1 from the middle and 0 from the
  // top.
  switch (attribute.verticalMode()) {
  case 0:
    return height;
  case 1:
    return 1.5 * height;
  case 2:
    return height / 2;
  default:
    return 0.0;
  }
}

} // namespace

void QorMvBlockAttribute::updateMText()
{
  const KyDbAttribute& attribute = *mAttribute;
  // The multiline text is made on first use and refilled on later calls, so the same object lives
  // on between updates.
  if (!mMText)
    mMText = std::make_unique<KyDbMText>();
  KyDbMText& text = *mMText;
  text.setPropertiesFrom(attribute);
  text.setTextHeight(attribute.height());
  text.setNormal(attribute.normal());
  // A text's rotation is measured from the x axis that belongs to its normal, so the direction is
  // that axis turned about the normal.
  KyGeVector3d direction = qorGetXAxisForNormal(attribute.normal());
  text.setDirection(direction.rotateBy(attribute.rotation(), attribute.normal()));
  text.setContents(mtextContents(attribute.textString()));
  const int horizontal = attribute.horizontalMode();
  // A mode outside the table leaves attachment and location as they were; the properties, height,
  // direction and contents above have already been taken.
  if (horizontal < 0 || horizontal > 5)
    return;
  const MTextPlace& place = kMTextPlaces[horizontal];
  text.setAttachment(place.attachment);
  // The multiline text is attached at its top, the attribute at its own point, so the location
  // moves up by the difference. The offset is first laid out in the xy plane: with height 2 and
  // left alignment it is (0, 2, 0), which a rotation of 90 degrees turns into (-2, 0, 0).
  KyGeVector3d up(0, topOffset(attribute), 0);
  up.rotateBy(attribute.rotation(), KyGeVector3d::kZAxis);
  // With the normal along z the offset already lies in the text's plane, and the cross product
  // would give no axis to turn about.
  if (!attribute.normal().isCodirectionalTo(KyGeVector3d::kZAxis))
    up.transformBy(KyGeMatrix3d::rotation(KyGeVector3d::kZAxis.angleTo(attribute.normal()),
                                          KyGeVector3d::kZAxis.crossProduct(attribute.normal())));
  text.setLocation((place.fromAlignment ? attribute.alignmentPoint() : attribute.position()) + up);
}

// -------------------------------------------------------- view instance

QorMvBlockViewInstance::QorMvBlockViewInstance()
{
  initRefArray(mAttributes, kAttributesName, this);
}

// Null for an index outside the array. The cast takes away the constness of the array's const
// access, so a const instance still hands out attributes that can be changed.
QorMvBlockAttribute* QorMvBlockViewInstance::attributeAt(int index) const
{
  return index >= 0 && index < mAttributes.count()
             ? QorMvBlockAttribute::cast(const_cast<QorImpObj*>(mAttributes.at(index)))
             : nullptr;
}

bool QorMvBlockViewInstance::findAttributeByTag(const std::string& tag, int& index) const
{
  // The out parameter is also the loop counter: it stays on the first match, letter case aside,
  // and is set to -1 when there is none.
  for (index = 0; index < attributeCount(); ++index)
    if (strcasecmp(attributeAt(index)->tag().c_str(), tag.c_str()) == 0)
      return true;
  index = -1;
  return false;
}

Kymo::ErrorStatus QorMvBlockViewInstance::setBlockId(KyDbObjectId id)
{
  // Setting the same block again must stop here, because going on would replace the attributes and
  // lose the values filled in.
  if (id == mBlockId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBlockId = id;
  // The new attributes are gathered outside the array, so a block that can't be opened leaves the
  // old ones in place. That case still returns eOk: the id has been taken.
  std::vector<std::unique_ptr<QorImpObj>> made;
  if (forEachAttributeDefinition(id, [&](const KyDbAttributeDefinition& definition) {
        made.push_back(attributeFrom(definition));
      }) != Kymo::eOk)
    return Kymo::eOk;
  return qorReplaceArrayMembers(mAttributes, std::move(made));
}

Kymo::ErrorStatus QorMvBlockViewInstance::setOffset(const KyGeVector3d& offset)
{
  if (offset == mOffset)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOffset = offset;
  return Kymo::eOk;
}

// The status tells whether the comparison could be made, the argument its result: true when block
// and instance differ. On an error the argument isn't written.
Kymo::ErrorStatus QorMvBlockViewInstance::isInStepByTag(bool& outOfStep) const
{
  std::multiset<std::string> tags;
  if (auto es = forEachAttributeDefinition(
          mBlockId,
          [&](const KyDbAttributeDefinition& definition) { tags.insert(definition.tag()); });
      es != Kymo::eOk)
    return es;
  // Unequal counts settle it. With equal counts each attribute's tag is looked up: tags A and B
  // against attributes A and C are 2 each, but C isn't found, so the instance is out of step.
  outOfStep = tags.size() != std::size_t(attributeCount());
  for (int i = 0; i < attributeCount() && !outOfStep; ++i)
    outOfStep = tags.count(attributeAt(i)->tag()) == 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewInstance::isInStep(bool& outOfStep, bool textStyle) const
{
  // Properties are compared only once the tags agree; a failed or already negative tag check is
  // handed back as it is.
  if (auto es = isInStepByTag(outOfStep); es != Kymo::eOk || outOfStep)
    return es;
  // The visit can't be cut short, so the remaining definitions are still looked at after a
  // difference; the flag is only ever raised here, not lowered again.
  return forEachAttributeDefinition(mBlockId, [&](const KyDbAttributeDefinition& definition) {
    if (int at; findAttributeByTag(definition.tag(), at) &&
                !hasPropertiesOf(*attributeAt(at), definition, textStyle))
      outOfStep = true;
  });
}

// Fits the attributes to the block's definitions while keeping the values of those that stay.
// Attributes held A, B, C and definitions B, C, D end as B, C, D: B and C keep their values, D is
// new and A is gone with its value.
Kymo::ErrorStatus QorMvBlockViewInstance::syncAttributes(bool properties, bool textStyle)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::set<std::string> tags;
  std::vector<std::unique_ptr<QorImpObj>> added;
  // The array keeps its members during the visit, since the lookup by tag needs them and a block
  // that doesn't open must leave them untouched. New attributes wait in their own list.
  if (auto es = forEachAttributeDefinition(mBlockId,
                                           [&](const KyDbAttributeDefinition& definition) {
                                             tags.insert(definition.tag());
                                             int at = -1;
                                             if (!findAttributeByTag(definition.tag(), at))
                                               added.push_back(attributeFrom(definition));
                                             else if (properties)
                                               takePropertiesOf(*attributeAt(at), definition,
                                                                textStyle);
                                           });
      es != Kymo::eOk)
    return es;
  std::vector<std::unique_ptr<QorImpObj>> kept;
  std::vector<std::unique_ptr<QorImpObj>> old;
  // Detaching hands the members over, so they can be moved one by one. Those not moved on are
  // destroyed with the list when the method returns.
  mAttributes.detachAll(old);
  for (auto& member : old)
    if (tags.count(QorMvBlockAttribute::cast(member.get())->tag()))
      kept.push_back(std::move(member));
  // New attributes follow the kept ones, so the order may differ from that of the definitions in
  // the block.
  for (auto& member : added)
    kept.push_back(std::move(member));
  return qorReplaceArrayMembers(mAttributes, std::move(kept));
}

Kymo::ErrorStatus QorMvBlockViewInstance::copyFrom(const KyRxObject* other)
{
  const auto* source = QorMvBlockViewInstance::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // The id is assigned directly, as setBlockId would build new attributes from the block; the
  // source's own attributes, with their values, are copied instead.
  mBlockId = source->mBlockId;
  mOffset = source->mOffset;
  return mAttributes.copyFrom(&source->mAttributes);
}

Kymo::ErrorStatus QorMvBlockViewInstance::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Filed as a hard pointer, so the block counts as in use while an instance names it.
  filer->writeHardPointerId(mBlockId);
  filer->writeVector3d(mOffset);
  return mAttributes.qdfOutFields(filer);
}

Kymo::ErrorStatus QorMvBlockViewInstance::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Id and offset wait in locals until the attribute array has been read too, so a failure leaves
  // both as they were.
  KyDbObjectId block;
  KyGeVector3d offset;
  filer->readHardPointerId(&block);
  filer->readVector3d(&offset);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (auto es = qorQdfInArrayWhole(filer, mAttributes); es != Kymo::eOk)
    return es;
  // Not through setBlockId, which would replace the attributes just read with fresh ones from the
  // block.
  mBlockId = block;
  mOffset = offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewInstance::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorMvBlockViewInstance", kCurrentVersion);
  // The block goes out before the attributes. On reading, setBlockId may replace the whole array,
  // so a block group after the attributes would discard them.
  filer->writeObjectId(341, mBlockId);
  filer->writeVector3d(15, mOffset);
  return mAttributes.dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorMvBlockViewInstance::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorMvBlockViewInstance", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The callback can only say whether it took a group, so a failure inside the array is carried
  // out through this variable.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 341) {
      setBlockId(item.asObjectId());
      return true;
    }
    if (item.code == 15) {
      const KyGePoint3d p = item.asPoint();
      setOffset(KyGeVector3d(p.x, p.y, p.z));
      return true;
    }
    return qorDxfInArrayIfBracketed(filer, item, mAttributes, arrayStatus);
  });
  // The array's failure takes precedence over the status of the group loop.
  return arrayStatus != Kymo::eOk ? qorDxfFail(filer, arrayStatus) : es;
}

// ------------------------------------------------------ reference data

QorImpMvBlockRef::QorImpMvBlockRef()
{
  initRefArray(mInstances, kInstancesName, this);
}

QorMvBlockViewInstance* QorImpMvBlockRef::viewInstanceAt(int index) const
{
  return index >= 0 && index < mInstances.count()
             ? QorMvBlockViewInstance::cast(const_cast<QorImpObj*>(mInstances.at(index)))
             : nullptr;
}

// Gives the first instance of the block, or null. update makes one instance for each block of the
// definition, so there is no second one to look for after it has run.
QorMvBlockViewInstance* QorImpMvBlockRef::findViewInstance(KyDbObjectId blockId) const
{
  for (int i = 0; i < viewInstanceCount(); ++i)
    if (viewInstanceAt(i)->blockId() == blockId)
      return viewInstanceAt(i);
  return nullptr;
}

bool QorImpMvBlockRef::isOutOfStep(const QorDbMvBlockDef& definition, bool full,
                                   bool textStyle) const
{
  KyDbObjectIdArray blocks;
  definition.getBlockIds(blocks);
  // The definition lists each block once, so a different number of instances already means a block
  // was added or dropped. The order isn't compared.
  if (blocks.size() != std::size_t(viewInstanceCount()))
    return true;
  for (KyDbObjectId block : blocks) {
    const QorMvBlockViewInstance* instance = findViewInstance(block);
    if (!instance)
      return true;
    bool outOfStep = false;
    const Kymo::ErrorStatus es =
        full ? instance->isInStep(outOfStep, textStyle) : instance->isInStepByTag(outOfStep);
    // An instance whose block couldn't be read doesn't count as out of step, as nothing was
    // compared.
    if (es == Kymo::eOk && outOfStep)
      return true;
  }
  return false;
}

// Rebuilds the instances in the order of the definition's blocks. With instances of A and B and a
// definition naming B and C, B's instance is kept and synced, C's is made and A's is dropped with
// its attribute values.
Kymo::ErrorStatus QorImpMvBlockRef::update(const QorDbMvBlockDef& definition, bool full,
                                           bool textStyle)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbObjectIdArray blocks;
  definition.getBlockIds(blocks);
  std::vector<std::unique_ptr<QorImpObj>> old;
  mInstances.detachAll(old);
  std::vector<std::unique_ptr<QorImpObj>> ordered;
  for (KyDbObjectId block : blocks) {
    const auto kept = std::find_if(old.begin(), old.end(), [&](const auto& member) {
      // Instances already taken over leave null pointers behind in the list, hence the test before
      // the cast.
      return member && QorMvBlockViewInstance::cast(member.get())->blockId() == block;
    });
    if (kept != old.end()) {
      auto& instance = *QorMvBlockViewInstance::cast(kept->get());
      // The instance is kept whatever the sync returns, so one block that can't be read doesn't
      // cost the attribute values held for it.
      full ? instance.sync(textStyle) : instance.syncByTag();
      ordered.push_back(std::move(*kept));
      continue;
    }
    auto made = std::make_unique<QorMvBlockViewInstance>();
    // Setting the block on an empty instance also builds its attributes from the block's
    // definitions.
    made->setBlockId(block);
    ordered.push_back(std::move(made));
  }
  return qorReplaceArrayMembers(mInstances, std::move(ordered));
}

Kymo::ErrorStatus QorImpMvBlockRef::setDefinitionId(KyDbObjectId id)
{
  KyDbObjectId current;
  definitionId(current);
  // An unchanged id has nothing to update, but a null one goes on to the base class even when the
  // current id is null.
  if (id == current && !id.isNull())
    return Kymo::eOk;
  if (auto es = QorImpBlockRef::setDefinitionId(id); es != Kymo::eOk)
    return es;
  // The instances are fitted by tag as soon as the definition is set. A definition that can't be
  // opened leaves them as they were, and the new id still stands.
  if (KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForRead); definition)
    return updateByTag(*definition);
  return Kymo::eOk;
}

namespace {

/// Whether the frame is mirrored: its x and y axes span the other side of its z axis.
bool isMirrored(const KyGeMatrix3d& frame)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  // Both vectors are brought to unit length, so scaling doesn't disturb the comparison. With x =
  // (-1, 0, 0), y = (0, 1, 0) and z = (0, 0, 1) the product is (0, 0, -1), the other side of z:
  // mirrored.
  return !x.crossProduct(y).normal().isEqualTo(z.normal());
}

// Takes the vector by value because rotateBy changes the vector it is called on; the caller's
// stays as it was.
KyGeVector3d rotated(KyGeVector3d vector, double angle, const KyGeVector3d& axis)
{
  return vector.rotateBy(angle, axis);
}

} // namespace

/// What the attributes of one mirroring are turned back in.
struct QorImpMvBlockRef::Unmirror {
  KyGeVector3d g, d;  // the arbitrary-axis x axis of the new normal and its perpendicular
  KyGeVector3d z;     // the previous normal
  double alpha = 0.0; // from g to the new x axis about the new normal
  double sign = 1.0;  // -1 when the previous frame was mirrored
};

// Flips the text's own mirroring so that it reads the right way round again, then moves its
// points, and where needed gives it a half turn, to make up for the flip. The move depends on how
// the text is aligned.
void QorImpMvBlockRef::unmirror(KyDbAttribute& attribute, const Unmirror& frame)
{
  const int horizontal = attribute.horizontalMode();
  const bool defaultAlignment =
      horizontal == KyDbText::kTextLeft && attribute.verticalMode() == KyDbText::kTextBase;
  // Flipped before measuring, so the extents below are those of the text as it will be drawn.
  attribute.mirrorInX(!attribute.isMirroredInX());
  KyDbExtents extents;
  attribute.getGeomExtents(extents);
  // Width and height come from the extents, so they are measured along the x and y axes, not along
  // the text.
  const double w = extents.maxPoint().x - extents.minPoint().x;
  const double t = extents.maxPoint().y - extents.minPoint().y;
  const double r = attribute.rotation();
  // The baseline direction of the text and the direction across it, both from the axes of the new
  // normal turned by the text's rotation about the previous normal.
  const KyGeVector3d u = rotated(frame.g, r, frame.z);
  const KyGeVector3d e = rotated(frame.d, r, frame.z);
  const KyGeVector3d f = rotated(u, frame.alpha, frame.z);
  const double towards = frame.g.angleTo(f, frame.z);
  // Tells whether the text needs a half turn. For a frame that wasn't mirrored before, that is so
  // when the baseline, carried to the new x axis, stays within a quarter turn of g: at 0 it turns,
  // at 180 degrees it doesn't. Coming from a mirrored frame the answer is reversed.
  const bool turn = (towards <= M_PI / 2 || towards > 3 * M_PI / 2) != (frame.sign < 0);
  KyGePoint3d position = attribute.position(), alignment = attribute.alignmentPoint();
  const double s = frame.sign;
  // Position and alignment point move together, so the distance between them stays the same.
  const auto moveBoth = [&](const KyGeVector3d& by) {
    position += by;
    alignment += by;
  };
  // Aligned and fitted text runs between its two points, so instead of a new rotation it is moved
  // across by its height or has its ends exchanged.
  if (horizontal == KyDbText::kTextAlign || horizontal == KyDbText::kTextFit) {
    if (turn)
      moveBoth(e * t);
    else
      std::swap(position, alignment);
  } else if (defaultAlignment) {
    // Text placed from its left end now runs the other way, so it moves by its width along the
    // baseline, backwards when coming from a mirrored frame.
    moveBoth(u * (w * s));
    if (turn) {
      attribute.setRotation(r + M_PI);
      // The half turn makes the move along the baseline needless, so it is taken back. What
      // remains is the height across: for a text 10 wide and 2 high, 2 along e.
      moveBoth(-u * (w * s));
      moveBoth(e * t);
    }
  } else {
    const double half = w / 2;
    // Other alignments move by how far the two points lie apart. For a width of 10, 5 apart is
    // centered and gives no move, 10 apart is right-aligned and gives a full width, (10 - 5) / 5 *
    // 10 = 10, against the baseline.
    const double apart = std::fabs(position.x - alignment.x);
    // A text without width has nothing to make up for along the baseline, and the test keeps the
    // division from being by zero.
    if (half > 0)
      moveBoth(-u * ((apart - half) / half * s * w));
    if (turn) {
      attribute.setRotation(r + M_PI);
      KyGePoint3d p = position, a = alignment;
      // Both points are turned back by the rotation, so that differences in x and y are measured
      // along and across the text.
      p.rotateBy(-r, frame.z);
      a.rotateBy(-r, frame.z);
      // Twice the lift mirrors the text about its middle. At height 2, an alignment point level
      // with the position gives a lift of 1 and a move of 2; one at half the height gives no move.
      const double lift = t / 2 - (a.y - p.y);
      moveBoth(e * (2 * lift));
      // Goes against the first move along the baseline; at rotation 0 the two cancel, as both are
      // computed from the same distance.
      if (half > 0)
        moveBoth(u * ((std::fabs(p.x - a.x) - half) / half * s * w));
    }
  }
  attribute.setPosition(position);
  attribute.setAlignmentPoint(alignment);
}

void QorImpMvBlockRef::ecsChanged(const KyGeMatrix3d& previous)
{
  QorImpBlockRef::ecsChanged(previous);
  const KyGeMatrix3d current = ecs();
  const bool wasMirrored = isMirrored(previous);
  // Moving, turning or scaling without a change of handedness leaves the attributes alone. Only a
  // switch between mirrored and not mirrored needs the work below.
  if (wasMirrored == isMirrored(current))
    return;
  KyGePoint3d origin;
  KyGeVector3d x, y, normal, oldX, oldY, oldNormal;
  current.getCoordSystem(origin, x, y, normal);
  previous.getCoordSystem(origin, oldX, oldY, oldNormal);
  Unmirror frame;
  // Everything that depends only on the two frames is worked out once here and shared by the
  // attributes of every instance.
  frame.g = qorGetXAxisForNormal(normal.normal());
  frame.d = frame.g.perpVector();
  frame.alpha = frame.g.angleTo(x, normal);
  frame.z = oldNormal.normal();
  frame.sign = wasMirrored ? -1.0 : 1.0;
  for (int i = 0; i < viewInstanceCount(); ++i) {
    const QorMvBlockViewInstance& instance = *viewInstanceAt(i);
    for (int a = 0; a < instance.attributeCount(); ++a)
      unmirror(*instance.attributeAt(a)->attributeForWrite(), frame);
  }
}

Kymo::ErrorStatus QorImpMvBlockRef::getBody(Formix::Body& body) const
{
  KyDbObjectId id;
  definitionId(id);
  KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForRead);
  if (!definition)
    return Kymo::eInvalidInput;
  const KyDbObjectId bodyBlockId = definition->data()->bodyBlockId();
  // Without a body block the base class answers; with one, only that block gives the body.
  if (bodyBlockId.isNull())
    return QorImpBlockRef::getBody(body);
  KyDbOpenGuard<KyDbBlockTableRecord> block(bodyBlockId, KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  // A reference outside a drawing has no database of its own, so the working database stands in
  // for it.
  const auto* owner = QorDbMvBlockRef::cast(ownerObject());
  KyDbDatabase* database =
      owner && owner->database() ? owner->database() : hostApplicationServices()->workingDatabase();
  KyGeScale3d factors;
  scale(factors);
  QorStreamCollectBodies stream(database);
  qorDrawByModelSet(stream, database, [&] {
    // Factors apply first, in the block's coordinates, and the reference's frame then places the
    // result. If the transform is refused nothing is drawn or popped, and the method still returns
    // eOk.
    if (stream.pushModelTransform(ecs() * factors.matrix()) != Kymo::eOk)
      return;
    stream.drawBlock(block.get(), {});
    stream.popModelTransform();
  });
  body.init(true);
  stream.getBody(body, false);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMvBlockRef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpBlockRef::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Only a change of units reaches the attributes' own geometry; under any other scaling they stay
  // as they are here.
  if (!scale.unitChange)
    return Kymo::eOk;
  for (int i = 0; i < viewInstanceCount(); ++i) {
    const QorMvBlockViewInstance& instance = *viewInstanceAt(i);
    // Stops at the first attribute that refuses the transform; those before it have already been
    // scaled.
    for (int a = 0; a < instance.attributeCount(); ++a)
      if (auto es = instance.attributeAt(a)->attributeForWrite()->transformBy(scale.matrix);
          es != Kymo::eOk)
        return es;
  }
  return Kymo::eOk;
}

bool QorImpMvBlockRef::hasAttributes() const
{
  for (int i = 0; i < viewInstanceCount(); ++i)
    if (viewInstanceAt(i)->attributeCount() > 0)
      return true;
  return false;
}

Kymo::ErrorStatus QorImpMvBlockRef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpMvBlockRef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpBlockRef::copyFrom(other); es != Kymo::eOk)
    return es;
  // The instances are copied with their attributes rather than rebuilt from the definition, which
  // keeps the values filled in.
  return mInstances.copyFrom(&source->mInstances);
}

Kymo::ErrorStatus QorImpMvBlockRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpBlockRef::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // This class's version number follows the base class's data, so each level can be read by its
  // own version.
  filer->writeInt16(kCurrentVersion);
  return mInstances.qdfOutFields(filer);
}

Kymo::ErrorStatus QorImpMvBlockRef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpBlockRef::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorQdfInArrayWhole(filer, mInstances);
}

Kymo::ErrorStatus QorImpMvBlockRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpBlockRef::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpMvBlockRef", kCurrentVersion);
  return mInstances.dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorImpMvBlockRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpBlockRef::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpMvBlockRef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInArrayIfBracketed(filer, item, mInstances, arrayStatus);
  });
  return arrayStatus != Kymo::eOk ? qorDxfFail(filer, arrayStatus) : es;
}

// ------------------------------------------------------------- record

QorDbMvBlockRef::QorDbMvBlockRef() : QorDbBlockRef(true)
{
  // The record gets multi-view reference data, which its own methods reach through data().
  setImp(std::make_unique<QorImpMvBlockRef>());
}

Kymo::ErrorStatus QorDbMvBlockRef::updateFromDefinition(bool full, bool textStyle)
{
  KyDbObjectId id;
  definitionId(id);
  KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForRead);
  if (!definition)
    return definition.status();
  // eNotApplicable means the reference already agrees with its definition and nothing was touched.
  // The check comes first because update rebuilds the instance array and needs write access.
  if (full ? !data()->isOutOfStep(*definition, textStyle) : !data()->isOutOfStepByTag(*definition))
    return Kymo::eNotApplicable;
  return full ? data()->update(*definition, textStyle) : data()->updateByTag(*definition);
}

Kymo::ErrorStatus QorDbMvBlockRef::message(const KyDbObject* sender, int messageKind,
                                           int relationKind)
{
  const auto* definition = QorDbMvBlockDef::cast(sender);
  // Only a modified multi-view definition is handled here; other senders and messages go to the
  // base class.
  if (!definition || messageKind != QorObjRelGraph::kModified)
    return QorDbBlockRef::message(sender, messageKind, relationKind);
  // Mid-clone the definition may still name blocks not yet translated: the
  // reference follows it when the clone ends.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDatabaseDataQorCore* packet =
          services ? services->databaseData(definition->database()) : nullptr;
      packet && packet->m_deepCloneActive) {
    // Noting the id is all that happens during a clone, and the message doesn't reach the base
    // class.
    packet->addDeferredMvBlockId(objectId());
    return Kymo::eOk;
  }
  // Tested while the reference is open as it is, so one that is erased or already in step isn't
  // raised to write.
  if (isErased() || !data()->isOutOfStepByTag(*definition))
    return QorDbBlockRef::message(sender, messageKind, relationKind);
  // Write access is given back only if it was gained here; a reference that was already open for
  // write stays so for whoever opened it.
  const bool upgraded = upgradeOpen() == Kymo::eOk;
  data()->updateByTag(*definition);
  if (upgraded)
    downgradeOpen();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMvBlockRef::subClose()
{
  // Read before the base class closes the object, since these states describe the open that is
  // ending.
  const bool modified = isWriteEnabled() && isModified();
  const Kymo::ErrorStatus es = QorDbBlockRef::subClose();
  // Only a successful close after a change asks for the attributes' multiline texts to be
  // refreshed; closing after mere reading doesn't.
  if (es == Kymo::eOk && modified)
    data()->setMTextRefreshFlag(true);
  return es;
}

Kymo::ErrorStatus QorDbMvBlockRef::audit(KyDbAuditInfo* info)
{
  QorDbBlockRef::audit(info);
  // The standard definition is passed as a function rather than an id because getStandardDefId
  // makes that definition when it is missing, which an audit that doesn't need it shouldn't cause.
  return qorAuditBlockRefDefinition(*this, info, QorDbMvBlockDef::desc(),
                                    &QorDictMvBlockDef::getStandardDefId);
}

Kymo::ErrorStatus QorDbMvBlockRef::open(QorDbMvBlockRef*& reference, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(reference, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMvBlockRef, QorDbBlockRef)
