// QorDbMassGroup.h - the mass group: one solid made of the solids of other
// entities (its members) by an ordered list of Boolean operations. Members
// stay entities of their own; the group refers to them and is told when
// they change.
#pragma once
#include <memory>
#include <vector>

#include "KyGePlane.h"
#include "QorDbGeo.h"
#include "QorIdDataArray.h"
#include "QorImpBody.h"

class QorGeProfile;

/// How a member goes into the group, applied in member order to a body that
/// starts empty. Body-only members are united into the body but left out of
/// the plan section; that code only comes from files.
enum QorMassGroupOperation : int {
  kQorMassGroupAdd = 0,
  kQorMassGroupSubtract = 1,
  kQorMassGroupIntersect = 2,
  kQorMassGroupBodyOnly = 3,
};

class QorImpMassGroup : public QorImpBody {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassGroup)

  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  KyDbObjectId materialId() const { return mMaterialId; }
  const QorIdDataArray& members() const { return mMembers; }
  QorIdDataArray& members() { return mMembers; }

  /// The material only: members stay with the group they belong to.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// A group without material takes the drawing's standard one.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase*) override {}
  /// Members as display references, so that their changes reach the group.
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* arg) override;
  /// Members that are no usable entity are reported and, when fixing, removed.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const override;
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) override;
  /// The members' solids combined in order; 127 (with a message) when the
  /// group is reached again through its own members.
  Kymo::ErrorStatus buildBody(Formix::Body& body) const override;
  /// The members' sections combined in order, body-only members left out;
  /// null when nothing is left or the group is reached again.
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Flags the references and drops the body after a member change.
  void membersChanged();

  /// A member's world body and its operation.
  struct MemberBody {
    Formix::Body body;
    int operation;
  };

private:
  /// The world bodies of the members that open and draw a solid, in order.
  std::vector<MemberBody> memberBodies() const;
  /// The members' world bodies combined in order.
  Kymo::ErrorStatus combineMembers(Formix::Body& world) const;
  /// Removes members from the last to the first while `drop` says so; the count removed.
  template <class Drop> int removeMembersWhere(Drop drop);

  KyDbObjectId mMaterialId;
  QorIdDataArray mMembers;
  /// Set while the body or the section is computed.
  mutable bool mComputing = false;
};

class QorDbMassGroup : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbMassGroup)

  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMassGroup();

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMassGroup::desc(); }
  std::string& defaultLayerKey(std::string& key) const override;
  /// A member changed or went: the body is built anew.
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  /// 20 null id, 97 the group itself, 3 without a drawing or from another
  /// drawing, 127 a member of another group, 3 the group's own top group or
  /// already a member.
  Kymo::ErrorStatus addMember(KyDbObjectId entity, int operation);
  /// 20 null id, 22 no member.
  Kymo::ErrorStatus removeMember(KyDbObjectId entity);
  Kymo::ErrorStatus removeAllMembers();
  int memberCount() const { return groupImp()->members().count(); }
  /// The null id outside the list.
  KyDbObjectId memberAt(int index, int& operation) const;
  Kymo::ErrorStatus moveMemberToFront(KyDbObjectId id);
  Kymo::ErrorStatus moveMemberToBack(KyDbObjectId id);
  Kymo::ErrorStatus moveMemberAfter(KyDbObjectId id, KyDbObjectId other);
  Kymo::ErrorStatus moveMemberBefore(KyDbObjectId id, KyDbObjectId other);
  /// 3 when no member.
  int getOperation(KyDbObjectId id) const;
  /// 3 for a code other than add, subtract or intersect, or no member.
  Kymo::ErrorStatus setOperation(KyDbObjectId id, int operation);
  /// Direct members: 0 or 3. Nested: 0 for the group itself or a member at
  /// any depth, 261 when none has it.
  Kymo::ErrorStatus findMember(KyDbObjectId id, int& operation, bool nested) const;
  /// Appends the members, then those of member groups, depth first.
  void collectMembers(KyDbObjectIdArray& ids) const;
  /// The group that has this one as a member; 261 for none.
  Kymo::ErrorStatus parentGroup(KyDbObjectId& group, int& operation) const;
  /// The outermost group above this one (itself without parent); 3 outside a drawing.
  Kymo::ErrorStatus topGroup(KyDbObjectId& id) const;

  const Formix::Body* body() const { return groupImp()->body(); }
  double volume() const { return groupImp()->volume(); }
  KyDbObjectId materialId() const { return groupImp()->materialId(); }
  const std::string& text() const { return groupImp()->text(); }
  Kymo::ErrorStatus setText(const char* text) { return writableImp()->setText(text); }
  Kymo::ErrorStatus saveBodyToFile(const char* path) const;

  const QorImpMassGroup* groupImp() const { return static_cast<const QorImpMassGroup*>(imp()); }

  static Kymo::ErrorStatus open(QorDbMassGroup*& group, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpMassGroup* writableImp() { return static_cast<QorImpMassGroup*>(imp()); }
  /// Asserts write access, reorders by `move`, drops the body.
  template <class Move> Kymo::ErrorStatus reorder(Move move);
};

/// The group that has the entity as a direct member and the entity's code
/// in it: 3 outside a drawing, 137 without the drawing's relation graph, 261
/// when no group has it.
Kymo::ErrorStatus qorFindMassGroupOf(const KyDbObject* entity, KyDbObjectId& group, int& operation);
