// QorDbAnchorTest.cpp - the free anchor's frame edits and the anchor to references.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <numbers>

#include "KyDbBlockReference.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorToRef.h"
#include "QorDbGeo.h"
#include "QorDbRefId.h"
#include "QorFilingConvention.h"
#include "QorModelerDiagnostics.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorResourceManager.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"

namespace {

// ---- the free anchor ----

QorEcsData frame(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z)
{
  // Fills the fields and leaves the matrix unbuilt; code that needs the matrix calls updateEcs or
  // rebuildMatrix first. The location is fixed at (1, 2, 3), and many checks below count from it.
  QorEcsData ecs;
  ecs.location = KyGePoint3d(1, 2, 3);
  ecs.xAxis = x;
  ecs.yAxis = y;
  ecs.normal = z;
  return ecs;
}

TEST(QorFreeAnchor, RotationKeepsTheHandednessOfTheFrame)
{
  QorImpAnchor anchor;
  struct Case {
    const char* name;
    KyGeVector3d y;
    KyGeVector3d wantY;
  };
  // X along world Y; Y to its left (right-handed) or to its right (left-handed).
  for (const Case& c : {Case{"right", KyGeVector3d(-1, 0, 0), KyGeVector3d::kYAxis},
                        Case{"left", KyGeVector3d(1, 0, 0), -KyGeVector3d::kYAxis}}) {
    SCOPED_TRACE(c.name);
    // In the first case x cross y is (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), the normal, so the frame
    // is right-handed. In the second it is (0, 0, -1), so it is left-handed.
    QorEcsData ecs = frame(KyGeVector3d(0, 1, 0), c.y, KyGeVector3d::kZAxis);
    ASSERT_EQ(anchor.setRotation(0, ecs), Kymo::eOk);
    EXPECT_TRUE(ecs.xAxis.isEqualTo(KyGeVector3d::kXAxis));
    EXPECT_TRUE(ecs.yAxis.isEqualTo(c.wantY));
    // An edit marks the frame dirty and leaves the matrix behind; updateEcs brings the matrix into
    // step and clears the mark.
    EXPECT_EQ(ecs.dirty, 1);
    anchor.updateEcs(ecs);
    EXPECT_EQ(ecs.dirty, 0);
    // The frame's point (0, 1, 0) is the location plus one Y axis: (1, 3, 3) in the right-handed
    // case and (1, 1, 3) in the left-handed one.
    EXPECT_TRUE(
        KyGePoint3d(0, 1, 0).transformBy(ecs.matrix()).isEqualTo(KyGePoint3d(1, 2, 3) + c.wantY));
  }
}

TEST(QorFreeAnchor, AQuarterTurnAndANewNormalKeepTheFramesHandednessAndItsTurn)
{
  QorImpAnchor anchor;
  struct Case {
    const char* name;
    KyGeVector3d y;
    KyGeVector3d wantY;
  };
  // Turned a quarter from the normal's own X (the world's X): X along the world's Y.
  for (const Case& c : {Case{"right", KyGeVector3d(-1, 0, 0), -KyGeVector3d::kXAxis},
                        Case{"left", KyGeVector3d(1, 0, 0), KyGeVector3d::kXAxis}}) {
    SCOPED_TRACE(c.name);
    QorEcsData ecs = frame(KyGeVector3d(0, 1, 0), c.y, KyGeVector3d::kZAxis);
    // The frame already stands at a quarter turn, so setting that angle must give back the same
    // axes. A result that forced a right-handed frame would flip Y in the "left" case.
    ASSERT_EQ(anchor.setRotation(std::numbers::pi / 2, ecs), Kymo::eOk);
    EXPECT_TRUE(ecs.xAxis.isEqualTo(KyGeVector3d::kYAxis));
    EXPECT_TRUE(ecs.yAxis.isEqualTo(c.wantY)) << ecs.yAxis.x << ", " << ecs.yAxis.y;
    EXPECT_TRUE(ecs.normal.isEqualTo(KyGeVector3d::kZAxis));
  }
  // Turned over, the frame keeps its quarter turn from the new normal's own X (the world's -X).
  QorEcsData ecs = frame(KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0), KyGeVector3d::kZAxis);
  // A quarter turn about -Z takes the new normal's own X, (-1, 0, 0), to (0, 1, 0), so X ends
  // where it was. Y is then normal cross X: (0, 0, -1) x (0, 1, 0) = (1, 0, 0).
  ASSERT_EQ(anchor.setNormal(-KyGeVector3d::kZAxis, ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.xAxis.isEqualTo(KyGeVector3d::kYAxis)) << ecs.xAxis.x << ", " << ecs.xAxis.y;
  EXPECT_TRUE(ecs.yAxis.isEqualTo(KyGeVector3d::kXAxis)) << ecs.yAxis.x << ", " << ecs.yAxis.y;
  EXPECT_TRUE(ecs.normal.isEqualTo(-KyGeVector3d::kZAxis));
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_EQ(ecs.dirty, 1);
}

TEST(QorFreeAnchor, EditsHoldAndEqualValuesMarkNothing)
{
  QorImpAnchor anchor;
  QorEcsData ecs = frame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  // These three calls pass the values the frame already holds, so none of them may mark it dirty;
  // a needless mark would make an unchanged frame look edited.
  ASSERT_EQ(anchor.setLocation(KyGePoint3d(1, 2, 3), ecs), Kymo::eOk);
  ASSERT_EQ(anchor.setNormal(KyGeVector3d::kZAxis, ecs), Kymo::eOk);
  ASSERT_EQ(anchor.setXDirection(KyGeVector3d::kXAxis, ecs), Kymo::eOk);
  EXPECT_EQ(ecs.dirty, 0);
  // A zero vector gives no direction, so it is refused as a normal, as an X direction and as a
  // move in the plane.
  EXPECT_EQ(anchor.setNormal(KyGeVector3d(), ecs), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setXDirection(KyGeVector3d(), ecs), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.moveInPlane(KyGeVector3d(), ecs), Kymo::eInvalidInput);

  // A new X direction makes its own normal: x cross the perpendicular of x.
  ASSERT_EQ(anchor.setNormal(KyGeVector3d(1, 0, 0), ecs), Kymo::eOk);
  // The expected normal is computed from x alone; the normal set just before takes no part in it.
  // x has length sqrt(2), so the vectors are normalized before they are compared.
  const KyGeVector3d x(0, 1, 1);
  ASSERT_EQ(anchor.setXDirection(x, ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.normal.normal().isEqualTo(x.crossProduct(x.perpVector()).normal()));
  EXPECT_TRUE(ecs.xAxis.normal().isEqualTo(x.normal()));
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 2, 3)));

  // A free anchor moves along the frame's own normal, unlike an anchor to references, which moves
  // along the world's Z.
  ASSERT_EQ(anchor.moveAlongNormal(2, ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 2, 3) + ecs.normal * 2));
}

