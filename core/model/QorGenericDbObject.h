// QorGenericDbObject.h - one drawing object held in the form that reaches
// the family's operations, whether it stands on the object base, on the
// entity base, or is a plain host object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbObject;
class QorDbEntity;
class QorDbObject;
class QorImpObj;
class QorObjReferenceMap;
class QorScaleInfo;

/// A value on the stack; it owns nothing.
class QorGenericDbObject {
public:
  QorGenericDbObject() = default;
  QorGenericDbObject(const KyDbObject* object, bool strict) { setObject(object, strict); }
  virtual ~QorGenericDbObject() = default;

  /// True for a family object; for a plain host object the negation of `strict`.
  bool setObject(const KyDbObject* object, bool strict);
  bool isFamilyObject() const { return mPlain == nullptr; }
  /// Whatever is held, in its most general form; null when nothing is.
  KyDbObject* object() const;
  QorDbObject* dbObject() const { return mObject; }
  QorDbEntity* dbEntity() const { return mEntity; }

  // Each forwards to the family form; the answer after the colon when there is none.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) const;
  void getReferences(QorObjReferenceMap& map) const;
  int purgeReferences(int& count, void* arg) const;
  /// The family form's own scaling; a plain object (open for write) is
  /// transformed by the matrix, except what its owner scales: a block
  /// reference only moves (its block and attributes scale themselves) and
  /// vertices follow their polyline.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) const;
  /// Null without a family object.
  const std::string* description() const;
  /// eNotApplicable for a plain object, eInvalidInput when nothing is held.
  Kymo::ErrorStatus setDescription(const char* text) const;
  int overrideCount() const;
  /// eInvalidInput without a family object.
  Kymo::ErrorStatus addOverride(std::unique_ptr<QorImpObj> override) const;
  QorImpObj* getOverride(int index) const;
  std::unique_ptr<QorImpObj> detachOverride(int index) const;
  Kymo::ErrorStatus deleteOverride(int index) const;
  void setReferencesChanged() const;
  /// Not yet closed in a drawing; false for a plain object.
  bool isNewObject() const;
  bool referencesChanged() const;
  void updateRelationGraph() const;
  /// eInvalidInput without a family object.
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const;
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) const;
  void setDatabaseDefaults(KyDbDatabase* database) const;
  void setObjectDefaults(KyDbDatabase* database) const;
  /// The family class's user name; for a plain object its DXF name, "Curve"
  /// for the host's curve class itself, else its class name.
  void getClassDisplayName(std::string& name) const;

private:
  QorDbObject* mObject = nullptr;
  QorDbEntity* mEntity = nullptr;
  KyDbObject* mPlain = nullptr;
};
