// QorDb2dSectionStyle.cpp - 2d section styles, their line-work components
// and rules, their filing and the drawing's "Standard" style.
#include "QorDb2dSectionStyle.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDb2dSection.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorValueFiling.h"
#include "QorVersionLevelFiling.h"

namespace {
// Keeps a drawing's 2d section styles as two owned lists, the line-work components and the rules
// that assign them, and carries both through copying, filing, audit and description. The record
// class QorDb2dSectionStyle holds no line work itself: its methods check index and access, then
// work on the two arrays inside its QorImp2dSectionStyle. Filing runs base class first, then class
// version, then fields, so a reader and its writer must change together. Rules name a component by
// number, not by pointer, so removing a component leaves the rules that name it as they are.
constexpr const char* kSectionComponentsName = "QOR_2DSECTION_COMPONENTS";
constexpr const char* kRulesName = "QOR_2DSECTION_RULES";
constexpr unsigned kNewComponentName = 13496;
constexpr unsigned kComponentCountLabel = 14117;
constexpr unsigned kComponentLabel = 14116;
constexpr unsigned kRuleCountLabel = 14118;
// Base for the numbers addComponent gives out. The current count is added to it, so an empty list
// gives 20 and a list of three gives 23.
constexpr std::uint16_t kFirstCustomNumber = 20;
// The group codes are shared by both classes, with meanings that depend on the one being filed: 70
// is a component's own number but a rule's target component, and 3 is a component's name but a
// rule's description. The class version marker written before the groups tells the reader whose
// groups follow.
constexpr int kNumberGroup = 70;
constexpr int kColorIndexGroup = 71;
constexpr int kAppliesToGroup = 90;
constexpr int kSectionStyleNameGroup = 3;
constexpr int kDescriptionGroup = 4;

/// The shared rule of the style's texts: null 3, 256 characters or more 160.
Kymo::ErrorStatus setStyleText(const QorImpObj& holder, std::string& field, const char* text)
{
  // Null has to be caught before the length test, because building a string_view from a null
  // pointer is undefined.
  if (!text)
    return Kymo::eInvalidInput;
  // The length counts bytes, not characters, so a name in a multi-byte encoding reaches the limit
  // with fewer letters. An empty text passes.
  if (std::string_view(text).size() > QorImpObj::kMaxNameLength)
    return Kymo::eStringTooLong;
  return qorStoreIfChanged(holder, field, std::string(text));
}

} // namespace

KYRX_DEFINE_MEMBERS(QorLineWorkComponent, QorImpObj, QorLineWorkComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorLineWorkComponent; })
QOR_CLASS_INFO(QorLineWorkComponent, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorLineWorkRule, QorImpObj, QorLineWorkRule::kCurrentVersion,
                    []() -> KyRxObject* { return new QorLineWorkRule; })
QOR_CLASS_INFO(QorLineWorkRule, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImp2dSectionStyle, QorImpDictRecord, QorImp2dSectionStyle::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImp2dSectionStyle; })
QOR_CLASS_INFO(QorImp2dSectionStyle, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDb2dSectionStyle, QorDbDictRecord, 23, 3, 129,
    []() -> KyRxObject* { return new QorDb2dSectionStyle; }, "QOR_2DSECTION_STYLE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDb2dSectionStyle, QorDbDictRecord, gQorCoreModule, -1, 13340);
KYRX_DEFINE_MEMBERS(QorDict2dSectionStyle, QorDict, 0,
                    []() -> KyRxObject* { return new QorDict2dSectionStyle; })
QOR_CLASS_INFO(QorDict2dSectionStyle, QorDict, gQorCoreModule, -1, 13340);

QorLineWorkComponent::QorLineWorkComponent()
    : mName(qorCoreLabel(kNewComponentName, "Linework component"))
{
}

Kymo::ErrorStatus QorLineWorkComponent::copyFrom(const KyRxObject* other)
{
  // The class is checked before anything is written, and the base part is copied before the
  // fields. A source of the wrong class or a refused base copy therefore leaves number, name and
  // description as they were.
  const auto* source = QorLineWorkComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mNumber = source->mNumber;
  mName = source->mName;
  mDescription = source->mDescription;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLineWorkComponent::setNumber(std::uint16_t number)
{
  return qorStoreIfChanged(*this, mNumber, number);
}

Kymo::ErrorStatus QorLineWorkComponent::setName(const char* name)
{
  return setStyleText(*this, mName, name);
}

Kymo::ErrorStatus QorLineWorkComponent::setComponentDescription(const char* text)
{
  return setStyleText(*this, mDescription, text);
}

Kymo::ErrorStatus QorLineWorkComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version goes out ahead of the fields because the reader needs it to choose the layout. The
  // order number, name, description is the format itself, since a QDF stream carries no field
  // tags.
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mNumber);
  qorQdfOutString(filer, mName);
  qorQdfOutString(filer, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkComponent::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // These reads fill the fields directly instead of going through the setters, in exactly the
  // order of qdfOutFields. They aren't checked one by one; the filer's status answers for all of
  // them at the end.
  filer->readUInt16(&mNumber);
  qorQdfInString(filer, mName);
  qorQdfInString(filer, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorLineWorkComponent", kCurrentVersion);
  // The 16-bit group is signed, so a number above 32767 is written as a negative value. The cast
  // back to unsigned on reading restores it: 40000 goes out as -25536 and comes back as 40000.
  filer->writeInt16(kNumberGroup, static_cast<std::int16_t>(mNumber));
  filer->writeString(kSectionStyleNameGroup, mName);
  filer->writeString(kDescriptionGroup, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkComponent::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorLineWorkComponent", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Groups may come in any order and a group that is absent leaves its field untouched. Answering
  // false for an unknown code tells the group loop that this class did not use it.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kNumberGroup:
      mNumber = static_cast<std::uint16_t>(item.asInt());
      return true;
    case kSectionStyleNameGroup:
      mName = item.asString();
      return true;
    case kDescriptionGroup:
      mDescription = item.asString();
      return true;
    default:
      return false;
    }
  });
}