// The database class hands each move to its implementation object unchanged.
TEST(QorFreeAnchor, MovesAndAWholeFrameGoThroughTheDatabaseClass)
{
  QorDbAnchor anchor;
  QorEcsData ecs = frame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  // The frame starts at (1, 2, 3), so the move gives (1 + 1, 2 + 2, 3 + 3) = (2, 4, 6).
  ASSERT_EQ(anchor.moveBy(KyGeVector3d(1, 2, 3), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(2, 4, 6)));
  // The 9 is dropped: (2 + 1, 4 + 1, 6) = (3, 5, 6).
  ASSERT_EQ(anchor.moveInPlane(KyGeVector3d(1, 1, 9), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(3, 5, 6))) << "only x and y move";
  EXPECT_EQ(anchor.moveInPlane(KyGeVector3d(), ecs), Kymo::eInvalidInput);

  // The arguments are the origin, X, Y and the normal. All four replace the frame's fields in one
  // call, whatever the frame held before.
  ASSERT_EQ(anchor.setCoordSystem(KyGePoint3d(5, 0, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis,
                                  KyGeVector3d::kZAxis, ecs),
            Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(5, 0, 0)));
  EXPECT_TRUE(ecs.xAxis.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(ecs.yAxis.isEqualTo(-KyGeVector3d::kXAxis));
  EXPECT_TRUE(ecs.normal.isEqualTo(KyGeVector3d::kZAxis));
}

// ---- the record ----

KyGeMatrix3d matrixOf(std::initializer_list<double> rows)
{
  // Takes the values row by row and needs 16 of them, because the iterator moves on without a
  // check. Translation sits in the last column: the sheared matrix below moves by (4, 5, 6).
  KyGeMatrix3d matrix;
  auto value = rows.begin();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      matrix(row, column) = *value++;
  return matrix;
}

bool sameBits(const KyGeMatrix3d& a, const KyGeMatrix3d& b)
{
  // Compares bytes, because a comparison of doubles treats 0.0 and -0.0 as equal and would miss a
  // lost sign in the "negative zero" case.
  return std::memcmp(&a, &b, sizeof(KyGeMatrix3d)) == 0;
}

TEST(QorEcsRecord, AnyMatrixComesBackExactlyAndTheAxesStay)
{
  struct Case {
    const char* name;
    KyGeMatrix3d matrix;
  };
  // Just the first matrix is an orthonormal frame. The others have scale, shear, a bottom row
  // other than 0 0 0 1, or a signed zero, so they come back bit for bit only if the matrix itself
  // is kept.
  const Case cases[] = {
      {"frame", KyGeMatrix3d().setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d::kYAxis,
                                              -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis)},
      {"scaled and sheared", matrixOf({2, 0.5, 0, 4, 0, 3, 0, 5, 0, 0, -1, 6, 0, 0, 0, 1})},
      {"projective", matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25, 0, 0, 1})},
      {"negative zero", matrixOf({1, 0, 0, -0.0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorEcsData ecs = frame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
    // Set by hand, so the check after setMatrix shows that the call clears the mark.
    ecs.dirty = 1;
    // The matrix is stored as given and isn't taken apart into location and axes, so matrix and
    // fields may disagree until the next rebuild.
    ecs.setMatrix(c.matrix);
    EXPECT_EQ(ecs.dirty, 0);
    EXPECT_TRUE(sameBits(ecs.matrix(), c.matrix));
    EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 2, 3))) << "the fields stay";
    EXPECT_TRUE(ecs.xAxis.isEqualTo(KyGeVector3d::kXAxis));

    // Construction and assignment must both carry the stored matrix. A copy rebuilt from the
    // fields would give a plain translation by (1, 2, 3) instead.
    const QorEcsData copy(ecs);
    EXPECT_TRUE(sameBits(copy.matrix(), c.matrix));
    QorEcsData assigned;
    assigned = ecs;
    EXPECT_TRUE(sameBits(assigned.matrix(), c.matrix));
    // Compared within tolerance, not by bits, since inverting and multiplying round.
    EXPECT_TRUE((ecs.matrix() * ecs.inverse()).isEqualTo(KyGeMatrix3d::kIdentity));

    // A rebuild drops the stored matrix and starts from the fields. With the world's axes and the
    // location (1, 2, 3) that is a pure translation.
    ecs.rebuildMatrix();
    EXPECT_TRUE(sameBits(ecs.matrix(), KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3))));
    // The target of this assignment still holds the special matrix; assigning a default record
    // must clear it.
    assigned = QorEcsData();
    EXPECT_TRUE(sameBits(assigned.matrix(), KyGeMatrix3d::kIdentity)) << "nothing kept";
  }
}

TEST(QorEcsRecord, TheInverseFollowsEveryChangeOfTheMatrix)
{
  QorEcsData ecs;
  EXPECT_TRUE(ecs.inverse().isEqualTo(KyGeMatrix3d::kIdentity));
  // X has length 2 and the origin is (1, 0, 0), so the frame's (1, 0, 0) lies at 1 + 2 * 1 = 3 on
  // the world's X axis, and the inverse takes 3 back to 1.
  ecs.setCoordSystem(KyGePoint3d(1, 0, 0), KyGeVector3d(2, 0, 0), KyGeVector3d::kYAxis,
                     KyGeVector3d::kZAxis);
  EXPECT_TRUE(KyGePoint3d(3, 0, 0).transformBy(ecs.inverse()).isEqualTo(KyGePoint3d(1, 0, 0)));
  // Writing a field doesn't touch the matrix; rebuildMatrix must follow before the matrix and its
  // inverse show the new location.
  ecs.location = KyGePoint3d(0, 5, 0);
  ecs.rebuildMatrix();
  EXPECT_TRUE(KyGePoint3d(0, 5, 0).transformBy(ecs.inverse()).isEqualTo(KyGePoint3d::kOrigin));
  KyGeMatrix3d out;
  ecs.getInverse(out);
  EXPECT_TRUE(sameBits(out, ecs.inverse()));
}

} // namespace

// ---- the anchor to references ----

/// Editor services whose selection the test sets.
class QorSelectingServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorSelectingServices)
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase*) override
  {
    // Replaces what the caller's array held and ignores the database, so each test sees exactly
    // the selection it set.
    ids = selection;
    return Kymo::eOk;
  }
  bool isGripStretching(KyDbDatabase*) override { return gripStretching; }
  void clearGripSelectionAtEnd(KyDbDatabase*) override { ++clearRequests; }
  KyDbObjectIdArray selection;
  bool gripStretching = false;
  int clearRequests = 0;
};

