// QorDbMassElem.cpp - the mass element: forwarding to its shape, shape
// switches and the filing of its version level.
#include "QorDbMassElem.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDesc.h"
#include <cmath>

#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorFilingConvention.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorImpMassElemBRep.h"
#include "QorImpMassElemBox.h"
#include "QorImpMassElemProfiled.h"
#include "QorImpMassElemRoofed.h"
#include "QorImpMassElemRound.h"

namespace {
constexpr unsigned kClassIdText = 13297;
constexpr unsigned kShapeLabel = 14102;
constexpr unsigned kDescriptionLabel = 14101;

// Registered below as the class's maker. It goes through the default constructor, so what it hands
// back already carries a box shape, ready to be asked for its size.
KyRxObject* createMassElem()
{
  return new QorDbMassElem;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(QorDbMassElem, QorDbGeo, 21, 0, 893, createMassElem, "QOR_MASS_ELEM",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMassElem, QorDbGeo, gQorCoreModule, 13696, 13357);

// The base is told to make no shape of its own and a box is installed here instead. The methods
// below use massImp() without a null test, so a constructed element needs a shape from the start.
QorDbMassElem::QorDbMassElem() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImpMassElemBox>());
}

// Passing true leaves the element without a shape. The caller must call setImp() before using any
// other method, as create() and createProfiled() do.
QorDbMassElem::QorDbMassElem(bool noImp) : QorDbGeo(noImp) {}

// Fills the caller's string and returns that same string, so the reference lives as long as the
// argument.
std::string& QorDbMassElem::defaultLayerKey(std::string& key) const
{
  key = "MASSELEM";
  return key;
}

void QorDbMassElem::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  // An id of 0 means the shape type has no name text; the list then shows the label with an empty
  // value.
  const unsigned nameId = QorImpMassElem::shapeNameId(shapeType());
  list.addText(qorCoreLabel(kShapeLabel, "Shape"), nameId ? qorCoreMessage(nameId) : "");
  list.addText(qorCoreLabel(kDescriptionLabel, "Description"), description());
}

// Runs when an object this element depends on changes. The cached body is dropped before the base
// class handles the notice, so whatever the base does already meets an element without the stale
// body.
Kymo::ErrorStatus QorDbMassElem::relatedObjectModified(const KyDbObject* sender)
{
  // An erased element keeps its body and is not upgraded; the notice just goes on to the base
  // class.
  if (isErased())
    return QorDbGeo::relatedObjectModified(sender);
  // The body goes only with write access: while others read the element,
  // or it is sending its own notifications, they keep drawing the body they have.
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  // Two results let the work go on: eOk, when this call raised the access, and eWasOpenForWrite,
  // when it was already there. Any other status is returned with the body untouched.
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return upgraded;
  Kymo::ErrorStatus status = assertWriteEnabled();
  if (status == Kymo::eOk) {
    writableImp()->invalidateBody();
    status = QorDbGeo::relatedObjectModified(sender);
  }
  // Only the upgrade made by this call is undone. After eWasOpenForWrite the write access belongs
  // to someone else, who still needs it. A failed assertWriteEnabled() comes through here too, so
  // the access is given back in that case as well.
  if (upgraded == Kymo::eOk)
    downgradeOpen();
  return status;
}

Kymo::ErrorStatus QorDbMassElem::subClose()
{
  // A real change drops the body on closing, while a change to graphics only keeps it, as the
  // shape is the same. The test comes before the base class closes, while the object still reports
  // its open state.
  if (isWriteEnabled() && isModified() && !graphicsOnlyModified())
    writableImp()->invalidateBody();
  return QorDbGeo::subClose();
}

Kymo::ErrorStatus QorDbMassElem::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, true, classId);
}

// The size getters return the shape's own status. A shape may lack a dimension and then answers
// with something other than eOk, which convertWithProfileDef() relies on, so check the status
// before using the value.
Kymo::ErrorStatus QorDbMassElem::getWidth(double& value) const
{
  return massImp()->getWidth(value);
}

// Setters go through writableImp() where getters use massImp(); keep that split when adding a
// dimension.
Kymo::ErrorStatus QorDbMassElem::setWidth(double value)
{
  return writableImp()->setWidth(value);
}