QorLineWorkRule::QorLineWorkRule()
{
  // With the defaults of the other fields, a new rule gives component 1 to line work of the kinds
  // in bit 0 whose colour is index 1.
  mColor.setColorIndex(1);
}

Kymo::ErrorStatus QorLineWorkRule::copyFrom(const KyRxObject* other)
{
  const auto* source = QorLineWorkRule::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mComponent = source->mComponent;
  mAppliesTo = source->mAppliesTo;
  mColor = source->mColor;
  mDescription = source->mDescription;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLineWorkRule::setComponent(std::uint16_t component)
{
  return qorStoreIfChanged(*this, mComponent, component);
}

Kymo::ErrorStatus QorLineWorkRule::setAppliesTo(std::uint32_t bits)
{
  return qorStoreIfChanged(*this, mAppliesTo, bits);
}

Kymo::ErrorStatus QorLineWorkRule::setColor(const KyCmColor& color)
{
  return qorStoreIfChanged(*this, mColor, color);
}

Kymo::ErrorStatus QorLineWorkRule::setRuleDescription(const char* text)
{
  return setStyleText(*this, mDescription, text);
}

Kymo::ErrorStatus QorLineWorkRule::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mComponent);
  filer->writeUInt32(mAppliesTo);
  // The whole colour value is packed into 32 bits, so a true colour survives here, unlike in DXF,
  // where only its index is written.
  filer->writeUInt32(mColor.entityColor().value());
  qorQdfOutString(filer, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkRule::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mComponent);
  filer->readUInt32(&mAppliesTo);
  // The older layout has a 16-bit colour index at this place and the current one a 32-bit colour.
  // Reading the wrong width would shift the description that follows. A version 30 rule takes the
  // first branch, a version 40 rule the second.
  if (version < kCurrentVersion) {
    std::uint16_t index = 1;
    // The colour is set only when the read itself worked. A value that was read but that the
    // colour refuses fails the filer, so the load stops here instead of going on with a colour
    // nobody chose.
    if (filer->readUInt16(&index) == Kymo::eOk && mColor.setColorIndex(index) != Kymo::eOk)
      return qorQdfFail(filer, Kymo::eInvalidInput);
  } else {
    std::uint32_t color = 0;
    if (filer->readUInt32(&color) == Kymo::eOk &&
        mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
      return qorQdfFail(filer, Kymo::eInvalidInput);
  }
  qorQdfInString(filer, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkRule::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorLineWorkRule", kCurrentVersion);
  filer->writeInt16(kNumberGroup, static_cast<std::int16_t>(mComponent));
  // Only the index is written, so a rule that goes through DXF comes back with an index colour.
  // Code that needs the exact colour has to use the QDF path.
  filer->writeInt16(kColorIndexGroup, static_cast<std::int16_t>(mColor.colorIndex()));
  filer->writeInt32(kAppliesToGroup, static_cast<std::int32_t>(mAppliesTo));
  filer->writeString(kSectionStyleNameGroup, mDescription);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLineWorkRule::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorLineWorkRule", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kNumberGroup:
      mComponent = static_cast<std::uint16_t>(item.asInt());
      return true;
    case kColorIndexGroup:
      // An index out of range keeps the colour held.
      mColor.setColorIndex(static_cast<std::uint16_t>(item.asInt()));
      return true;
    case kAppliesToGroup:
      // The bits travel as a signed 32-bit integer. Casting back to unsigned keeps every bit,
      // including the highest, which makes the written number negative.
      mAppliesTo = static_cast<std::uint32_t>(item.asInt());
      return true;
    case kSectionStyleNameGroup:
      mDescription = item.asString();
      return true;
    default:
      return false;
    }
  });
}