/// Remembers what each scaling of its own sizes was told.
class QorTestImpScaledAnchor : public QorImpAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpScaledAnchor)
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override
  {
    // Records the call before passing it on, so the base class still decides the result.
    asked.push_back(scale);
    return QorImpAnchorToRef::scaleBy(scale);
  }
  // One entry for each call, in order. A test can check both how often the anchor was asked and
  // with what.
  std::vector<QorScaleInfo> asked;
};

class QorTestDbScaledAnchor : public QorDbAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbScaledAnchor)
  QorTestDbScaledAnchor() : QorDbAnchorToRef(true)
  {
    // Installs the recording implementation, so scalings that reach this anchor end up in its
    // list.
    setImp(std::make_unique<QorTestImpScaledAnchor>());
  }
  // Must name the class of the object set in the constructor; asked() relies on the same pairing.
  const KyRxClass* impBaseClass() const override { return QorTestImpScaledAnchor::desc(); }
  const std::vector<QorScaleInfo>& asked() const
  {
    // The cast isn't checked: it holds as long as the implementation is the one the constructor
    // installs.
    return static_cast<const QorTestImpScaledAnchor*>(imp())->asked;
  }
};

KYRX_DEFINE_MEMBERS(QorSelectingServices, QorAppEditorServices, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorTestImpScaledAnchor, QorImpAnchorToRef, 0,
                    []() -> KyRxObject* { return new QorTestImpScaledAnchor; })
KYRX_DEFINE_MEMBERS(QorTestDbScaledAnchor, QorDbAnchorToRef, 0,
                    []() -> KyRxObject* { return new QorTestDbScaledAnchor; })

namespace {

class QorAnchorToRefTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    // A static local runs its initializer once per process, so the classes are registered once
    // however many tests use the fixture. The hierarchy is built after all three have been
    // registered.
    static const bool registered = [] {
      QorSelectingServices::rxInit();
      QorTestImpScaledAnchor::rxInit();
      QorTestDbScaledAnchor::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // From here the services object is reached through the dictionary by its name; the test keeps
    // its own pointer to set the selection.
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), mServices);
    line = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0)));
    other = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 1, 0), KyGePoint3d(5, 1, 0)));
  }
  void TearDown() override
  {
    // Removing the entry hands back the object, and this delete frees what mServices points to. It
    // comes before the base teardown, so no entry is left behind for the next test.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorAnchorsTest::TearDown();
  }

  /// A line in block "Aside" as seen through a reference of that block.
  QorDbPathRefId lineSeenThroughAReference()
  {
    const KyDbObjectId block = addBlock("Aside");
    const KyDbObjectId aside =
        append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)), block);
    const KyDbObjectId shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
    // The path has a single step, the block reference `shown`. The path is an object of mDb with
    // its own id, pathId, which the audit tests below open and erase.
    return QorDbPathRefId(aside, {shown}, &mDb);
  }

  // Created with the fixture, held by the service dictionary from SetUp on and freed in TearDown.
  QorSelectingServices* mServices = new QorSelectingServices;
  KyDbObjectId line, other;
};

TEST_F(QorAnchorToRefTest, OneEntryPerTargetAndTheFirstTypeStays)
{
  QorImpAnchorToRef anchor;
  int type = 0;
  KyDbObjectId first;
  // An empty list answers with a null id and type -1, so a caller can tell it from a real
  // reference.
  anchor.firstReference(first, type);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(type, -1);
  anchor.addReference(line, 5);
  // The target is already listed, so this adds no entry and doesn't change its type: it stays 5.
  anchor.addReference(line, 3);
  anchor.addReference(other, 3);
  // Removing a target that isn't listed changes nothing; the count is still 2 afterwards.
  anchor.removeReference(addBlock("Unlisted"));
  EXPECT_EQ(anchor.referenceCount(), 2);
  ASSERT_TRUE(anchor.hasReference(line, type));
  EXPECT_EQ(type, 5);
  EXPECT_EQ(anchor.firstReferenceId(), line);
  KyDbObjectId id;
  // Valid indexes run from 0 to the count less one, so with two entries both 2 and -1 are refused.
  EXPECT_EQ(anchor.getReference(2, id, type), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.getReference(-1, id, type), Kymo::eInvalidInput);
  anchor.removeReference(line);
  EXPECT_EQ(anchor.firstReferenceId(), other);
  // setReference replaces the whole list: `other` is gone and the count is 1.
  ASSERT_EQ(anchor.setReference(line, 7), Kymo::eOk);
  EXPECT_EQ(anchor.referenceCount(), 1);
  // The object comes back open, and the caller has to close it.
  KyDbObject* opened = anchor.openReference();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->objectId(), line);
  opened->close();
}

TEST_F(QorAnchorToRefTest, MovesOfAReferringAnchorGoThroughItsLocationAndUpIsTheWorldsZ)
{
  // Lying on its side: the entity's normal is the world's X axis.
  QorImpAnchorToRef anchor;
  QorEcsData ecs = frame(KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis);
  // Two units along the world's Z give (1, 2, 5). Along the entity's normal, the world's X, the
  // result would be (3, 2, 3).
  ASSERT_EQ(anchor.moveAlongNormal(2, ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 2, 5)));
  ASSERT_EQ(anchor.moveInPlane(KyGeVector3d(1, 1, 9), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(2, 3, 5))) << "only x and y move";
  // A vector along Z alone has no part in the plane: the call succeeds and leaves the location as
  // it is.
  EXPECT_EQ(anchor.moveInPlane(KyGeVector3d(0, 0, 4), ecs), Kymo::eOk) << "nothing to move";
  EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(2, 3, 5)));
  EXPECT_EQ(anchor.mirror(true, nullptr, KyGeMatrix3d::kIdentity), Kymo::eOk);
}

TEST_F(QorAnchorToRefTest, TheFirstPathReferenceOfAnEmptyListIsNullAndHasNoType)
{
  QorImpAnchorToRef anchor;
  const QorDbPathRefId seen = lineSeenThroughAReference();
  // Starts out filled, so the checks show that an empty list clears both the target and its path
  // instead of leaving the old values.
  QorDbPathRefId target = seen;
  int type = 5;
  anchor.firstReference(target, type);
  EXPECT_TRUE(target.ref.isNull());
  EXPECT_TRUE(target.pathId.isNull());
  EXPECT_EQ(type, -1);
  anchor.addReference(seen, 4);
  anchor.addReference(other, 3);
  // The path reference was added first, so it is the one returned, with its own type 4 and not the
  // 3 of the plain one.
  anchor.firstReference(target, type);
  EXPECT_EQ(target, seen);
  EXPECT_EQ(type, 4);
}

