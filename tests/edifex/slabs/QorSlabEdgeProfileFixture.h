// QorSlabEdgeProfileFixture.h - a drawing for the tests of slab edge
// profiles: a square slab or roof slab, profile definitions and edge styles
// to put on its edges, and what the commands print and leave behind.
#pragma once
#include <cstdio>
#include <optional>

#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorEdifexDialogTest.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorProfileCopyOnSave.h"
#include "QorSlabEdgeProfiles.h"
#include "QorSlabEdgesDriver.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"
#include "QorUiWshtOpeningAddProfile.h"
#include "QorUiWshtSlabAddEdgeProfile.h"

using Handler = QorUiSlabEdgeProfilesEditorCmdHandler;
/// A point on edge 1 of the square slab, the one from (100,0) to (100,100).
inline constexpr const char* kEdgeOnePick = "100,50";

class QorSlabEdgeProfileCommandsTest : public QorEdifexDialogTest {
protected:
  /// A 100 x 100 square of the kind, 200 thick.
  KyDbObjectId addSquare(int kind = 0)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    EXPECT_EQ(qorCreateSlabObject(kind, slab), Kymo::eOk);
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(200.0), Kymo::eOk);
    return add(std::move(slab));
  }
  /// A rectangular profile definition under the name, 20 high.
  KyDbObjectId addProfile(const char* name, double width = 10.0)
  {
    KyDbObjectId id;
    EXPECT_TRUE(qorAddRectangleProfileDef(drawing(), width, 20.0, true, name, id));
    return id;
  }
  /// An edge style of the kind with those profiles.
  KyDbObjectId addEdgeStyle(const char* name, const QorSlabEdgeProfile& fascia,
                            const QorSlabEdgeProfile& soffit = {}, int kind = 0)
  {
    std::unique_ptr<KyDbObject> record;
    KyDbObjectId id;
    if (kind == 0) {
      QorDictSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      setProfiles(*record, fascia, soffit);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    } else {
      QorDictRoofSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      setProfiles(*record, fascia, soffit);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    }
    return id;
  }
  static void setProfiles(KyDbObject& record, const QorSlabEdgeProfile& fascia,
                          const QorSlabEdgeProfile& soffit)
  {
    auto* style = dynamic_cast<QorSlabEdgeStyleBase*>(&record);
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->setProfile(0, fascia), Kymo::eOk);
    ASSERT_EQ(style->setProfile(1, soffit), Kymo::eOk);
  }
  static void setEdge(KyDbObjectId slabId, int edge, KyDbObjectId style, double overhang)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    QorSlabEdge record = *slab->outline().edgeAt(0, edge);
    record.edgeStyleId = style;
    record.overhang = overhang;
    ASSERT_EQ(slab->setEdgeRecord(0, edge, record), Kymo::eOk);
  }
  static QorSlabEdgeStyleData styleData(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
    return style ? style->data() : QorSlabEdgeStyleData{};
  }
  static KyDbObjectId edgeStyleOf(KyDbObjectId slabId, int edge)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForRead);
    return slab ? slab->outline().edgeAt(0, edge)->edgeStyleId : KyDbObjectId();
  }
  /// The width and height of the definition's profile.
  static std::pair<double, double> sizeOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    if (!definition)
      return {0.0, 0.0};
    KyGePoint2d low, high;
    definition->profile()->getExtents(low, high);
    return {std::abs(high.x - low.x), std::abs(high.y - low.y)};
  }
  /// The drawing's objects as DXF text, without what an ended in-place
  /// edit leaves (its dictionary, the classes its entities registered).
  std::string drawnObjects() const
  {
    const std::string text = withoutEditDictionary(dxf());
    return text.substr(text.find("ENTITIES"));
  }
  /// What the command printed and what the window system showed (message boxes).
  std::string runShowing(const char* command, std::deque<std::string> answers)
  {
    testing::internal::CaptureStdout();
    std::string said = runCommand(command, std::move(answers));
    return said + testing::internal::GetCapturedStdout();
  }
  static std::string text(unsigned id)
  {
    std::string said = qorEdifexText(id);
    if (said.starts_with("\\n"))
      said.erase(0, 2);
    if (said.starts_with("\n"))
      said.erase(0, 1);
    return said;
  }
  /// The running edit's editor of the slab, open for read.
  static KyDbOpenGuard<QorDbSlabEdgeProfileEditor> editorOf(KyDbObjectId slab)
  {
    KyDbObjectId editorId;
    qorGetInplaceEditorForObject(slab, editorId);
    return KyDbOpenGuard<QorDbSlabEdgeProfileEditor>(editorId, KyDbOpenMode::eForRead);
  }
  static QorSlabEdgeProfile used(KyDbObjectId profile, int option = 0)
  {
    QorSlabEdgeProfile p;
    p.profileId = profile;
    p.use = 1;
    p.option = option;
    return p;
  }
};