Kymo::ErrorStatus QorDbMassElem::getDepth(double& value) const
{
  return massImp()->getDepth(value);
}

Kymo::ErrorStatus QorDbMassElem::setDepth(double value)
{
  return writableImp()->setDepth(value);
}

Kymo::ErrorStatus QorDbMassElem::getHeight(double& value) const
{
  return massImp()->getHeight(value);
}

Kymo::ErrorStatus QorDbMassElem::setHeight(double value)
{
  return writableImp()->setHeight(value);
}

Kymo::ErrorStatus QorDbMassElem::getRadius(double& value) const
{
  return massImp()->getRadius(value);
}

Kymo::ErrorStatus QorDbMassElem::setRadius(double value)
{
  return writableImp()->setRadius(value);
}

Kymo::ErrorStatus QorDbMassElem::getRise(double& value) const
{
  return massImp()->getRise(value);
}

Kymo::ErrorStatus QorDbMassElem::setRise(double value)
{
  return writableImp()->setRise(value);
}

// Swaps the shape while keeping size and placement. The replacement is fully prepared while the
// old shape is still in place to be read, and setImp() comes last, so an early return leaves the
// element as it was.
Kymo::ErrorStatus QorDbMassElem::replaceImp(const KyRxClass* impClass)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::unique_ptr<KyRxObject> made(impClass ? impClass->create() : nullptr);
  // An object of an unsuitable class is still owned by made and is deleted on this return.
  if (!QorImpMassElem::cast(made.get()))
    return Kymo::eInvalidInput;
  std::unique_ptr<QorImpMassElem> replacement(static_cast<QorImpMassElem*>(made.release()));
  // The new shape takes the old one's size along its own axes, then its placement.
  KyGeBoundBlock3d extents(KyGePoint3d::kOrigin, KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                           KyGeVector3d(0, 0, 1));
  massImp()->getLocalExtents(extents);
  KyGePoint3d base;
  KyGeVector3d x, y, z;
  extents.get(base, x, y, z);
  // Only the edge vectors are carried over; the block's base is dropped. An old block based at
  // (-2, -1, 0) with edges 4, 2 and 3 reaches the new shape as a 4 by 2 by 3 block at the origin.
  replacement->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d::kOrigin, x, y, z), 0);
  replacement->copyFrom(massImp());
  return setImp(std::move(replacement));
}

// With inWorld the element's ecs() goes along as the transform; otherwise a default-built matrix
// does.
Kymo::ErrorStatus QorDbMassElem::saveBodyToFile(const char* path, bool inWorld) const
{
  return massImp()->saveBodyToFile(path, inWorld ? massImp()->ecs() : KyGeMatrix3d());
}

// Maps a shape type to the class that implements it, or null for an unknown type, which callers
// must test. The two profile shapes are included although they are of no use without a profile;
// setShapeType() and create() sort them out themselves.
const KyRxClass* QorDbMassElem::classForShapeType(int shapeType)
{
  switch (shapeType) {
  case kQorMassElemBox:
    return QorImpMassElemBox::desc();
  case kQorMassElemIsoc:
    return QorImpMassElemIsoc::desc();
  case kQorMassElemRightTriangle:
    return QorImpMassElemRightTriangle::desc();
  case kQorMassElemPyramid:
    return QorImpMassElemPyramid::desc();
  case kQorMassElemArch:
    return QorImpMassElemArch::desc();
  case kQorMassElemBarrelVault:
    return QorImpMassElemBarrelVault::desc();
  case kQorMassElemDoric:
    return QorImpMassElemDoric::desc();
  case kQorMassElemCone:
    return QorImpMassElemCone::desc();
  case kQorMassElemCylinder:
    return QorImpMassElemCylinder::desc();
  case kQorMassElemDome:
    return QorImpMassElemDome::desc();
  case kQorMassElemGable:
    return QorImpMassElemGable::desc();
  case kQorMassElemSphere:
    return QorImpMassElemSphere::desc();
  case kQorMassElemExtrusion:
    return QorImpMassElemExtrusion::desc();
  case kQorMassElemRevolution:
    return QorImpMassElemRevolution::desc();
  case kQorMassElemFreeForm:
    return QorImpMassElemBRep::desc();
  default:
    return nullptr;
  }
}