TEST_F(QorAnchorToRefTest, UnusableReferencesAreExplainedOnlyUnderDiagnostics)
{
  // The expected messages come from this text table, so it is attached before anything is printed.
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", QOR_CORE_TEXTS, ""));
  const KyDbObjectId erased =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  {
    KyDbOpenGuard<KyDbLine> open(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->erase(), Kymo::eOk);
  }
  // Stays open for the whole test, so each attempt to open `other` meets an object already open
  // for write.
  KyDbOpenGuard<KyDbLine> busy(other, KyDbOpenMode::eForWrite);
  struct Case {
    KyDbObjectId target;
    std::string said;
  } cases[] = {
      {KyDbObjectId(), "\nThe anchor has no reference."},
      {erased, ""}, // erased objects are opened: the anchor decides what to do with them
      {other, "\nThe anchor's reference can't be opened: " +
                  qorErrorStatusText(Kymo::eWasOpenForWrite) + "."},
  };
  // Runs every case with diagnostics off and then on. The result of opening must be the same in
  // both; only the printed text differs.
  for (const bool on : {false, true}) {
    qorSetGeometryDiagnostics(on);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << on << c.said);
      QorImpAnchorToRef anchor;
      // A null target stands for an anchor with an empty list.
      if (!c.target.isNull())
        anchor.addReference(c.target, 3);
      // Created just before the call, so it captures what openReference prints.
      QorPrintedText printed;
      KyDbObject* opened = anchor.openReference();
      EXPECT_EQ(opened != nullptr, c.target == erased);
      if (opened)
        opened->close();
      EXPECT_EQ(printed.text(), on ? c.said : "");
    }
  }
  // The switch outlives the test, so it is turned off again for the tests that follow.
  qorSetGeometryDiagnostics(false);
}

TEST_F(QorAnchorToRefTest, ErasingUnderAGripStretchClearsTheGripSelectionOfASelectedEntity)
{
  struct Case {
    bool stretching, selected;
    // Both conditions must hold: a stretch without the entity in the selection, or a selection
    // without a stretch, asks for no clearing.
    int clears;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stretching << c.selected);
    const KyDbObjectId id = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    mServices->gripStretching = c.stretching;
    // `other` is selected in every case, so the entity has to be looked for in the selection; a
    // selection that merely isn't empty must not count.
    mServices->selection = c.selected ? KyDbObjectIdArray{other, id} : KyDbObjectIdArray{other};
    mServices->clearRequests = 0;
    // Opened for read on purpose: eraseAnchoredObject has to switch to write for the erase and
    // back again afterwards.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(QorDbAnchorToRef::eraseAnchoredObject(entity.get()), Kymo::eOk);
    EXPECT_TRUE(entity->isErased());
    EXPECT_FALSE(entity->isWriteEnabled()); // back to read
    EXPECT_EQ(mServices->clearRequests, c.clears);
  }
}

TEST_F(QorAnchorToRefTest, AnEntityStaysWithATargetThatMovesInTheSameOperation)
{
  auto anchor = std::make_unique<QorDbAnchorToRef>();
  anchor->addReference(line, 5);
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
  ASSERT_EQ(geo->setLocation(KyGePoint3d(1, 0, 0)), Kymo::eOk);
  const KyDbObjectId geoId = append(std::move(geo));
  const KyGeMatrix3d shift = KyGeMatrix3d::translation(KyGeVector3d(0, 10, 0));

  // With its target in the selection too, the entity leaves the move to the target. The line isn't
  // moved here, so the location stays at (1, 0, 0).
  mServices->selection = {geoId, line};
  {
    KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->transformBy(shift), Kymo::eOk);
    EXPECT_TRUE(entity->location().isEqualTo(KyGePoint3d(1, 0, 0)));
  }
  // Now the target stays behind, so the entity takes the shift itself: (1, 0 + 10, 0).
  mServices->selection = {geoId};
  {
    KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->transformBy(shift), Kymo::eOk);
    EXPECT_TRUE(entity->location().isEqualTo(KyGePoint3d(1, 10, 0)));
    // Along the world Z axis, whatever the entity's normal.
    ASSERT_EQ(entity->setNormal(KyGeVector3d(1, 0, 0)), Kymo::eOk);
    // The anchor comes back open and is given back with closeAnchor on the entity.
    QorDbAnchor* own = entity->openAnchor();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isFree());
    // A copy of the frame: the move below changes the copy and leaves the entity where it is.
    QorEcsData ecs = entity->impGeo()->ecsData();
    ASSERT_EQ(own->moveAlongNormal(3, ecs), Kymo::eOk);
    entity->closeAnchor();
    EXPECT_TRUE(ecs.location.isEqualTo(KyGePoint3d(1, 10, 3)));
  }
}

TEST_F(QorAnchorToRefTest, AScalingRescalesTheEntityAndTellsTheAnchorWhetherItsTargetScalesToo)
{
  struct Case {
    const char* name;
    bool targetSelected;
    int flag;
  };
  // The flag tells the anchor whether its target is part of the same scaling: 1 when the line is
  // selected with the entity, 0 when it isn't.
  const Case cases[] = {{"target scaled too", true, 1}, {"target stays", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto anchor = std::make_unique<QorTestDbScaledAnchor>();
    anchor->addReference(line, 5);
    auto geo = std::make_unique<QorDbGeo>();
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    ASSERT_EQ(geo->setLocation(KyGePoint3d(1, 0, 0)), Kymo::eOk);
    const KyDbObjectId geoId = append(std::move(geo));
    mServices->selection =
        c.targetSelected ? KyDbObjectIdArray{geoId, line} : KyDbObjectIdArray{geoId};
    KyDbObjectId anchorId;
    {
      KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(entity->transformBy(KyGeMatrix3d::scaling(2.0)), Kymo::eOk);
      EXPECT_TRUE(entity->location().isEqualTo(KyGePoint3d(1, 0, 0))) << "it follows its target";
    }
    {
      KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForRead);
      // Read in a second open, because the entity's own anchor joins the drawing when the entity
      // closes.
      anchorId = entity->anchorId();
    }
    KyDbOpenGuard<QorTestDbScaledAnchor> anchorOpened(anchorId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchorOpened);
    // One transform must ask the anchor exactly once; a second call would scale its sizes twice.
    ASSERT_EQ(anchorOpened->asked().size(), 1u);
    const QorScaleInfo& asked = anchorOpened->asked()[0];
    EXPECT_EQ(asked.scaleFlag, c.flag);
    // Zero marks an ordinary scaling as opposed to a change of the drawing's units.
    EXPECT_EQ(asked.unitChange, 0);
    EXPECT_DOUBLE_EQ(asked.scale.sx, 2.0);
  }

  // A free anchor carries the frame; the axes keep their length, and only
  // sizes scale. A move or turn still goes to the anchor.
  QorDbGeo free;
  ASSERT_EQ(free.setLocation(KyGePoint3d(1, 2, 0)), Kymo::eOk);
  ASSERT_EQ(free.setRotation(0.5), Kymo::eOk);
  // Scaling by 3 about (1, 0, 0) takes (1, 2, 0) to (1 + 3 * 0, 3 * 2, 0) = (1, 6, 0).
  ASSERT_EQ(free.transformBy(KyGeMatrix3d::scaling(3.0, KyGePoint3d(1, 0, 0))), Kymo::eOk);
  EXPECT_TRUE(free.location().isEqualTo(KyGePoint3d(1, 6, 0)));
  EXPECT_NEAR(free.xDirection().length(), 1.0, 1e-12);
  EXPECT_NEAR(free.rotation(), 0.5, 1e-12);
  KyGeMatrix3d ecs;
  free.getEcs(ecs);
  // The frame's matrix has scale 1 as well, so the factor 3 hasn't slipped into the axes.
  EXPECT_NEAR(ecs.scale(), 1.0, 1e-12);
  // A turn about Z adds to the angle: 0.5 + 0.25 = 0.75.
  ASSERT_EQ(free.transformBy(KyGeMatrix3d::rotation(0.25, KyGeVector3d::kZAxis)), Kymo::eOk);
  EXPECT_NEAR(free.rotation(), 0.75, 1e-12);
}

