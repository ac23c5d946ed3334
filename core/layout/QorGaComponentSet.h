// QorGaComponentSet.h - the catalogue of a grid assembly's (or its
// style's) infills, divisions, boundary-edge and internal-edge definitions,
// which assignments and overrides name by a 16-bit id from one id space.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "QorGeGridSupport.h"

class QorGeNestedGridDivision;
class QorGeNestedGridEdgeDef;
class QorGeNestedGridInfillDef;

class QorGaComponentSet : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGaComponentSet)

  QorGaComponentSet();
  ~QorGaComponentSet() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is a component set; ids are copied, not handed out.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The arrays in any order; one not met stays as it was.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Per kind its count, then each component's index and name.
  void describe(QorDesc& list) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// The next id, counted on (wrapping at 16 bits).
  std::uint16_t newComponentId();
  std::uint16_t nextComponentId() const { return mNextId; }

  int infillCount() const;
  int divisionCount() const;
  int boundaryEdgeCount() const;
  int internalEdgeCount() const;
  /// Null out of range or for a member of another class.
  QorGeNestedGridInfillDef* infillAt(int index) const;
  QorGeNestedGridDivision* divisionAt(int index) const;
  QorGeNestedGridEdgeDef* boundaryEdgeAt(int index) const;
  QorGeNestedGridEdgeDef* internalEdgeAt(int index) const;
  /// The first member with the id, or null.
  QorGeNestedGridInfillDef* infillById(std::uint16_t id) const;
  QorGeNestedGridDivision* divisionById(std::uint16_t id) const;
  QorGeNestedGridEdgeDef* boundaryEdgeById(std::uint16_t id) const;
  QorGeNestedGridEdgeDef* internalEdgeById(std::uint16_t id) const;
  /// Each gives the component the next id and appends it.
  Kymo::ErrorStatus addInfill(std::unique_ptr<QorGeNestedGridInfillDef> infill);
  Kymo::ErrorStatus addDivision(std::unique_ptr<QorGeNestedGridDivision> division);
  Kymo::ErrorStatus addBoundaryEdge(std::unique_ptr<QorGeNestedGridEdgeDef> edge);
  Kymo::ErrorStatus addInternalEdge(std::unique_ptr<QorGeNestedGridEdgeDef> edge);
  /// Out of range: 24.
  Kymo::ErrorStatus removeInfillAt(int index);
  Kymo::ErrorStatus removeDivisionAt(int index);
  Kymo::ErrorStatus removeBoundaryEdgeAt(int index);
  Kymo::ErrorStatus removeInternalEdgeAt(int index);
  /// The first member with the id; 3 when none has it.
  Kymo::ErrorStatus removeInfillById(std::uint16_t id);
  Kymo::ErrorStatus removeDivisionById(std::uint16_t id);
  Kymo::ErrorStatus removeBoundaryEdgeById(std::uint16_t id);
  Kymo::ErrorStatus removeInternalEdgeById(std::uint16_t id);
  /// Removes every member in the set in one pass over each array, the
  /// others keeping their order and ids; the first refusal's status.
  Kymo::ErrorStatus removeMembers(const std::unordered_set<const QorImpObj*>& doomed);
  /// The division takes the place and id of the one at the index (out of range: 24).
  Kymo::ErrorStatus replaceDivisionAt(int index, std::unique_ptr<QorGeNestedGridDivision> division);

private:
  /// The owned parts the reference, defaults and scaling protocol goes on to.
  QorGridParts parts() const;
  enum Kind { kInfills, kDivisions, kBoundaryEdges, kInternalEdges, kKindCount };
  QorImpArray& array(Kind kind) const { return *mArrays[kind]; }
  /// Index of the first member of the kind with the id, or -1.
  int indexOf(Kind kind, std::uint16_t id) const;
  Kymo::ErrorStatus removeById(Kind kind, std::uint16_t id);
  Kymo::ErrorStatus removeAt(Kind kind, int index);
  template <class T> Kymo::ErrorStatus add(Kind kind, std::unique_ptr<T> component);

  std::unique_ptr<QorImpArray> mArrays[kKindCount];
  std::uint16_t mNextId = 1;
};