Kymo::ErrorStatus QorDbMassElem::setShapeType(int shapeType)
{
  // Asking for the present shape succeeds before the write check, so it also works on an element
  // open for read.
  if (shapeType == this->shapeType())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The profile shapes branch off before the class lookup, because replaceImp() alone would switch
  // the shape without giving it a profile.
  if (shapeType == kQorMassElemExtrusion)
    return convertToExtrusion();
  if (shapeType == kQorMassElemRevolution)
    return convertToRevolution();
  const KyRxClass* impClass = classForShapeType(shapeType);
  return impClass ? replaceImp(impClass) : Kymo::eInvalidInput;
}

namespace {
// profiled() casts on the strength of this test, so a shape type may be added here only if its
// class derives from QorImpMassElemProfiled.
bool isProfileShape(int shapeType)
{
  return shapeType == kQorMassElemExtrusion || shapeType == kQorMassElemRevolution;
}
} // namespace

const QorImpMassElemProfiled* QorDbMassElem::profiled() const
{
  return isProfileShape(shapeType()) ? static_cast<const QorImpMassElemProfiled*>(massImp())
                                     : nullptr;
}

// Chosen in non-const methods, so the profile setters get the writable shape while the const
// readers above get the plain one. Null for a shape without a profile, which callers turn into
// eWrongObjectType.
QorImpMassElemProfiled* QorDbMassElem::profiled()
{
  return isProfileShape(shapeType()) ? static_cast<QorImpMassElemProfiled*>(writableImp())
                                     : nullptr;
}

Kymo::ErrorStatus QorDbMassElem::profileDefId(KyDbObjectId& id) const
{
  const QorImpMassElemProfiled* shape = profiled();
  return shape ? shape->profileDefId(id) : Kymo::eWrongObjectType;
}

// A null id covers both a shape without a profile and a failed query; use profileDefId() where the
// difference matters.
KyDbObjectId QorDbMassElem::profileDefIdOrNull() const
{
  KyDbObjectId id;
  return profileDefId(id) == Kymo::eOk ? id : KyDbObjectId();
}

Kymo::ErrorStatus QorDbMassElem::profile(QorGeProfile& profile) const
{
  const QorImpMassElemProfiled* shape = profiled();
  return shape ? shape->getProfile(profile) : Kymo::eWrongObjectType;
}

Kymo::ErrorStatus QorDbMassElem::setProfileDefId(KyDbObjectId id)
{
  QorImpMassElemProfiled* shape = profiled();
  return shape ? shape->setProfileDefId(id) : Kymo::eWrongObjectType;
}

Kymo::ErrorStatus QorDbMassElem::setProfile(const QorGeProfile& profile)
{
  QorImpMassElemProfiled* shape = profiled();
  return shape ? shape->setProfile(profile) : Kymo::eWrongObjectType;
}

// The shape is switched before the profile is set, because setProfile() answers eWrongObjectType
// as long as the old shape has none. A type that is not a profile shape is refused before anything
// changes.
Kymo::ErrorStatus QorDbMassElem::setShapeTypeWithProfile(int shapeType, const QorGeProfile& profile)
{
  const KyRxClass* impClass = isProfileShape(shapeType) ? classForShapeType(shapeType) : nullptr;
  if (!impClass)
    return Kymo::eInvalidInput;
  if (auto es = replaceImp(impClass); es != Kymo::eOk)
    return es;
  return setProfile(profile);
}

// A box and a cylinder keep their own footprint: a box 4 wide and 2 deep becomes an extrusion of a
// 4 by 2 rectangle. The sizes are read first, since the switch discards the shape that holds them.
// Other shapes take the standard profile definition.
Kymo::ErrorStatus QorDbMassElem::convertToExtrusion()
{
  QorGeProfile footprint;
  double a = 0.0, b = 0.0;
  switch (shapeType()) {
  case kQorMassElemBox:
    getWidth(a);
    getDepth(b);
    qorAddRectangleRing(a, b, 0.0, KyGeVector2d(), footprint);
    return setShapeTypeWithProfile(kQorMassElemExtrusion, footprint);
  case kQorMassElemCylinder:
    getRadius(a);
    qorAddCircleRing(a, KyGeVector2d(), footprint);
    return setShapeTypeWithProfile(kQorMassElemExtrusion, footprint);
  default:
    return convertUsingStandardProfileDef(kQorMassElemExtrusion);
  }
}