// The record of a free anchor implementation, then the list of an old release.
std::vector<std::uint8_t> oldPairRecord(KyDbDatabase& db, const KyDbObjectIdArray& ids)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  QorImpAnchor base;
  // The base class's fields come first in the record, since the derived class reads them before
  // its own version and list.
  base.qdfOutFields(&filer);
  filer.writeInt16(30);
  filer.writeUInt32(static_cast<std::uint32_t>(ids.size()));
  // Types count up from 5 and a null id uses one up too, so the three pairs in the test below
  // carry 5, 6 and 7.
  std::int16_t type = 5;
  for (KyDbObjectId id : ids) {
    filer.writeHardPointerId(id);
    filer.writeInt16(type++);
  }
  return filer.takeBuffer();
}

TEST_F(QorAnchorToRefTest, AnOldRecordDropsItsNullPairs)
{
  const std::vector<std::uint8_t> bytes = oldPairRecord(mDb, {line, KyDbObjectId(), other});
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb, bytes);
  QorImpAnchorToRef anchor;
  ASSERT_EQ(anchor.qdfInFields(&filer), Kymo::eOk);
  // The record counts three pairs, but the null one isn't kept. The last pair moves up to index 1
  // and keeps its own type 7.
  ASSERT_EQ(anchor.referenceCount(), 2);
  KyDbObjectId id;
  int type = 0;
  ASSERT_EQ(anchor.getReference(1, id, type), Kymo::eOk);
  EXPECT_EQ(id, other);
  EXPECT_EQ(type, 7);
  EXPECT_TRUE(QorImpAnchorToRef::isKnownVersion(30));
  EXPECT_FALSE(QorImpAnchorToRef::isKnownVersion(31));
}

TEST_F(QorAnchorToRefTest, ADamagedListIsRefusedAndTheOldListKept)
{
  // Builds a record with one reference in it, whatever `count` claims, and cuts `cut` bytes off
  // its end.
  const auto record = [&](std::int16_t version, std::uint32_t count, std::size_t cut) {
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    QorImpAnchor base;
    base.qdfOutFields(&filer);
    filer.writeInt16(version);
    filer.writeUInt32(count);
    QorDbPathRefId(line).qdfOutFields(&filer, nullptr, kQorSoftPointer);
    filer.writeInt16(5);
    std::vector<std::uint8_t> bytes = filer.takeBuffer();
    bytes.resize(bytes.size() - cut);
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Each damaged record differs from the sound one in one respect: an unknown version, a type
  // missing its second byte, or a count far beyond the data.
  const Case cases[] = {
      {"sound", record(40, 1, 0)},
      {"newer", record(41, 1, 0)},
      {"truncated", record(40, 1, 1)},
      {"countBeyondTheData", record(40, 0x7FFFFFFF, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb, c.bytes);
    QorImpAnchorToRef anchor;
    // The anchor holds a reference before the read, so a failed read can be seen to leave it
    // alone. The new list may replace the old one only after the whole record has been read.
    anchor.addReference(other, 3);
    const bool sound = std::string(c.name) == "sound";
    EXPECT_EQ(anchor.qdfInFields(&filer) == Kymo::eOk, sound);
    EXPECT_EQ(anchor.firstReferenceId(), sound ? line : other);
    // One entry either way: a sound record replaces the old list and doesn't add to it.
    EXPECT_EQ(anchor.referenceCount(), 1);
  }
}

TEST_F(QorAnchorToRefTest, DxfPairsTargetsWithTypesUpToTheShorterList)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  QorImpAnchor base;
  base.dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorImpAnchorToRef", 40);
  const KyDbObjectId third = addBlock("Third");
  // Targets come in group 345 and types in group 65, matched by order: line with 5, other with 3.
  // The third target has no type and is dropped, so the count is 2.
  for (KyDbObjectId id : {line, other, third})
    filer.writeObjectId(345, id);
  filer.writeInt16(65, 5);
  filer.writeInt16(65, 3);
  filer.rewind();
  QorImpAnchorToRef anchor;
  ASSERT_EQ(anchor.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(anchor.referenceCount(), 2);
  int type = 0;
  EXPECT_TRUE(anchor.hasReference(other, type));
  EXPECT_EQ(type, 3);

  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  // Output to a file is refused before anything is written, so no half record is left in the
  // filer.
  EXPECT_EQ(anchor.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
}

TEST_F(QorAnchorToRefTest, ACopyCarriesTheListAndRefusesAnotherClass)
{
  QorImpAnchorToRef source;
  source.addReference(line, 5);
  QorImpAnchorToRef copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.firstReferenceId(), line);
  QorImpAnchor plain;
  // The plain implementation is the base class and has no list to copy, so it is refused.
  EXPECT_EQ(copy.copyFrom(&plain), Kymo::eInvalidInput);
}

TEST_F(QorAnchorToRefTest, APurgeReleasesAnAnchorWhoseTargetsCannotServe)
{
  const KyDbObjectId block = addBlock("Aside");
  const KyDbObjectId aside =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)), block);
  // Shows block "Aside" from the entity's own space, which makes the line in that block reachable
  // through a path.
  const KyDbObjectId shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  const KyDbObjectId erased =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0)));
  {
    KyDbOpenGuard<KyDbLine> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  struct Case {
    const char* name;
    std::vector<QorDbPathRefId> targets;
    bool strict;
    bool released;
  };
  // Strict, a single target that can't serve releases the whole anchor, even beside a sound one,
  // and so does an empty list. Without strict, an erased target and an empty list are both kept.
  const Case cases[] = {
      {"soundStrict", {QorDbPathRefId(line)}, true, false},
      {"erasedStrict", {QorDbPathRefId(line), QorDbPathRefId(erased)}, true, true},
      {"erasedLoose", {QorDbPathRefId(erased)}, false, false},
      {"emptyStrict", {}, true, true},
      {"emptyLoose", {}, false, false},
      {"otherBlockStrict", {QorDbPathRefId(aside)}, true, true},
      {"throughAPathStrict", {QorDbPathRefId(aside, {shown}, &mDb)}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    for (const QorDbPathRefId& target : c.targets)
      anchor->addReference(target, 5);
    auto geo = std::make_unique<QorDbGeo>();
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(geo));
    KyDbOpenGuard<QorDbGeo> entity(id, KyDbOpenMode::eForRead);
    int count = 0;
    int strict = 1;
    // A null pointer asks for the loose purge, a pointer to 1 for the strict one.
    EXPECT_EQ(entity->purgeReferences(count, c.strict ? &strict : nullptr), 0);
    EXPECT_EQ(count, c.released ? 1 : 0);
    // A released entity falls back to the default kind of anchor.
    EXPECT_EQ(entity->impGeo()->anchorKind() == QorAnchorKind::eDefault, c.released);
  }
}