QorImp2dSectionStyle::QorImp2dSectionStyle()
{
  // Both arrays are members, so they are named and tied to this object once, here. copyFrom and
  // the filing methods fill these same arrays and never replace them, which keeps the parent link
  // valid for the style's whole life.
  mComponents.setName(kSectionComponentsName);
  mComponents.setParentImp(this);
  mRules.setName(kRulesName);
  mRules.setParentImp(this);
}

Kymo::ErrorStatus QorImp2dSectionStyle::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImp2dSectionStyle::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  // The lists are copied one after the other and not as a unit. When the components fail, the
  // rules are not touched and the caller gets the components' status.
  if (auto es = mComponents.copyFrom(&source->mComponents); es != Kymo::eOk)
    return es;
  return mRules.copyFrom(&source->mRules);
}

Kymo::ErrorStatus QorImp2dSectionStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  if (auto es = mComponents.qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return mRules.qdfOutFields(filer);
}

Kymo::ErrorStatus QorImp2dSectionStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The components come before the rules, as qdfOutFields writes them. The arrays follow each
  // other in one untagged stream, so swapping the two calls would read rules as components.
  if (auto es = qorQdfInArrayWhole(filer, mComponents); es != Kymo::eOk)
    return es;
  return qorQdfInArrayWhole(filer, mRules);
}

Kymo::ErrorStatus QorImp2dSectionStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImp2dSectionStyle", kCurrentVersion);
  if (auto es = mComponents.dxfOutSubObjects(filer); es != Kymo::eOk)
    return es;
  return mRules.dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorImp2dSectionStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImp2dSectionStyle", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The group callback can answer only used or not used, so an error from inside an array is
  // carried out through this variable.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Each item is offered to the components first and to the rules only when the components did
    // not take it. An item that neither takes is reported as unused.
    return qorDxfInArrayIfBracketed(filer, item, mComponents, arrayStatus) ||
           qorDxfInArrayIfBracketed(filer, item, mRules, arrayStatus);
  });
  // An array's own failure wins over the loop's status, because it names the actual cause.
  return arrayStatus != Kymo::eOk ? arrayStatus : es;
}

Kymo::ErrorStatus QorImp2dSectionStyle::audit(KyDbAuditInfo* info)
{
  // Both arrays are audited even when the record part reports an error. The answer is the record
  // part's status; what the arrays find goes to the audit info.
  const Kymo::ErrorStatus es = QorImpDictRecord::audit(info);
  mComponents.audit(info);
  mRules.audit(info);
  return es;
}

void QorImp2dSectionStyle::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  list.addInteger(qorCoreLabel(kComponentCountLabel, "Linework components"), mComponents.count());
  // Labels count from 1 while the array counts from 0. An entry of another class is left out but
  // still uses up its number, so a label always matches the place in the list.
  for (int i = 0; i < mComponents.count(); ++i)
    if (const auto* component = QorLineWorkComponent::cast(mComponents.at(i)))
      list.addText(qorCoreMessage(kComponentLabel, i + 1), component->name());
  list.addInteger(qorCoreLabel(kRuleCountLabel, "Linework rules"), mRules.count());
}

QorDb2dSectionStyle::QorDb2dSectionStyle() : QorDbDictRecord(true)
{
  // The style owns its implementation from the start, so imp2d() can cast imp() without testing
  // the class.
  setImp(std::make_unique<QorImp2dSectionStyle>());
}

int QorDb2dSectionStyle::componentCount() const
{
  assertReadEnabled();
  return imp2d()->components().count();
}

const QorLineWorkComponent* QorDb2dSectionStyle::componentAt(int index) const
{
  const QorImpArray& components = imp2d()->components();
  // Both ends are tested because callers may pass any int. An entry of the wrong class also gives
  // null, so callers must test the pointer even for an index inside the list.
  if (index < 0 || index >= components.count())
    return nullptr;
  return QorLineWorkComponent::cast(components.at(index));
}