Kymo::ErrorStatus QorDbMassElem::convertToRevolution()
{
  return convertUsingStandardProfileDef(kQorMassElemRevolution);
}

Kymo::ErrorStatus QorDbMassElem::convertUsingStandardProfileDef(int shapeType)
{
  // An element not yet in a database has none of its own, so the standard definition is then
  // looked up in the working database.
  KyDbDatabase* db = database() ? database() : qorWorkingDatabase();
  return convertWithProfileDef(shapeType, QorDictProfileDef::standardProfileDefId(db));
}

// A given id makes the element refer to that definition. A null id makes it own its profile: one
// it already owns is carried over to the new type, one taken from a definition is copied and
// fitted to the element's size.
Kymo::ErrorStatus QorDbMassElem::convertWithProfileDef(int shapeType, KyDbObjectId id)
{
  const KyRxClass* impClass = isProfileShape(shapeType) ? classForShapeType(shapeType) : nullptr;
  if (!impClass)
    return Kymo::eInvalidInput;
  const bool uses = profileSource() == 1, given = !id.isNull();
  if (given) {
    // Nothing to do only if source, definition and shape type all match; a revolution asked to
    // become an extrusion of the same definition still goes on.
    if (uses && id == profileDefIdOrNull() && shapeType == this->shapeType())
      return Kymo::eOk;
    if (auto es = replaceImp(impClass); es != Kymo::eOk)
      return es;
    return setProfileDefId(id);
  }
  if (!uses) {
    if (shapeType == this->shapeType())
      return Kymo::eOk;
    QorGeProfile own;
    // Read before the switch, which discards the shape holding it. A shape without a profile ends
    // here with eWrongObjectType and stays unchanged.
    if (auto es = profile(own); es != Kymo::eOk)
      return es;
    return setShapeTypeWithProfile(shapeType, own);
  }
  // The definition's profile, fitted to the element's size, becomes its own.
  const KyDbObjectId current = profileDefIdOrNull();
  // The definition's id had to be fetched before this call, as the shape that referred to it is
  // replaced here.
  if (auto es = replaceImp(impClass); es != Kymo::eOk)
    return es;
  QorDbProfileDef* definition = nullptr;
  if (auto es = QorDbProfileDef::open(definition, current, KyDbOpenMode::eForRead); es != Kymo::eOk)
    return es;
  QorGeProfile fitted;
  // The rings are copied, so the definition can be closed at once and the scaling below does not
  // reach it.
  fitted.appendRingCopies(*definition->profile());
  definition->close();
  KyGePoint2d upperLeft, lowerRight;
  fitted.getExtents(upperLeft, lowerRight);
  const double tol = KyGeContext::gTol.equalPoint();
  // A size the new shape does not have leaves its side as it is.
  const auto factor = [tol](Kymo::ErrorStatus got, const double& size, double extent) {
    // A side with practically no extent also keeps factor 1, which avoids dividing by nearly zero.
    return got != Kymo::eOk || std::fabs(extent) <= tol ? 1.0 : size / std::fabs(extent);
  };
  double w = 0.0, d = 0.0;
  // Asked of the new shape, which replaceImp() has already given the old one's size.
  const Kymo::ErrorStatus hasWidth = getWidth(w), hasDepth = getDepth(d);
  const double x = factor(hasWidth, w, lowerRight.x - upperLeft.x);
  // The corners are upper left and lower right, so y is subtracted the other way round from x.
  // With width 6 and depth 2, a profile 3 wide and 4 high gets the factors 2 and 0.5.
  const double y = factor(hasDepth, d, upperLeft.y - lowerRight.y);
  // A factor within 1e-8 of 1 counts as a fit, so rounding noise does not alter the profile's
  // coordinates.
  if (std::fabs(x - 1.0) > 1e-8 || std::fabs(y - 1.0) > 1e-8)
    fitted.scaleBy(x, y);
  return setProfile(fitted);
}

