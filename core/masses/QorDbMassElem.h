// QorDbMassElem.h - the mass element: a parametric or free-form solid placed
// by its own coordinate system. Everything shape-specific lives in its
// implementation object, whose class is the shape; the element forwards to
// it and switches shapes by replacing it.
#pragma once
#include <memory>
#include <string>

#include "QorDbGeo.h"
#include "QorImpMassElem.h"

class QorGeProfile;
class QorImpMassElemBRep;
class QorImpMassElemProfiled;

class QorDbMassElem : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbMassElem)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  /// A box with zero dimensions until defaults or setters size it.
  QorDbMassElem();
  /// For derived classes and `create`, which install their own implementation.
  explicit QorDbMassElem(bool noImp);

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMassElem::desc(); }
  std::string& defaultLayerKey(std::string& key) const override;
  /// The entity's items, then the shape's name and the description.
  void describe(QorDesc& list) const override;
  /// A referenced object (the style) changed: the body is looked up anew.
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override;
  /// A change of the element's data drops its body before the geo close.
  Kymo::ErrorStatus subClose() override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  // The dimensions, forwarded to the shape.
  virtual Kymo::ErrorStatus getWidth(double& value) const;
  virtual Kymo::ErrorStatus setWidth(double value);
  virtual Kymo::ErrorStatus getDepth(double& value) const;
  virtual Kymo::ErrorStatus setDepth(double value);
  virtual Kymo::ErrorStatus getHeight(double& value) const;
  virtual Kymo::ErrorStatus setHeight(double value);
  virtual Kymo::ErrorStatus getRadius(double& value) const;
  virtual Kymo::ErrorStatus setRadius(double value);
  virtual Kymo::ErrorStatus getRise(double& value) const;
  virtual Kymo::ErrorStatus setRise(double value);
  /// A new implementation of the class takes the element's extents, then
  /// its placement, style, text and value: eInvalidInput when the class
  /// makes no mass-element implementation (the old one stays).
  virtual Kymo::ErrorStatus replaceImp(const KyRxClass* impClass);

  const QorImpMassElem* massImp() const { return static_cast<const QorImpMassElem*>(imp()); }
  int shapeType() const { return massImp()->shapeType(); }
  int profileSource() const { return massImp()->profileSource(); }
  using QorDbGeo::styleId;
  KyDbObjectId styleId() const { return massImp()->styleId(); }
  Kymo::ErrorStatus setStyleId(KyDbObjectId id) { return writableImp()->setStyleId(id); }
  const std::string& text() const { return massImp()->text(); }
  Kymo::ErrorStatus setText(const char* text) { return writableImp()->setText(text); }
  Kymo::ErrorStatus value(double& value) const { return massImp()->value(value); }
  Kymo::ErrorStatus setValue(double value) { return writableImp()->setValue(value); }
  /// The body in the element's own coordinates; shared between equal elements, read only.
  const Formix::Body* body() const { return massImp()->body(); }
  double volume() const { return massImp()->volume(); }
  /// Writes the body, carried into the world when `inWorld` is set.
  Kymo::ErrorStatus saveBodyToFile(const char* path, bool inWorld) const;
  /// The free form's body (eWrongObjectType for every other shape).
  Kymo::ErrorStatus setBody(const Formix::Body& body, bool centre);
  /// The free form's body from a body file: eCantOpenFile when it can't be
  /// read; eWrongObjectType for every other shape.
  Kymo::ErrorStatus loadBodyFromFile(const char* path, bool centre);

  /// The material of a style component, or of the element's assignment
  /// override for it (then `overridden` is set).
  KyDbObjectId componentMaterial(int component, bool& overridden) const
  {
    return massImp()->componentMaterial(component, overridden);
  }

  /// The mass group holding the element (see QorImpMassElem::massGroup).
  Kymo::ErrorStatus massGroup(KyDbObjectId& group, int& operation) const
  {
    return massImp()->massGroup(group, operation);
  }

  // The profile of extrusions and revolutions; eNoSuchShapeData (34) for the
  // source the shape does not have.
  Kymo::ErrorStatus profileDefId(KyDbObjectId& id) const;
  /// The definition's id, or null when the profile comes from elsewhere.
  KyDbObjectId profileDefIdOrNull() const;
  /// A copy of the own profile.
  Kymo::ErrorStatus profile(QorGeProfile& profile) const;
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);
  Kymo::ErrorStatus setProfile(const QorGeProfile& profile);

  /// The implementation class of a shape kind; null for kinds without one.
  static const KyRxClass* classForShapeType(int shapeType);
  /// Same kind: nothing. The profile shapes convert (their profile from the
  /// shape, else the standard definition); other kinds replace the
  /// implementation (eInvalidInput when the kind has no class).
  Kymo::ErrorStatus setShapeType(int shapeType);
  /// An extrusion or revolution with its own copy of the profile.
  Kymo::ErrorStatus setShapeTypeWithProfile(int shapeType, const QorGeProfile& profile);
  /// A box or cylinder keeps its footprint as its own profile; any other
  /// shape takes the standard profile definition.
  Kymo::ErrorStatus convertToExtrusion();
  Kymo::ErrorStatus convertToRevolution();
  /// To an extrusion or revolution on the definition; with a null id the
  /// current profile is kept: a definition's, fitted to the size, becomes the element's own.
  Kymo::ErrorStatus convertWithProfileDef(int shapeType, KyDbObjectId id);
  Kymo::ErrorStatus convertUsingStandardProfileDef(int shapeType);
  /// A new element of the kind; null for kinds that need a profile or have no class.
  static std::unique_ptr<QorDbMassElem> create(int shapeType);
  /// A new extrusion or revolution; null for other kinds or a profile refused.
  static std::unique_ptr<QorDbMassElem> createWithProfileDef(int shapeType, KyDbObjectId id);
  static std::unique_ptr<QorDbMassElem> createWithProfile(int shapeType,
                                                          const QorGeProfile& profile);
  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMassElem*& element, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// eNullObjectId for a null id, eInvalidInput without a transaction, else as `open`.
  static Kymo::ErrorStatus openInTransaction(QorDbMassElem*& element, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

private:
  /// The free form, or null for every other shape.
  QorImpMassElemBRep* freeForm();
  /// The extrusion or revolution, or null for every other shape.
  const QorImpMassElemProfiled* profiled() const;
  QorImpMassElemProfiled* profiled();
  /// A new extrusion or revolution implementation, given its profile by `give`.
  template <class Give>
  static std::unique_ptr<QorDbMassElem> createProfiled(int shapeType, Give give);
  QorImpMassElem* writableImp() { return static_cast<QorImpMassElem*>(imp()); }
};