QorLineWorkComponent* QorDb2dSectionStyle::componentAt(int index)
{
  // The search is written once, in the const form. as_const picks that overload, without which
  // this method would call itself. Dropping const afterwards is allowed because this object is not
  // const.
  return const_cast<QorLineWorkComponent*>(std::as_const(*this).componentAt(index));
}

const QorLineWorkComponent* QorDb2dSectionStyle::componentByNumber(std::uint16_t number) const
{
  // The search runs from the front, so when two components share a number the one with the lower
  // index is found. removeComponentByNumber searches the same way and takes the same one.
  for (int i = 0; i < componentCount(); ++i)
    if (const QorLineWorkComponent* component = componentAt(i);
        component && component->number() == number)
      return component;
  return nullptr;
}

Kymo::ErrorStatus QorDb2dSectionStyle::addComponent(std::unique_ptr<QorLineWorkComponent> component)
{
  // The style takes the pointer by value, so a component turned away here or by the access check
  // is destroyed on return. A caller that wants to try again must make a new one.
  if (!component)
    return Kymo::eNullPtr;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Zero means not numbered yet. The number is worked out before the append, from the count
  // without the new component: the first one added to an empty style gets 20. A component that
  // already has a number keeps it.
  if (component->number() == 0)
    component->setNumber(static_cast<std::uint16_t>(componentCount() + kFirstCustomNumber));
  return imp2d()->components().append(std::move(component));
}

Kymo::ErrorStatus QorDb2dSectionStyle::removeComponentAt(int index)
{
  // The index is checked before write access is asked for, so a bad index gets eInvalidInput even
  // on a style that is open for read only.
  if (index < 0 || index >= componentCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->components().removeAt(index);
}

Kymo::ErrorStatus QorDb2dSectionStyle::removeComponentByNumber(std::uint16_t number)
{
  // Removing shifts the later entries down, which would upset a loop that went on. This one
  // returns straight after the removal, so at most one component goes per call.
  for (int i = 0; i < componentCount(); ++i)
    if (const QorLineWorkComponent* component = componentAt(i);
        component && component->number() == number)
      return removeComponentAt(i);
  return Kymo::eInvalidInput;
}

int QorDb2dSectionStyle::ruleCount() const
{
  assertReadEnabled();
  return imp2d()->rules().count();
}

const QorLineWorkRule* QorDb2dSectionStyle::ruleAt(int index) const
{
  const QorImpArray& rules = imp2d()->rules();
  if (index < 0 || index >= rules.count())
    return nullptr;
  return QorLineWorkRule::cast(rules.at(index));
}

QorLineWorkRule* QorDb2dSectionStyle::ruleAt(int index)
{
  // Same pattern as the changeable componentAt: the range and class tests stay in the const
  // overload.
  return const_cast<QorLineWorkRule*>(std::as_const(*this).ruleAt(index));
}

Kymo::ErrorStatus QorDb2dSectionStyle::addRule(std::unique_ptr<QorLineWorkRule> rule)
{
  if (!rule)
    return Kymo::eNullPtr;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The rule's component number is not compared with the list, so a rule may be added before the
  // component it names.
  return imp2d()->rules().append(std::move(rule));
}

Kymo::ErrorStatus QorDb2dSectionStyle::removeRuleAt(int index)
{
  if (index < 0 || index >= ruleCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->rules().removeAt(index);
}

Kymo::ErrorStatus QorDb2dSectionStyle::open(QorDb2dSectionStyle*& style, KyDbObjectId id,
                                            KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(style, id, mode, openErased);
}

// Supplies the record's four filing methods, which the header declares. The components and rules
// are filed by QorImp2dSectionStyle.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDb2dSectionStyle, QorDbDictRecord)

QorDict2dSectionStyle::QorDict2dSectionStyle(KyDbDatabase* database)
    : QorDict(kName, QorDb2dSectionStyle::desc(), QorDb2dSection::desc(), false, database)
{
}

KyDbObjectId defaultSectionStyleId(KyDbDatabase* database)
{
  // A plain QorDict is built with the same name and classes as QorDict2dSectionStyle but with true
  // as its fourth argument, where that class passes false. A dictionary that isn't valid gives a
  // null id, so callers test the id and not a status.
  QorDict dictionary(QorDict2dSectionStyle::kName, QorDb2dSectionStyle::desc(),
                     QorDb2dSection::desc(), true, database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}