// A reference seen through a path that is gone (its outer reference exploded)
// is found by the audit and, when it repairs, dropped; the anchor says
// whether any reference is left.
TEST_F(QorAnchorToRefTest, AnAuditFindsReferencesThroughAGonePathAndItsRepairDropsThem)
{
  // The cases share this one path, so a case that erases it has to restore it before the next one
  // starts.
  const QorDbPathRefId throughShown = lineSeenThroughAReference();
  struct Case {
    const char* name;
    bool pathGone;
    bool withPlainReference;
    bool fix;
    // 0: nothing wrong; 3: found but not repaired; 2: repaired and no reference left; 1: repaired
    // with some left.
    int answer;
    int errors;
    int fixes;
    int referencesLeft;
  };
  const Case cases[] = {
      {"soundPath", false, false, true, 0, 0, 0, 1},
      {"gonePathFound", true, false, false, 3, 1, 0, 1},
      {"gonePathDropped", true, false, true, 2, 1, 1, 0},
      {"gonePathDroppedBesideAPlainOne", true, true, true, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    if (c.withPlainReference)
      anchor->addReference(line, 5);
    anchor->addReference(throughShown, 5);
    auto geo = std::make_unique<QorDbGeo>();
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId geoId = append(std::move(geo));
    if (c.pathGone) {
      KyDbOpenGuard<KyDbObject> path(throughShown.pathId, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(path);
      ASSERT_EQ(path->erase(), Kymo::eOk);
    }
    KyDbAuditInfo info(c.fix);
    {
      KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForRead);
      // This open gives back a bare pointer, so the anchor is closed by hand below, before the
      // guard closes the entity.
      QorDbAnchorToRef* anchor = nullptr;
      ASSERT_EQ(QorDbAnchorToRef::open(anchor, entity->anchorId(), KyDbOpenMode::eForWrite),
                Kymo::eOk);
      // Open for write, the anchor still changes nothing unless asked to repair.
      EXPECT_EQ(anchor->auditReferences(&info, entity.get()), c.answer);
      // A report leaves the list alone. A repair drops just the reference through the gone path,
      // so the plain one survives in the last case.
      EXPECT_EQ(anchor->referenceCount(), c.referencesLeft);
      anchor->close();
    }
    EXPECT_EQ(info.numErrors(), c.errors);
    EXPECT_EQ(info.numFixes(), c.fixes);
    if (!c.pathGone) {
      // Opening for write succeeds only if nobody still holds the path.
      KyDbOpenGuard<KyDbObject> path(throughShown.pathId, KyDbOpenMode::eForWrite);
      EXPECT_TRUE(path) << "the audit left the path closed";
    }
    if (c.pathGone) {
      // The path is erased here, so the third argument is needed to open it; erase(false) then
      // takes the erasure back.
      KyDbOpenGuard<KyDbObject> path(throughShown.pathId, KyDbOpenMode::eForWrite, true);
      ASSERT_EQ(path->erase(false), Kymo::eOk) << "the next case's path is whole again";
    }
  }
}

// The drawing's audit reaches the anchor through its entity: a repair that
// leaves no reference frees the entity, and the graph forgets the path.
TEST_F(QorAnchorToRefTest, TheEntitysAuditFreesItWhenItsOnlyPathIsGone)
{
  const QorDbPathRefId throughShown = lineSeenThroughAReference();
  // Reporting comes first, then repairing. Each round adds a new entity, while the path is shared
  // and restored at the end.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "repairing" : "reporting");
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(throughShown, 5);
    auto geo = std::make_unique<QorDbGeo>();
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId geoId = append(std::move(geo));
    {
      KyDbOpenGuard<KyDbObject> path(throughShown.pathId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(path->erase(), Kymo::eOk);
    }
    KyDbAuditInfo info(fix);
    {
      KyDbOpenGuard<QorDbGeo> entity(geoId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(entity->audit(&info), Kymo::eOk);
      EXPECT_EQ(entity->impGeo()->anchorKind() == QorAnchorKind::eDefault, fix);
    }
    // The error is counted once whether or not it is repaired; only the number of fixes differs.
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    KyDbObjectIdArray pathReferrers;
    // Lists the objects that refer through a path. The entity must still be among them after a
    // report and gone after a repair.
    QorObjRelGraph::ofDatabase(&mDb)->getEnhancedReferenceObjects(pathReferrers);
    EXPECT_EQ(std::ranges::count(pathReferrers, geoId), fix ? 0 : 1);
    KyDbOpenGuard<KyDbObject> path(throughShown.pathId, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(path->erase(false), Kymo::eOk) << "the next case's path is whole again";
  }
}

TEST_F(QorAnchorToRefTest, TheEntityReportsLocalTargetsPlainAndOthersAsPathReferences)
{
  const KyDbObjectId block = addBlock("Inner");
  const KyDbObjectId shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  // A second drawing; its model space serves as a target that is no object of mDb.
  KyDbDatabase far;
  auto anchor = std::make_unique<QorDbAnchorToRef>();
  anchor->addReference(line, 5);
  const QorDbPathRefId throughBlock(other, {shown}, &mDb);
  anchor->addReference(throughBlock, 5);
  anchor->addReference(far.modelSpaceId(), 5);
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
  const KyDbObjectId geoId = append(std::move(geo));

  QorObjReferenceMap map;
  ASSERT_EQ(map.collectReferences(geoId), Kymo::eOk);
  ASSERT_EQ(map.length(), 3);
  EXPECT_EQ(map.at(0)->targetId(), line);
  EXPECT_EQ(map.at(0)->kind(), 5);
  // Path references and targets in another drawing show a null target and kind -1; the reference
  // itself is found through pathReference().
  EXPECT_TRUE(map.at(1)->targetId().isNull());
  EXPECT_EQ(map.at(1)->kind(), -1);
  EXPECT_TRUE(map.at(1)->pathReference() == throughBlock);
  EXPECT_TRUE(map.at(2)->targetId().isNull()) << "another drawing's object";

  // A path entry to a local object without path is made plain, once.
  ASSERT_EQ(map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(QorDbPathRefId(other))),
            Kymo::eOk);
  // This reference is already in the map as entry 1, so it adds nothing. Only the one before is
  // new: 3 + 1 = 4 entries.
  ASSERT_EQ(map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(throughBlock)), Kymo::eOk);
  ASSERT_EQ(map.length(), 4);
  EXPECT_EQ(map.at(3)->targetId(), other);
  EXPECT_EQ(map.at(3)->kind(), -1);
}

/// A drawing with one line attached as the reference "Far", and a geo entity
/// anchored to that line, added as a command adds it (no second close).
class QorAnchorIntoReferenceTest : public QorAnchorToRefTest {
protected:
  void SetUp() override
  {
    QorAnchorToRefTest::SetUp();
    const std::string file = path("far.qdf");
    {
      // The drawing is built, saved and destroyed in this block, so attaching it below has to read
      // it from the file.
      KyDbDatabase far;
      KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
      KyDbObjectId id;
      ASSERT_EQ(space->appendKyDbEntity(
                    id, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
                Kymo::eOk);
      // The block record is closed before the drawing is saved, so the new line isn't still open
      // for write.
      space.close();
      ASSERT_EQ(far.saveAs(file), Kymo::eOk);
    }
    ASSERT_EQ(mDb.attachXref(xref, file, "Far"), Kymo::eOk);
    // The database loaded for the reference. The undo test compares against this pointer to see
    // that the very same drawing comes back.
    shown = qorXrefDatabaseOf(xref);
    ASSERT_NE(shown, nullptr);
    KyDbOpenGuard<KyDbBlockTableRecord> space(shown->modelSpaceId(), KyDbOpenMode::eForRead);
    // The iterator starts at the first entity, and the line is the only one the block was given.
    farLine = space->newIterator().objectId();
    space.close();
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(farLine, 5);
    auto geo = std::make_unique<QorDbGeo>();
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geoId = append(std::move(geo));
    graph = QorObjRelGraph::ofDatabase(&mDb);
    ASSERT_NE(graph, nullptr);
  }

  KyDb::XrefStatus xrefStatus() const
  {
    // The unnamed guard lives until the end of the statement, so the record is closed again on
    // return and doesn't get in the way of the next unload or bind.
    return KyDbOpenGuard<KyDbBlockTableRecord>(xref, KyDbOpenMode::eForRead)->xrefStatus();
  }

  KyDbObjectId xref, farLine, geoId;
  KyDbDatabase* shown = nullptr;
  QorObjRelGraph* graph = nullptr;
};

TEST_F(QorAnchorIntoReferenceTest, UnloadingAReferenceMarksTheEntitiesAnchoredIntoItUnloaded)
{
  // An entity with no reference at all, for comparison: the unload must not mark it.
  const KyDbObjectId local = append(std::make_unique<QorDbGeo>());
  ASSERT_TRUE(graph->hasEnhancedReferences(geoId)) << "recorded as it joined the drawing";
  EXPECT_FALSE(graph->isReferenceUnloaded(geoId));
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(graph->isReferenceUnloaded(geoId));
  EXPECT_FALSE(graph->isReferenceUnloaded(local));
  // Its drawing let go, the target stays out of reach when the references are recorded again.
  KyDbOpenGuard<QorDbGeo>(geoId, KyDbOpenMode::eForWrite)->setReferencesChanged();
  EXPECT_TRUE(graph->isReferenceUnloaded(geoId));
}

TEST_F(QorAnchorIntoReferenceTest, UndoOfAnUnloadBringsTheSameDrawingBackAndTheMarkFollows)
{
  KyDbUndoController& undo = *mDb.undoController();
  // The group makes the unload one step, so a single undo takes all of it back.
  undo.beginGroup();
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  undo.endGroup();
  ASSERT_TRUE(graph->isReferenceUnloaded(geoId));
  ASSERT_EQ(qorXrefDatabaseOf(xref), nullptr);

  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(xrefStatus(), KyDb::kXrfResolved);
  EXPECT_EQ(qorXrefDatabaseOf(xref), shown) << "the drawing it showed, so ids into it hold";
  EXPECT_TRUE(farLine.isValid());
  EXPECT_FALSE(graph->isReferenceUnloaded(geoId));

  // The redo goes through the same states again: the drawing is let go and the mark returns.
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(xrefStatus(), KyDb::kXrfUnloaded);
  EXPECT_EQ(qorXrefDatabaseOf(xref), nullptr);
  EXPECT_TRUE(graph->isReferenceUnloaded(geoId));
}

KyDbObjectId anchorTarget(KyDbObjectId geoId)
{
  KyDbOpenGuard<QorDbGeo> geo(geoId, KyDbOpenMode::eForRead);
  const KyDbObjectId anchorId = geo ? geo->anchorId() : KyDbObjectId();
  // The entity is closed before its anchor is opened. If either can't be opened, the result is a
  // null id.
  geo.close();
  QorDbAnchorToRef* anchor = nullptr;
  if (QorDbAnchorToRef::open(anchor, anchorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  const KyDbObjectId target = anchor->firstReferenceId();
  anchor->close();
  return target;
}

// A bind moves the anchor onto the copy of its target; taking the bind back
// must put it back onto the very object the reference shows, not onto an
// object of this drawing that happens to have the same handle.
TEST_F(QorAnchorIntoReferenceTest, ABindTakenBackPutsTheAnchorBackOntoTheReferencesObject)
{
  KyDbUndoController& undo = *mDb.undoController();
  KyDbTransactionManager& transactions = *mDb.transactionManager();
  struct Way {
    const char* name;
    std::function<void()> bindAndTakeBack;
  };
  const Way ways[] = {
      {"Undo",
       [&] {
         undo.beginGroup();
         EXPECT_EQ(mDb.bindXrefs({xref}), Kymo::eOk);
         undo.endGroup();
         // Kept to compare with the target after the redo, which must bring back this same copy
         // and not make a new one.
         const KyDbObjectId bound = anchorTarget(geoId);
         EXPECT_EQ(bound.database(), &mDb) << "on the copy the bind made";
         EXPECT_EQ(undo.undo(), Kymo::eOk);
         EXPECT_EQ(undo.redo(), Kymo::eOk);
         EXPECT_EQ(anchorTarget(geoId), bound);
         EXPECT_FALSE(graph->hasEnhancedReferences(geoId)) << "refers to a local copy";
         // The second undo leaves the drawing as it was before the bind, which is the state the
         // checks shared by both ways expect.
         EXPECT_EQ(undo.undo(), Kymo::eOk);
       }},
      {"AbortedTransaction",
       [&] {
         // Here the bind is rolled back with its transaction, with no undo group involved.
         transactions.startTransaction();
         EXPECT_EQ(mDb.bindXrefs({xref}), Kymo::eOk);
         EXPECT_EQ(transactions.abortTransaction(), Kymo::eOk);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.bindAndTakeBack();
    EXPECT_EQ(xrefStatus(), KyDb::kXrfResolved);
    // farLine is an id in the reference's own database, so a local object with the same handle
    // wouldn't compare equal.
    EXPECT_EQ(anchorTarget(geoId), farLine);
    EXPECT_TRUE(graph->hasEnhancedReferences(geoId)) << "refers into the reference again";
  }
  // And so hears of the reference's unload.
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(graph->isReferenceUnloaded(geoId));
}

TEST_F(QorAnchorToRefTest, AUnitChangeCarriesTheFrameAndOtherScalingsAskTheAnchor)
{
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setLocation(KyGePoint3d(1, 2, 0)), Kymo::eOk);
  ASSERT_EQ(geo->setRotation(0.5), Kymo::eOk);
  // A scale info made from a factor alone counts as a unit change, which carries the location
  // along: (1, 2, 0) becomes (2, 4, 0).
  ASSERT_EQ(geo->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_TRUE(geo->location().isEqualTo(KyGePoint3d(2, 4, 0)));
  EXPECT_NEAR(geo->xDirection().length(), 1.0, 1e-12) << "axes stay of unit length";
  EXPECT_NEAR(geo->rotation(), 0.5, 1e-12);

  QorScaleInfo plain(3.0);
  // Clearing the field turns the same kind of request into an ordinary scaling, which is put to
  // the anchor.
  plain.unitChange = 0;
  struct Case {
    const char* name;
    std::unique_ptr<QorDbAnchor> anchor;
    KyGePoint3d want;
    int dirty;
  };
  // A free anchor scales the location, giving (3, 6, 0). One to references leaves it to the
  // target, yet the frame is marked dirty in both cases.
  Case cases[] = {
      {"free", std::make_unique<QorDbAnchor>(), KyGePoint3d(3, 6, 0), 1},
      {"toReferences", std::make_unique<QorDbAnchorToRef>(), KyGePoint3d(1, 2, 0), 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorEcsData ecs;
    ecs.location = KyGePoint3d(1, 2, 0);
    ASSERT_EQ(c.anchor->scaleEcsBy(plain, ecs), Kymo::eOk);
    EXPECT_TRUE(ecs.location.isEqualTo(c.want));
    EXPECT_EQ(ecs.dirty, c.dirty);
  }
}

/// The local objects the graph links the object to, by handle.
std::vector<std::uint64_t> linkedHandles(const QorObjRelGraph& graph, KyDbObjectId id)
{
  // Stays empty for an object without a node. Each link adds an entry, so comparing with a list of
  // one handle also shows that there is no second link.
  std::vector<std::uint64_t> handles;
  if (const QorObjRel* node = graph.node(id))
    for (const auto& [to, kind] : node->forward())
      handles.push_back(to->id().handle().value());
  return handles;
}

// At once after each step, before anything asks about references into the
// reference: a redone bind links the entity to the bound copy only, and each
// undo leaves it linked to nothing of this drawing.
TEST_F(QorAnchorIntoReferenceTest, TheGraphFollowsABindThroughUndoAndRedoAtOnce)
{
  KyDbUndoController& undo = *mDb.undoController();
  undo.beginGroup();
  ASSERT_EQ(mDb.bindXrefs({xref}), Kymo::eOk);
  undo.endGroup();
  const KyDbObjectId bound = anchorTarget(geoId);
  ASSERT_EQ(bound.database(), &mDb);
  const std::vector<std::uint64_t> toBound{bound.handle().value()};
  EXPECT_EQ(linkedHandles(*graph, geoId), toBound);
  // Two rounds, so that an undo after a redo is covered as well as the first undo.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_TRUE(linkedHandles(*graph, geoId).empty());
    // The bound copy is gone after the undo, so it must have no links of its own left in the
    // graph.
    EXPECT_TRUE(linkedHandles(*graph, bound).empty());
    ASSERT_EQ(undo.redo(), Kymo::eOk);
    EXPECT_EQ(linkedHandles(*graph, geoId), toBound);
    EXPECT_EQ(anchorTarget(geoId), bound);
  }
}

// An object that refers into the reference itself, not through an entity's
// anchor, is moved onto the bound copy too.
TEST_F(QorAnchorIntoReferenceTest, ABindMovesAnObjectReferringIntoTheReferenceOntoTheBoundCopy)
{
  auto standalone = std::make_unique<QorDbAnchorToRef>();
  standalone->addReference(farLine, 5);
  KyDbObjectId standaloneId;
  // Added to the drawing directly, so no entity owns this anchor and the bind has to find it by
  // itself.
  ASSERT_EQ(mDb.addObject(std::move(standalone), standaloneId), Kymo::eOk);
  ASSERT_EQ(mDb.bindXrefs({xref}), Kymo::eOk);
  const KyDbObjectId bound = anchorTarget(geoId);
  ASSERT_EQ(bound.database(), &mDb);
  QorDbAnchorToRef* anchor = nullptr;
  ASSERT_EQ(QorDbAnchorToRef::open(anchor, standaloneId, KyDbOpenMode::eForRead), Kymo::eOk);
  // Both anchors referred to the same line, so both must end on the same bound copy and not on one
  // each.
  EXPECT_EQ(anchor->firstReferenceId(), bound);
  anchor->close();
}

} // namespace