std::unique_ptr<QorDbMassElem> QorDbMassElem::create(int shapeType)
{
  const KyRxClass* impClass = classForShapeType(shapeType);
  // Profile shapes are refused because they need a profile from the start; createWithProfileDef()
  // and createWithProfile() make those.
  if (shapeType == kQorMassElemExtrusion || shapeType == kQorMassElemRevolution || !impClass)
    return nullptr;
  std::unique_ptr<KyRxObject> made(impClass->create());
  if (!QorImpMassElem::cast(made.get()))
    return nullptr;
  // The constructor without a shape is used so that no default box is built just to be replaced.
  auto element = std::make_unique<QorDbMassElem>(true);
  element->setImp(std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(made.release())));
  return element;
}

// Shared by the two makers below. give puts the profile or definition into the bare shape before
// any element exists, so a failure yields null and the unfinished shape is deleted with made.
template <class Give>
std::unique_ptr<QorDbMassElem> QorDbMassElem::createProfiled(int shapeType, Give give)
{
  const KyRxClass* impClass = isProfileShape(shapeType) ? classForShapeType(shapeType) : nullptr;
  if (!impClass)
    return nullptr;
  std::unique_ptr<KyRxObject> made(impClass->create());
  auto* shape = dynamic_cast<QorImpMassElemProfiled*>(made.get());
  if (!shape || give(*shape) != Kymo::eOk)
    return nullptr;
  // made lets go only after give has succeeded; shape still points to the same object, which the
  // element takes over below.
  made.release();
  auto element = std::make_unique<QorDbMassElem>(true);
  element->setImp(std::unique_ptr<QorImpObj>(shape));
  return element;
}

std::unique_ptr<QorDbMassElem> QorDbMassElem::createWithProfileDef(int shapeType, KyDbObjectId id)
{
  return createProfiled(shapeType,
                        [id](QorImpMassElemProfiled& shape) { return shape.setProfileDefId(id); });
}

std::unique_ptr<QorDbMassElem> QorDbMassElem::createWithProfile(int shapeType,
                                                                const QorGeProfile& profile)
{
  // Capturing the profile by reference is enough, because createProfiled() calls the lambda before
  // it returns and does not keep it.
  return createProfiled(
      shapeType, [&profile](QorImpMassElemProfiled& shape) { return shape.setProfile(profile); });
}

Kymo::ErrorStatus QorDbMassElem::open(QorDbMassElem*& element, KyDbObjectId id, KyDbOpenMode mode,
                                      bool openErased)
{
  return qorOpenFamilyObject(element, id, mode, openErased);
}

Kymo::ErrorStatus QorDbMassElem::openInTransaction(QorDbMassElem*& element, KyDbObjectId id,
                                                   KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(element, id, mode, openErased);
}

// Null unless the element is already a free form, so setBody() and loadBodyFromFile() never switch
// the shape themselves; call setShapeType() with kQorMassElemFreeForm first.
QorImpMassElemBRep* QorDbMassElem::freeForm()
{
  return shapeType() == kQorMassElemFreeForm ? QorImpMassElemBRep::cast(imp()) : nullptr;
}

Kymo::ErrorStatus QorDbMassElem::setBody(const Formix::Body& body, bool centre)
{
  QorImpMassElemBRep* shape = freeForm();
  return shape ? shape->setBody(body, centre) : Kymo::eWrongObjectType;
}

Kymo::ErrorStatus QorDbMassElem::loadBodyFromFile(const char* path, bool centre)
{
  QorImpMassElemBRep* shape = freeForm();
  return shape ? shape->loadBodyFromFile(path, centre) : Kymo::eWrongObjectType;
}

Kymo::ErrorStatus QorDbMassElem::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbGeo::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMassElem::qdfInFields(KyDbQdfFiler* filer)
{
  // Stays in scope until the return, so it spans the base class's reading as well as this level's.
  QorQdfInFieldsGuard guard(filer, this, QorDbMassElem::desc());
  // The version read goes to setVersion() through the second callback; the base class's fields are
  // read through the first.
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbGeo::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbMassElem::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbMassElem", kCurrentVersion,
                               [&] { return QorDbGeo::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbMassElem::dxfInFields(KyDbDxfFiler* filer)
{
  // The class name given here must match the one in dxfOutFields(), or the level written there
  // would not be recognised on reading.
  return qorDxfInVersionLevel(
      filer, "QorDbMassElem", kCurrentVersion, [&] { return QorDbGeo::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}
